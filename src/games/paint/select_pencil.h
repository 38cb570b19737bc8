// The pencil box: a skeleton with one animation for each pencil, and a button over each.
#pragma once

#include "engine/skeleton/skeleton_view.h"
#include "games/paint/engine/game_manager.h"

namespace tumbo {

inline constexpr Color kPencilColors[] = {Color::Hex(0xca1a1d), Color::Hex(0xee7200), Color::Hex(0xffe424),
                                          Color::Hex(0x0cb850), Color::Hex(0x0097ee), Color::Hex(0xaf69cc)};

// Its buttons are the children of its first child. The last pencil rubs out.
class SelectPencil : public SingletonBaseUI<SelectPencil> {
 public:
  Handle<painting::Tool> tool;
  Handle<SkeletonView> spineAni;
  // The colour is the engine's business: this says which pencil was taken.
  Signal<int> onChosen;

  void ChangeColor(int index);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine LoadAnimation();
  void PlayClipsOf(const SkeletonEvent& event);

  painting::Material normal, crayon;
  std::vector<ClipRef> audioClips;
  bool firstSound = false;
};

}  // namespace tumbo
