/*
 * Builds and moves the board that dialogs are derived from. BuildBoard makes a message page and a
 * download page on one board, OnCreate parks it off screen and enters it in the shared Dialogs
 * list, and SlideIn and SlideOut carry it in and out with two tweens that kill each other. The
 * game's time and sound stop through FreezeGame and are released again in SlideOut, so a dialog
 * that froze the game has to leave that way.
 */
#include "ui/dialog_board.h"

#include <algorithm>
#include <vector>

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/host.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kBoardSize{1280, 800};
constexpr Place kMessagePlace{.at = {0, 105}, .size = {1040, 380}};
constexpr Place kButtonRowPlace{.at = {0, -215}, .size = {1100, 180}};
constexpr Place kButtonPlace{.size = {440, 180}};
// Two buttons and the gap need 440 + 80 + 440 = 960 of the row's 1100.
constexpr LayoutLook kButtonRow{.spacing = {80, 0}};
const ImageLook kButtonLook{.mode = ImageMode::Fit};
constexpr float kParkedHeight = 1500;
constexpr char kNoBreakSpace[] = "\u00A0";

// Every dialog of the run, so that one question answers whether any of them is up.
struct Dialogs {
  std::vector<Handle<DialogBoard>> boards;
};

}  // namespace

void DialogBoard::BuildBoard(Builder root, int order) {
  root.Put(kFill).Add<Canvas>().sortingOrder = order;
  const auto sheet = root.Blocker("QuitPanel", kFillHidden, palette::kDim);
  const auto face = sheet.Image("BG", {.size = kBoardSize}, {.art = "ui/panel", .mode = ImageMode::Sliced});
  quitPanel = sheet;
  board = face;

  const auto message = face.Child("TextBG", kMessagePlace);
  messagePage = message;
  quitTtext =
      message.Text("Text", kFill, {.text = kQuitQuestion, .size = 92, .color = palette::kInk, .shrinksToFit = true});
  const auto buttons = face.Row("BtnGroup", kButtonRowPlace, kButtonRow);
  buttonRow = buttons;
  confirmBtn = buttons.Button("ConfirmBtn", kButtonPlace, kButtonLook);
  cancelBtn = buttons.Button("CancelBtn", kButtonPlace, kButtonLook);

  const auto tip = face.Child("DownTips", kFillHidden);
  downloadPage = tip;
  downTipText =
      tip.Text("Text", kMessagePlace, {.size = 64, .color = palette::kInk, .align = {0, 0.5f}, .shrinksToFit = true});
  const auto tipButtons = tip.Row("Buttons", kButtonRowPlace, kButtonRow);
  downCancel = tipButtons.Button("DownCancel", kButtonPlace, kButtonLook);
  downComfirm = tipButtons.Button("DownComfirm", kButtonPlace, kButtonLook);

  // The toast and the end mask hang on the root, not on the sheet, so they can show while the
  // board is hidden.
  ShowError = Toast::Build(root, "ShowError");
  EndMask = BuildEndMask(root);
}

void DialogBoard::OnCreate() {
  auto& boards = Get<Dialogs>().boards;
  // Handles of destroyed dialogs turn empty and stay listed until the next dialog is created.
  std::erase_if(boards, [](const Handle<DialogBoard>& gone) { return !gone; });
  boards.push_back(*this);
  GetMainInfo();
  // slidesSideways must be set before this, since it decides where the board waits.
  board->position = slidesSideways ? Vec2(kSidewaysParked, 0) : Vec2(0, ParkedHeight());
  const auto& art = LoadResources::ins();
  ShowWhenLoaded(board->Get<Image>(), art.ExitPanel);
  Dress(confirmBtn, art.ConfirmExit);
  Dress(cancelBtn, art.cencel);
  Dress(downCancel, art.cencel);
  Dress(downComfirm, art.DownLoad);
}

// Half the screen plus half the board is the height at which the board's lower edge just clears
// the top. With a screen of 2400 and a scale of 1 that is (2400 + 800) / 2 = 1600, more than an
// unadapted 1500.
float DialogBoard::ParkedHeight() const {
  return std::max(Tools::valueAdapt(kParkedHeight), (Tools::ScreenHeight() + kBoardSize.y * board->scale.y) / 2);
}

bool DialogBoard::HoldsGame() {
  return Get<Clock>().timeScale == 0 ||
         std::ranges::any_of(Get<Dialogs>().boards, [](const Handle<DialogBoard>& up) { return up && up->isShown(); });
}

