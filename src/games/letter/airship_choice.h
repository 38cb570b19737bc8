// The start of every airship level: the professor asks, and the child picks the companion who will fly the rocket.
// The choice also makes the system ask for the microphone, which the hub needs, and waits until it is granted.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LetterAudio;

class AirshipChoice : public SingletonBaseUI<AirshipChoice> {
 public:
  static constexpr int kPersons = 3;

  Handle<SkeletonView> personmordo, Skeleton_choicebg, skeleton_Airshiptitle;
  std::array<Handle<SkeletonView>, kPersons> persons;  // Tumbo, zirra, pindle.
  Handle<Node> titlemask, arrowparent, RayCastMask, RecordRequest;
  std::array<Handle<Image>, kPersons> perarrows;
  Handle<Image> bg;
  Handle<SoundSource> bgaudio;
  Handle<LetterAudio> letteraudio;
  float ratio = 1;
  int PersonmoveX = 2000;
  float PersonmoveTime = 5;
  bool isRecord = false;
  bool chosen = false;  // A companion was tapped.

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine LoadSource();
  void Inits();
  Routine SoundtopicPlay();
  Routine PermissionRecord();
  void arrowMove();
  void PersonOnclick();
  Routine SoundOrderPlay(int person);
  void ClickcompleteEvent(int person);
};

Node& BuildAirshipChoiceCanvas(Builder parent);

}  // namespace tumbo
