/*
 * Two kinds of input stand behind one interface: the system's device, which gives what its queue
 * holds, and a clip read in a loop, which gives exactly what is due. A file is turned into a clip
 * first, and silence is a clip without samples, so both share the clip's path. Read needs an Open
 * before it and no Close since, because the device or reader exists only in between.
 */
#include "engine/audio/sound_input.h"

#include "engine/audio/media_file.h"
#include "engine/audio/sdl_device.h"
#include "engine/audio/sound_reader.h"

namespace tumbo {
namespace {

class Device : public SoundInput {
 public:
  // A device that failed to open is kept too, with the id 0, until Close or the next Open replaces
  // it.
  bool Open(int rate) override { return device.emplace(SoundFormat{.rate = rate}).id() != 0; }
  void Close() override { device.reset(); }
  // The amount due is ignored; what does not fit in `samples` stays queued for the next Read.
  size_t Read(std::span<float> samples, size_t) override {
    return SDL_DequeueAudio(device->id(), samples.data(), static_cast<Uint32>(samples.size_bytes())) / sizeof(float);
  }

 private:
  std::optional<SdlDevice> device;
};

class Clip : public SoundInput {
 public:
  explicit Clip(ClipRef clip) : clip(std::move(clip)) {}

  bool Open(int rate) override {
    if (clip) reader.emplace(clip->data(), SoundFormat{.rate = rate});
    return clip != nullptr;
  }
  void Close() override { reader.reset(); }
  size_t Read(std::span<float> samples, size_t due) override {
    const size_t read = reader->Read(samples.first(due), true);
    // A looping read falls short only when the sound gives nothing, and the gap then becomes
    // silence: an empty clip with 800 due gives 800 zeros.
    std::ranges::fill(samples.subspan(read, due - read), 0.f);
    return due;
  }

 private:
  ClipRef clip;
  std::optional<SoundReader> reader;
};

}  // namespace

std::unique_ptr<SoundInput> OpenDeviceInput() { return std::make_unique<Device>(); }

std::unique_ptr<SoundInput> OpenClipInput(ClipRef clip) { return std::make_unique<Clip>(std::move(clip)); }

std::unique_ptr<SoundInput> OpenFileInput(const std::filesystem::path& file) {
  const auto media = MediaFile::Open(file);
  // A failure to open and a failure to decode end up in the same result, so one message below
  // serves both.
  const auto clip = media ? AudioClip::FromMedia(*media) : media.failure();
  if (!clip) LogError("the microphone cannot hear {}: {}", file.string(), clip.failure().reason);
  return OpenClipInput(clip ? *clip : nullptr);
}

std::unique_ptr<SoundInput> OpenSilentInput() {
  return OpenClipInput(AudioClip::FromSamples({}, 1, SoundFormat{}.rate));
}

}  // namespace tumbo