// Completing the tween runs SlideOut's callback, whenOut included; SlideIn by itself would kill
// the tween and drop both.
void DialogBoard::FinishClosing() { closing.Complete(); }

void DialogBoard::SlideIn(Action whenIn, float seconds) {
  closing.Kill();
  opening.Kill();
  quitPanel->SetActive(true);
  // Another dialog may have stopped the time already.
  opening = (slidesSideways ? tween::MoveX(board, 0, seconds) : tween::MoveY(board, 0, seconds))
                .Ease(Ease::OutBack)
                .IgnoreTimeScale();
  if (whenIn) opening.OnComplete(*this, std::move(whenIn));
}

void DialogBoard::SlideOut(Action whenOut, bool resumeSounds) {
  SetTimeScale(1);
  if (resumeSounds) {
    AudioManager::Instance().UnPauseAllAudio();
  } else {
    AudioManager::Instance().EndHold();
  }
  opening.Kill();
  closing.Kill();
  closing = (slidesSideways ? tween::MoveX(board, kSidewaysParked, kSlideSeconds)
                            : tween::MoveY(board, ParkedHeight(), kSlideSeconds))
                .Ease(Ease::InBack)
                .IgnoreTimeScale();
  // The sheet is hidden before whenOut runs, so a board that whenOut slides in again is not hidden
  // by this step.
  closing.OnComplete(*this, [this, whenOut] {
    quitPanel->SetActive(false);
    ShowDownloadPage(false);
    if (whenOut) whenOut();
  });
}

void DialogBoard::FreezeGame() {
  SetTimeScale(0);
  AudioManager::Instance().PauseAllAudio();
}

void DialogBoard::SetMessage(const std::string& text) {
  if (!text.empty()) quitTtext->text = text;
}

void DialogBoard::ShowNotice(const std::string& text) {
  quitTtext->text = text;
  ShowBothButtons();
  // ShowBothButtons switches the cancel button on, so hiding it has to come after.
  cancelBtn->node().SetActive(false);
}

void DialogBoard::ShowBothButtons() {
  ShowDownloadPage(false);
  SetButtonsLive(true);
  confirmBtn->node().SetActive(true);
  cancelBtn->node().SetActive(true);
}

void DialogBoard::Bind(Handle<Button> button, Action action) {
  // Without the clearing, a button bound anew would run its old actions too.
  button->onClick.Clear();
  button->onClick.Connect(*this, [action = std::move(action)] {
    if (!host::HasFinished()) action();
  });
}

void DialogBoard::Dress(Handle<Button> button, const Sprite& picture) {
  ShowWhenLoaded(button->node().Get<Image>(), picture);
}

void DialogBoard::ShowDownloadTip(const std::string& data, Action confirmed, Action cancelled) {
  // The title may hold a "+" of its own, so the fields are counted from the end.
  auto fields = Split(data, '+');
  // For example, "A+B+12M+3" gives index 3, size "12M" and title "A+B". Fewer than three fields,
  // or an index that is no number, logs an error and opens nothing.
  const auto index = fields.size() >= 3 ? ParseInt(fields.back()) : std::nullopt;
  if (!index) return LogError("cannot read the download tip: {}", data);
  // Copied before the resize, which destroys the last two fields.
  const std::string size = fields[fields.size() - 2];
  fields.resize(fields.size() - 2);

  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);
  downTipText->text =
      fmt::format("{0}{0}《{1}》绘本大小约为{2},我们检测到您当前不是wifi网络,下载会消耗流量,确定使用流量下载此绘本吗?",
                  kNoBreakSpace, ReplaceAll(Join(fields, "+"), " ", kNoBreakSpace), size);
  // Neither button closes the board by itself; that is left to the two actions.
  Bind(downComfirm, [index, confirmed] {
    DispatchUIEvent(UIEventCode::DownTipsConfirm, *index);
    confirmed();
  });
  Bind(downCancel, std::move(cancelled));
  ShowDownloadPage(true);
  // The game freezes only when the board has arrived.
  SlideIn(FreezeGame);
}

void DialogBoard::ShowDownloadPage(bool shown) {
  downloadPage->SetActive(shown);
  messagePage->SetActive(!shown);
  buttonRow->SetActive(!shown);
}

}  // namespace tumbo
