// The dialog layer of the loading scene and of course games: the quit question and its error variants, the toast, the
// curtain that hides a question until it is ready, the intro voice and the younger children's star reward.
#pragma once

#include "ui/dialog_board.h"
#include "ui/star_reward.h"

namespace tumbo {

class AlertPanel : public DialogBoard {
 public:
  // The template "AlertPanel", which goes under a canvas.
  static void Build(Builder root);
  static Handle<AlertPanel> Instance() { return InstanceSlot<AlertPanel>(); }

  Handle<Image> alertMask;  // The curtain, hidden at first.
  Handle<Image> levelBG;    // The title card on the curtain.
  Handle<StarReward> stars;
  float audioTimeLen = 0;  // Of the intro voice, once it has started.

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // Lifts the curtain. Await it, or append to it.
  TweenSequence BoardMoveUp();
  // Drops the patterned curtain and lifts it again. `title` is a field of the preload cache, or null.
  Routine ShowTryOrTestView(const Sprite* title);
  // StartAudioPlayEnd has been sent in this scene, which a board that is placed late has to know.
  bool introIsOver() const { return introOver; }

  void CancelQuit();
  // Leaves the module in the middle of a lesson. `needUpdate` is "1" when the child chose to update the app.
  void ReturnApp(const std::string& needUpdate = "0");
  void ReturnAppDelay(const std::string& messageToApp);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void BindDefaults();
  void ScaleBoard();
  void AskToQuit(const std::string& text);
  void ShowErrorWindow(const std::string& text);
  void AskToUpdate(const std::string& text);

  Routine StartPlayAudio(SceneIndex scene);
  Routine PlayIntro();
  bool IsFlowChallenge() const;
  void CheckPromotion() const;

  void ReportLeaving();
  void ReportAbandonedChallenge();
  Json TakeExitRecord(bool isUpdate);

  bool introOver = false;
};

}  // namespace tumbo
