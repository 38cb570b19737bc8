// What every dialog is made of: a board with a message and two buttons, which drops in over a dimmed game.
//
//   QuitPanel             the dimmed sheet, hidden while the dialog is closed
//     BG                  the board
//       TextBG/Text
//       BtnGroup/ConfirmBtn, CancelBtn
//       DownTips/Text, Buttons/DownCancel, DownComfirm
//   ShowError             the toast
//   EndMask
#pragma once

#include "core/screen.h"
#include "ui/hand_back.h"
#include "ui/toast.h"

namespace tumbo {

class DialogBoard : public ScreenBase {
 public:
  Handle<Text> quitTtext;
  Handle<Button> confirmBtn, cancelBtn;

  // From the start of its slide in to the end of its slide out.
  bool isShown() const { return quitPanel->active(); }
  // Whether any dialog is up, from the start of its slide in to the end of its slide out, or a pause has stopped the
  // game's time. Raw pointer reads, which no dialog blocks, use it to leave alone what goes on behind the dialog.
  static bool HoldsGame();
  // Up without its cancel button: an error or a notice.
  bool offersOnlyTheWayOut() const { return isShown() && !cancelBtn->node().active(); }
  // The download tip's confirm button while the tip is up; empty otherwise.
  Handle<Button> shownDownloadConfirm() const {
    return isShown() && downloadPage->active() ? downComfirm : Handle<Button>();
  }

 protected:
  using Action = std::function<void()>;
  static constexpr float kSlideSeconds = 1;
  static constexpr char kQuitQuestion[] = "确定退出";

  // Makes `root`, which is this component's node, a layer over the whole screen, and adds the tree above.
  void BuildBoard(Builder root, int order = overlay::kDialog);
  void OnCreate() override;

  // A new dialog calls this first: a board that is still leaving finishes its tidying up at once.
  void FinishClosing();
  // These two cut each other short, along with what was to follow.
  void SlideIn(Action whenIn = {}, float seconds = kSlideSeconds);
  // Lets the game go on at once, with its sounds unless they are to stay paused.
  void SlideOut(Action whenOut = {}, bool resumeSounds = true);
  // Stops time and sound.
  static void FreezeGame();

  // An empty text keeps the message.
  void SetMessage(const std::string& text);
  // Only the confirm button stays.
  void ShowNotice(const std::string& text);
  void ShowBothButtons();
  void SetButtonsLive(bool live) { confirmBtn->interactable = cancelBtn->interactable = live; }
  // Replaces what the button does. Toddlers tap twice, so it does nothing once the host has been called.
  void Bind(Handle<Button> button, Action action);
  // `picture` is a field of the preload cache.
  static void Dress(Handle<Button> button, const Sprite& picture);

  // Asks whether a book may be downloaded without Wi-Fi. `data` is its title, size and index, joined by "+".
  void ShowDownloadTip(const std::string& data, Action confirmed, Action cancelled);

  Handle<Node> quitPanel, board;
  // The board comes in from the left, and leaves that way, rather than dropping from above.
  bool slidesSideways = false;
  static constexpr float kSidewaysParked = -1500;
  Handle<Toast> ShowError;
  Handle<Image> EndMask;

 private:
  void ShowDownloadPage(bool shown);
  float ParkedHeight() const;

  Handle<Node> messagePage, buttonRow, downloadPage;
  Handle<Text> downTipText;
  Handle<Button> downCancel, downComfirm;
  Tween opening, closing;
};

}  // namespace tumbo
