// Where sound goes. Whoever makes the engine chooses: `engine.Provide(std::make_shared<Audio>(OpenDeviceSpeaker()))`.
#pragma once

#include <memory>

namespace tumbo {

class Mixer;

class Speaker {
 public:
  virtual ~Speaker() = default;

  // From now until it is destroyed, it takes sound from the mixer on a thread of its own. False when it never will,
  // in which case nothing is decoded.
  virtual bool Start(Mixer& mixer) = 0;
};

// The system's default output. Silent, with a warning, when there is none.
std::unique_ptr<Speaker> OpenDeviceSpeaker();
std::unique_ptr<Speaker> OpenSilentSpeaker();

}  // namespace tumbo
