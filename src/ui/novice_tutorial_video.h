// The short video that shows how a template is played, the first time a child meets it. A game shows "NovicePanel" and
// sends PlayNoviceTutorial; NoviceVideoEnd follows whatever happens.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "engine/video/video_player.h"

namespace tumbo {

class NoviceTutorialVideo : public SingletonBaseUI<NoviceTutorialVideo> {
 public:
  // Gives the hidden "NovicePanel". `raycast` is the scene's touch blocker.
  static Handle<Node> Build(Builder canvas, Handle<Node> raycast);

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;
  void CloseEvent();

 protected:
  void OnCreate() override;
  void OnDisable() override { Release(); }

 private:
  Routine Init(std::string templateName);
  Task<Result<>> Prepare(std::string templateName);
  void Release();

  Handle<VideoPlayer> player;
  Handle<Button> skip;
  Handle<Node> raycast;
  bool loading = false;
};

}  // namespace tumbo
