/*
 * Builds a whole WAV file in memory, header first and then samples, and writes it in one call. The
 * sizes in the header come from the clip's frames and channels, so they must match what WavData
 * produces.
 */
#include "util/wav.h"

#include "engine/io/files.h"

namespace tumbo {
namespace {

constexpr int kBytesPerValue = 2;
constexpr float kFullScale = 32767;
constexpr int kFormatChunkSize = 16;
constexpr int kUncompressed = 1;

// Keeps the low 16 bits, so -2 becomes the bytes FE FF.
void Append16(std::string& bytes, int value) {
  bytes += static_cast<char>(value);
  bytes += static_cast<char>(value >> 8);
}

void Append32(std::string& bytes, int64_t value) {
  Append16(bytes, static_cast<uint16_t>(value));
  Append16(bytes, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string WavHeader(const AudioClip& clip) {
  const int bytesPerFrame = clip.channels() * kBytesPerValue;
  const int64_t dataSize = int64_t{clip.frames()} * bytesPerFrame;
  std::string header = "RIFF";
  // This size leaves out the first 8 bytes of the file: 32000 bytes of samples give 32036.
  Append32(header, int64_t{kWavHeaderSize} - 8 + dataSize);
  header += "WAVEfmt ";
  Append32(header, kFormatChunkSize);
  Append16(header, kUncompressed);
  Append16(header, clip.channels());
  Append32(header, clip.rate());
  Append32(header, int64_t{clip.rate()} * bytesPerFrame);
  Append16(header, bytesPerFrame);
  Append16(header, kBytesPerValue * 8);
  header += "data";
  Append32(header, dataSize);
  return header;
}

std::string WavData(AudioClip& clip) {
  std::string data;
  data.reserve(clip.samples().size() * kBytesPerValue);
  for (const float value : clip.samples()) {
    // Clamping stops loud values from wrapping round. NaN would pass through the clamp, and its
    // conversion to int is undefined.
    Append16(data, std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -1.f, 1.f) * kFullScale));
  }
  return data;
}

fs::path WithWavExtension(fs::path file) {
  std::string name = file.filename();
  std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
  // Only the copy is in lower case: "A.WAV" stays as it is, "a.mp3" becomes "a.mp3.wav".
  return name.ends_with(".wav") ? file : file += ".wav";
}

Result<> SaveWav(AudioClip& clip, const fs::path& file) {
  std::error_code ignored;
  if (fs::is_directory(file, ignored)) fs::remove_all(file, ignored);
  return WriteFile(file, WavHeader(clip) + WavData(clip));
}

}  // namespace tumbo
