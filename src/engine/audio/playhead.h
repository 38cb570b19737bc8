// A position in a sound or a movie, which moves with the engine's unscaled clock whether or not anybody hears it.
#pragma once

#include "engine/audio/clip.h"

namespace tumbo {

class Voice;

class Playhead {
 public:
  enum class State { Stopped, Playing, Paused };

  Playhead() = default;
  Playhead(const Playhead&) = delete;
  Playhead& operator=(const Playhead&) = delete;
  ~Playhead() { Hush(); }

  // Stops, and takes something of that many seconds. `sound` may be null, and need not be as long.
  void Load(ClipRef sound, double seconds);
  void Play();
  void Pause();
  // Goes back to the start.
  void Stop();
  void Seek(double seconds);

  // Once a frame. True when it passed the end, where it stops or, when it loops, starts over.
  bool Advance(float volume, bool loop);

  State state() const { return now; }
  double position() const { return at; }

 private:
  void Hush();
  void Steer(float volume, bool loop);

  ClipRef sound;
  double length = 0, at = 0;
  State now = State::Stopped;
  bool voiceDue = false;
  std::shared_ptr<Voice> voice;
};

}  // namespace tumbo
