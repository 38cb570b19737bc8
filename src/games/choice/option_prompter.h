// What follows the question audio of a choice game: the options' own sounds, one after the other, and then the first
// reminder.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"

namespace tumbo {

class OptionPrompter : public ScreenBase {
 public:
  struct Style {
    // For younger children it times the first reminder itself; for older ones it leaves that to the common controls.
    bool younger = false;
    bool loadsSounds = false;      // The options' own sounds are loaded,
    bool readsOut = false;         // and played one after the other.
    bool remindsOnReplay = false;  // For younger children the next reminder falls due with a replay of the question.
  };

  // The options are the children of `optionParent`, each named by its key.
  OptionPrompter(Style style, Handle<Node> optionParent) : style(style), optionParent(std::move(optionParent)) {}

  // The child has picked. With `forGood`, no further option is read out.
  void Hush(bool forGood);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void LoadOptionSounds();
  void Cut();
  Routine WaitTime();
  Routine OptionsShow();
  Routine Remind();
  void HandRemind();

  Style style;
  Handle<Node> optionParent;
  Handle<SoundSource> audioSource;
  std::vector<ClipRef> audioClips;
  bool openOptionShow = false, gameEnd = false;
  float waitTime = 0;
  RoutineHandle firstReminder;
};

}  // namespace tumbo
