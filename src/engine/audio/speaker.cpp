/*
 * Lets SDL pull sound from the mixer: its audio thread calls Fill whenever a buffer is needed, and
 * Mix writes straight into it.
 */
#include "engine/audio/speaker.h"

#include "engine/audio/mixer.h"
#include "engine/audio/sdl_device.h"

namespace tumbo {
namespace {

class Device : public Speaker {
 public:
  // The device keeps the mixer's address, so the mixer must outlive it.
  bool Start(Mixer& mixer) override { return device.emplace(Mixer::kFormat, Fill, &mixer).id() != 0; }

 private:
  static void Fill(void* mixer, Uint8* bytes, int count) {
    // SDL counts bytes: 16,384 of them are 4,096 floats, or 2,048 stereo frames.
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(bytes), count / sizeof(float)});
  }

  std::optional<SdlDevice> device;
};

class Silent : public Speaker {
 public:
  bool Start(Mixer&) override { return false; }
};

}  // namespace

std::unique_ptr<Speaker> OpenDeviceSpeaker() { return std::make_unique<Device>(); }
std::unique_ptr<Speaker> OpenSilentSpeaker() { return std::make_unique<Silent>(); }

}  // namespace tumbo
