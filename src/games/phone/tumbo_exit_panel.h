// The one panel through which both phone calls end: the quit question, the play-again question, the rest notice after
// the fifth play, and the quit-only panel of a failure. A replay starts the whole module again.
#pragma once

#include "ui/dialog_board.h"

namespace tumbo {

class TumboExitPanel final : public DialogBoard {
 public:
  static constexpr int kPlaysBeforeRest = 4;

  static void Build(Builder root);
  static Handle<TumboExitPanel> Instance() { return InstanceSlot<TumboExitPanel>(); }

  Handle<Button> leftBtn, rightBtn;
  Handle<Node> textBG, btnGroup;
  Handle<Text> exitText, continueText;
  ClipRef replayAudio;
  bool replayArrived = false;
  bool handedBack = false;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  void CancelQuit();
  void Restart();
  void ReturnApp();

 protected:
  void OnCreate() override;

 private:
  void QuitShowAni();
  Routine NextSection();
  Routine RestCountdown();
  void ShowFailure(const std::string& text);
  // The grey layer behind the board.
  void ShowGrayMask(bool shown);
};

}  // namespace tumbo
