/*
 * Makes small media files by running ffmpeg through the shell, and plain sample clips directly in
 * memory. The tone and the video share one function, which encodes into a scratch folder and hands
 * back the file's bytes rather than a path.
 */
#include "tests/support/engine/media_fixtures.h"

#include "engine/io/files.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {

void RunTool(const std::string& command, const fs::path& folder) {
  const std::string line = fmt::format("cd '{}' && {}", folder.string(), command);
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string Ffmpeg(const std::string& arguments, const std::string& extension) {
  const ScratchFolder folder;
  const fs::path file = folder / ("made" + extension);
  // The arguments stay unquoted so that the shell splits them into options; only the output path
  // is quoted.
  const std::string command = fmt::format("ffmpeg -nostdin -v error {} -threads 1 '{}'", arguments, file.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  return *ReadFile(file);
}

std::string ToneFile(double seconds, const std::string& extension, const std::string& options) {
  return Ffmpeg(fmt::format("-f lavfi -i sine=440:d={} {}", seconds, options), extension);
}

std::string ColoursVideo(const std::string& options) {
  // Three sources of one second at 10 frames a second join into 30 frames, as long as the tone's 3
  // seconds.
  return Ffmpeg(
      "-filter_complex 'color=red:64x32:10:1[r]; color=lime:64x32:10:1[g]; color=blue:64x32:10:1[b]; "
      "[r][g][b]concat=3; sine=440:d=3' -c:v libx264 -pix_fmt yuv420p " +
          options,
      ".mp4");
}

ClipRef Level(float value, float seconds, std::string name) {
  constexpr int kRate = 48000;
  return AudioClip::FromSamples(std::vector(std::lround(seconds * kRate), value), 1, kRate, std::move(name));
}

ClipRef Ramp(float seconds) {
  constexpr int kRate = 16000;
  std::vector<float> samples(std::lround(seconds * kRate));
  // Counting from 1 keeps every sample above zero: one second runs from 1/16000 up to 1.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i + 1) / samples.size();
  return AudioClip::FromSamples(std::move(samples), 1, kRate, "ramp");
}

}  // namespace tumbo
