// The pause and quit dialogs of the theme games, which have lists of their own to go back to.
#pragma once

#include "engine/io/json.h"
#include "ui/dialog_board.h"

namespace tumbo {

// What the two windows share.
class ThemeDialog : public DialogBoard {
 public:
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // With `returnApp` the confirm button leaves the module rather than the game.
  virtual void QuitShowAni(bool returnApp);
  virtual void NetErrorQuit(const std::string& text) = 0;
  // The prompt opens once its button's picture is there.
  Routine ChangeAlertEvent(std::string text);

  // Back to the theme's list.
  virtual void ConfirmButtonClick() = 0;
  void CancelButtonClick();
  // Back to the host. `needUpdate` is "1" when the child chose to update the app.
  void ReturnApp(const std::string& needUpdate = "0");
  virtual void ReturnAppDelay(const std::string& messageToApp);

 protected:
  void BindDefaults();
  void ConfirmLeavesModule();

  virtual void AfterClosing() {}
  // Opens the theme's list instead of leaving when a download has failed, and says whether it did.
  virtual bool RetreatsToList() = 0;
  virtual void CompleteExitRecord(Json& /*record*/) {}
};

// For the letter, pinyin, logic-four and thinking games, and the big challenge.
class PauseWindow : public ThemeDialog {
 public:
  // The template "PauseWindow", which goes under a canvas.
  static void Build(Builder root) { root.Add<PauseWindow>().BuildBoard(root); }
  static Handle<PauseWindow> Instance() { return InstanceSlot<PauseWindow>(); }

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  void QuitShowAni(bool returnApp) override;
  // The slower question of the challenge, which cannot be answered until it has landed.
  void QuitShowAniTip(bool returnApp);
  void NetErrorQuit(const std::string& text) override;
  void ShowErrorWindow(const std::string& text);
  void ConfirmButtonClick() override;
  void ReturnAppDelay(const std::string& messageToApp) override;

 protected:
  void OnCreate() override;
  void AfterClosing() override;
  bool RetreatsToList() override;
  void CompleteExitRecord(Json& record) override;

 private:
  void LeaveLetters(const char* listScene);
  void LeaveThinking(const char* listScene);
  void LeaveChallenge();
};

// For the character park.
class WordPauseWindow : public ThemeDialog {
 public:
  // The template "WordPauseWindow", which goes under a canvas.
  static void Build(Builder root) { root.Add<WordPauseWindow>().BuildBoard(root); }
  static Handle<WordPauseWindow> Instance() { return InstanceSlot<WordPauseWindow>(); }

  void NetErrorQuit(const std::string& text) override;
  void ConfirmButtonClick() override;

 protected:
  void OnCreate() override;
  bool RetreatsToList() override;
};

}  // namespace tumbo
