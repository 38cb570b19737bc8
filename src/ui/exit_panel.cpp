/*
 * Shows the quit question, failure notices and update prompt, and carries out what the child
 * confirms. A bus event sets the text and, where needed, binds the confirm button to another way
 * out, then slides the board in. ReturnApp either loads the shelf or builds an exit record that
 * goes through ReturnAppDelay to HandBack. The free functions at the end reset the character
 * park's level state and reopen its list.
 */
#include "ui/exit_panel.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/theme_state.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "ui/hand_back.h"
#include "ui/widgets.h"

namespace tumbo {

using enum UIEventCode;

void ExitPanel::Build(Builder root) {
  const Handle<ExitPanel> panel = root.Add<ExitPanel>();
  panel->BuildBoard(root);
  panel->warning = Toast::Build(root, "Warning");
}

void ExitPanel::OnCreate() {
  InstanceSlot<ExitPanel>() = *this;
  BindUIEvent({QuitShowAni, DirectReturn, NetErrorQuit, ShowErrorText, CloseErrorText, GameVersionNotExist,
               FirstDownLoadBook, DownTipsShow});
  board->scale = Vec2(DesignScale());
  DialogBoard::OnCreate();
  // The starting action; ShowFailure and AskToUpdate may bind the button to another one later.
  Bind(confirmBtn, [this] { ReturnApp(); });
  Bind(cancelBtn, [this] { CancelQuit(); });
}

void ExitPanel::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  const auto text = data.Or<std::string>({});
  switch (eventCode) {
    case QuitShowAni:
      return AskToQuit(text);
    case DirectReturn:
      return ReturnApp();
    case NetErrorQuit:
      return ShowFailure(text);
    case ShowErrorText:
      return ShowError->Show(text);
    case CloseErrorText:
      return ShowError->Hide();
    case GameVersionNotExist:
      StartRoutine(AskToUpdate(text));
      return;
    case FirstDownLoadBook:
      if (main.currentScene == SceneIndex::BookShelf) StartRoutine(RemindOfDownload(text));
      return;
    // DownTipsShow is the one bound event without a case of its own. A newly bound event needs its
    // own case, or it would open the download tip too.
    default:
      FinishClosing();
      return ShowDownloadTip(
          text, [this] { CancelQuit(); },
          [this] {
            DispatchUIEvent(BookDownLoading, false);
            CancelQuit();
          });
  }
}

void ExitPanel::AskToQuit(const std::string& text) {
  FinishClosing();
  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);
  SetMessage(text);
  // Bound again because an earlier notice may have left the button on ReturnLoad or on the update
  // exit.
  Bind(confirmBtn, [this] { ReturnApp(); });
  // The finger that asked may still be tapping as the button flies past it.
  confirmBtn->interactable = false;
  SlideIn([this] {
    confirmBtn->interactable = true;
    FreezeGame();
  });
}

void ExitPanel::ShowFailure(const std::string& text) {
  FinishClosing();
  StopSceneMedia();
  // Reads the flag and clears it in one step, so one failed load sends the child back to the park
  // once and does not affect later failures.
  if (std::exchange(CNData::Instance().isload, false)) Bind(confirmBtn, [this] { ReturnLoad(); });
  Log("错误{}", text);
  ShowNotice(text);
  SlideIn();
}

// The text is taken by value because it has to outlive the caller while the coroutine waits.
Routine ExitPanel::AskToUpdate(std::string text) {
  FinishClosing();
  Log("{}", text);
  // An empty text keeps the sentence already on the board.
  ShowNotice(text.empty() ? quitTtext->text : text);
  co_await Loaded(LoadResources::ins().alertUpdate);
  Dress(confirmBtn, LoadResources::ins().alertUpdate);
  // The "1" ends up as isUpdate in the record for the host.
  Bind(confirmBtn, [this] { ReturnApp("1"); });
  SlideIn(FreezeGame);
}

void ExitPanel::CancelQuit() {
  OpenBook::Instance().showIsOpen = false;
  AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  SlideOut();
}

Routine ExitPanel::RemindOfDownload(std::string text) {
  constexpr float kDelay = 0.1f;
  co_await Seconds(kDelay);
  co_await warning->Remind(text);
  // Cleared after the toast has been awaited, not when it starts.
  main.downloadBookFirst.clear();
}

void ExitPanel::ReturnApp(const std::string& needUpdate) {
  // AskToQuit freezes the game, so time has to run again before the child leaves, also when the
  // next stop is another scene.
  SetTimeScale(1);
  AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  ReportAbandonedBookDownload();

  Json record = Json::Object{{"isUpdate", needUpdate}, {"info", "bookExit"}};
  if (main.currentScene == SceneIndex::CNWordList || main.currentScene == SceneIndex::BookShelf) {
    AddPromotion(record);
  } else if (main.currentScene == SceneIndex::PictureBook) {
    ReportPageExit();
    // This way stays inside the game: the record is dropped and nothing reaches the host.
    if (ReturnsToShelf()) {
      Log("绘本中途退出,非环节内容回书架");
      LoadScene("NewBookShelf");
      return;
    }
    Log("绘本中途退出,第一三环节直接回app");
  } else {
    // Other scenes hand nothing back from here.
    return;
  }
  // Count and value: a list that holds this one record.
  ReturnAppDelay(WriteResults(ResultList(1, record)));
  DispatchUIEvent(StopCalculateGameTime);
}

bool ExitPanel::ReturnsToShelf() const {
  const bool openedByHost =
      main.isPeripheryBook && !levelProgress.fromPeripheryShelf && main.InSpecialThemeType == "31";
  // A book of game type "1" goes to the shelf, one of type "0" or "2" to the host. A periphery
  // book of theme type "31" also goes to the host, unless it was opened from the periphery shelf.
  return !IsOneOf(main.gameType, "0", "2") && !openedByHost;
}

void ExitPanel::ReportPageExit() const {
  const OpenBook& book = OpenBook::Instance();
  // A book read to its end is not reported as left midway.
  if (book.gameOver) return;
  // Pages are reported from 1: index_ 4 becomes "5".
  const std::string page = std::to_string(book.index_ + 1), autoPlay = book.autoPlayStatus ? "True" : "False";
  // An older book goes into both reports, a new one into the second alone.
  if (!main.isNewBook) UpLoadBILog::PictureExit_Page_Moudle(main.bookID, page, autoPlay);
  UpLoadBILog::NewPictureExit_Page_Moudle(main.bookID, page, autoPlay);
}

void ExitPanel::ReturnAppDelay(const std::string& messageToApp) {
  if (!IsOneOf(main.isSpecialTheme, "0", "1")) ReportFlowFinish(true);
  HandBack(messageToApp, EndMask, "传给APP数据:  ");
}

void ExitPanel::ReturnLoad() {
  ChooseFirstParkTheme();
  ReturnToWordList();
}

void ChooseFirstParkTheme() {
  const auto& themes = CNData::Instance().CNWthemeId;
  // With no themes loaded, the current theme stays.
  if (!themes.empty()) Main::Instance().themeId = themes.front();
}

void ForgetWordLevel() {
  Main& main = Main::Instance();
  AudioManager::Instance().StopAllClips();
  CNData::Instance().Resetgamedata();
  CNData::Instance().isdownloadfinsh = false;
  SetTimeScale(1);
  main.download = 0;
  main.isdownloadWordres = main.isdownloadWordres1 = main.isdownloadWordres2 = main.isautomaticskip = false;
  Log("返回游戏列表");
}

void ReturnToWordList() {
  ForgetWordLevel();
  LoadScene("LoadScene");
}

}  // namespace tumbo
