// The recorder of every game that listens to the child.
//
//   take = co_await RecordTake({.shouldStop = [this] { return isMicRecordFinished; }});
//
// The microphone fills a ring of two seconds. A recording only ends where one half of that ring does, so it lasts a
// second at least and goes on for up to a second after it is told to stop.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/routine.h"

namespace tumbo {

inline constexpr int kRecordingRate = 16000;
inline constexpr char kRecordPermission[] = "android.permission.RECORD_AUDIO";

struct RecordingPlan {
  std::function<bool()> shouldStop;
  int rate = kRecordingRate;
  bool cutAtStop = false;      // The take leaves out what was heard after shouldStop first held.
  bool silentLeadIn = false;   // The take begins with half a ring of silence.
  float secondHalfMargin = 0;  // The share of the ring that must be written again before its second half has ended.
  std::function<void(const ClipRef& ring)> onOpen;
  std::function<void()> onHalfBegun;
};

// Gives the take, in order and without gaps. The microphone is released when it ends, and when its routine is stopped.
// Another capture that takes the microphone over ends it at once.
Task<ClipRef> RecordTake(RecordingPlan plan);

// A clip of one channel named "RecordClip".
ClipRef MakeTake(std::vector<float> samples, int rate = kRecordingRate);

// Opens the microphone and closes it again, which makes the system ask for the permission. Spares a running capture.
void ProbeMicrophone();

}  // namespace tumbo
