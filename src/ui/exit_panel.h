// The dialog layer of the picture books, the book shelf and the character park's list.
#pragma once

#include "ui/dialog_board.h"

namespace tumbo {

class ExitPanel : public DialogBoard {
 public:
  // The template "ExitPanel", which goes under a canvas.
  static void Build(Builder root);
  static Handle<ExitPanel> Instance() { return InstanceSlot<ExitPanel>(); }

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  void CancelQuit();
  // Goes back to where the child came from: the shelf or the host.
  void ReturnApp(const std::string& needUpdate = "0");
  void ReturnAppDelay(const std::string& messageToApp);
  // Opens the character park anew, from its first theme.
  void ReturnLoad();

 protected:
  void OnCreate() override;

 private:
  void AskToQuit(const std::string& text);
  void ShowFailure(const std::string& text);
  // The prompt opens once its button's picture is there.
  Routine AskToUpdate(std::string text);
  Routine RemindOfDownload(std::string text);
  void ReportPageExit() const;
  bool ReturnsToShelf() const;

  Handle<Toast> warning;
};

// Forgets the level of the character park that was being played: its counters and the flags of fetching ahead.
void ForgetWordLevel();
// That, and goes through the loading scene to the park's list.
void ReturnToWordList();
// Makes the park's first theme the current one.
void ChooseFirstParkTheme();

}  // namespace tumbo
