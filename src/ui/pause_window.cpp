/*
 * Runs the quit, error and update dialogs of the theme scenes and the ways out of them.
 * ThemeDialog holds the shared flow: an event opens the board, the confirm button's current
 * binding decides the way out, and ReturnApp gathers the exit record for the host. PauseWindow and
 * WordPauseWindow add their own lists, resets and notices. Buttons are rebound from one opening to
 * the next, so an opening finishes a closing still under way before it binds them. A board may
 * stop the clock; OpenList and ReturnApp set it back to 1.
 */
#include "ui/pause_window.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "ui/challenge_submit.h"
#include "ui/exit_panel.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

using Code = UIEventCode;

void OpenList(const char* scene) {
  LoadScene(scene);
  // The pause may have set the time scale to 0, and it would stay so in the list scene.
  SetTimeScale(1);
}

void DestroyIfThere(std::string_view name) {
  if (Node* node = FindNode(name)) node->Destroy();
}

}  // namespace

void ThemeDialog::BindDefaults() {
  Bind(cancelBtn, [this] { CancelButtonClick(); });
  Bind(confirmBtn, [this] { ConfirmButtonClick(); });
}

// Replaces the default confirm action, so that confirming leaves for the host instead of the
// scene's own list. The binding lasts until something binds the button again.
void ThemeDialog::ConfirmLeavesModule() {
  Bind(confirmBtn, [this] { ReturnApp(); });
}

void ThemeDialog::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // LogicFourShowPauseWindow carries a bool instead of a text; `text` is then just empty.
  const auto text = data.Or<std::string>({});
  if (eventCode == Code::ShowEndMask) EndMask->node().SetActive(true);
  if (eventCode == Code::ShowErrorText) ShowError->Show(text);
  if (eventCode == Code::NetErrorQuit) NetErrorQuit(text);
  if (eventCode == Code::GameVersionNotExist) StartRoutine(ChangeAlertEvent(text));
  if (eventCode == Code::LogicFourShowPauseWindow) QuitShowAni(data.Or(false));
}

void ThemeDialog::QuitShowAni(bool returnApp) {
  // A SlideOut begun by CancelButtonClick ends in AfterClosing, which may rebind the buttons.
  // Finishing it first keeps it from undoing the binding made below.
  FinishClosing();
  AudioManager::Instance().PauseAllAudio();
  if (returnApp) ConfirmLeavesModule();
  SlideIn([returnApp] { returnApp ? FreezeGame() : SetTimeScale(0); });
}

Routine ThemeDialog::ChangeAlertEvent(std::string text) {
  FinishClosing();
  Log("{}", text);
  SetMessage(text);
  // A tap while the picture loads must do nothing; the real action is bound once the button has
  // its new look.
  Bind(cancelBtn, [] {});
  co_await Loaded(LoadResources::ins().Update);
  ShowBothButtons();
  // The cancel button serves as the update button here, so the confirm button is hidden after
  // ShowBothButtons has shown the two.
  confirmBtn->node().SetActive(false);
  Dress(cancelBtn, LoadResources::ins().Update);
  Bind(cancelBtn, [this] { ReturnApp("1"); });
  SlideIn(FreezeGame);
}

void ThemeDialog::CancelButtonClick() {
  SlideOut([this] { AfterClosing(); });
  DispatchUIEvent(Code::RecoverybgAudio);
}

void ThemeDialog::ReturnApp(const std::string& needUpdate) {
  SetTimeScale(1);
  // When the window has a list to fall back on, the list opens and the host gets no message.
  if (RetreatsToList()) return;
  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);

  Json record = ModuleRecord();
  record.Set("isUpdate", needUpdate);
  AddPlayTimes(record);
  record.Set("info", IsExit(main.isSpecialTheme, needUpdate == "1"));
  CompleteExitRecord(record);
  // Pending results are taken and merged with the exit record into a single message, so the host
  // receives both at once.
  const std::string message = WriteResults(TakePendingWith(record, MergePauseExit));
  CancelButtonClick();
  ReturnAppDelay(message);
  DispatchUIEvent(Code::StopCalculateGameTime);
}

void ThemeDialog::ReturnAppDelay(const std::string& messageToApp) { HandBack(messageToApp, EndMask); }

void PauseWindow::OnCreate() {
  InstanceSlot<PauseWindow>() = *this;
  BindUIEvent({Code::LogicFourShowPauseWindow, Code::ShowErrorText, Code::NetErrorQuit, Code::ShowEndMask,
               Code::GameVersionNotExist, Code::ShowErrorWindow, Code::ReturnAppTip});
  board->scale = Vec2(Tools::BoardScale());
  DialogBoard::OnCreate();
  BindDefaults();
}

void PauseWindow::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // These two codes are PauseWindow's own; the others go to the shared handling.
  if (eventCode == Code::ShowErrorWindow) return ShowErrorWindow(data.Or<std::string>({}));
  if (eventCode == Code::ReturnAppTip) return QuitShowAniTip(data.Or(false));
  ThemeDialog::ExecuteUIEvent(eventCode, data);
}

void PauseWindow::QuitShowAni(bool returnApp) {
  // ShowErrorWindow sets this flag when it turns the board into a notice, so the question and both
  // buttons have to be put back before the board asks about quitting again.
  if (main.isThemeGameWindow) {
    SetMessage(kQuitQuestion);
    ShowBothButtons();
  }
  if (returnApp) main.isThemeGameExitlist = false;
  // QuitShowAniTip turns the buttons off until its slide lands; this makes them live even if that
  // slide never finished.
  SetButtonsLive(true);
  ThemeDialog::QuitShowAni(returnApp);
}

void PauseWindow::QuitShowAniTip(bool returnApp) {
  constexpr float kSlowSlide = 1.7f;
  FinishClosing();
  SetMessage("真的要退出吗?");
  ShowBothButtons();
  SetButtonsLive(false);
  if (returnApp) ConfirmLeavesModule();
  // Until the slow slide lands the buttons are dead, so a hurried tap cannot confirm. They come
  // alive as the game freezes.
  const auto land = [this] {
    SetButtonsLive(true);
    FreezeGame();
  };
  SlideIn(land, kSlowSlide);
}

void PauseWindow::NetErrorQuit(const std::string& text) {
  FinishClosing();
  StopSceneMedia();
  ShowNotice(text);
  // After a network error the confirm button leads to the host, not to a list.
  ConfirmLeavesModule();
  SlideIn();
}

void PauseWindow::ShowErrorWindow(const std::string& text) {
  FinishClosing();
  main.isThemeGameWindow = true;
  ShowNotice(text);
  Dress(confirmBtn, LoadResources::ins().Confirm_new);
  // Confirming such a notice only closes it and the game goes on. AfterClosing then gives the
  // button its usual picture again.
  Bind(confirmBtn, [this] { CancelButtonClick(); });
  SlideIn();
}

void PauseWindow::AfterClosing() {
  // In ThinkingGameV2 the buttons keep their last binding, so a confirm button that was set to
  // leave the module still does so at the next opening.
  if (!IsTheme(ThemeFamily::ThinkingGameV2)) BindDefaults();
  Dress(confirmBtn, LoadResources::ins().ConfirmExit);
}

void PauseWindow::ConfirmButtonClick() {
  AudioManager::Instance().StopAllClips();
  // The theme's code picks the group and its family the list. A pair that is not named here stops
  // the clips and does nothing more.
  if (main.isSpecialTheme == "1") {
    if (IsTheme(ThemeFamily::wordGame)) return LeaveLetters("GameLevelListNew");
    if (IsTheme(ThemeFamily::logicFourGame)) return OpenList("LoadScene");
    if (IsTheme(ThemeFamily::phoneticGame)) return LeaveLetters("PhoneticLevelList");
  } else if (main.isSpecialTheme == "2") {
    if (IsTheme(ThemeFamily::ThinkingGame)) return LeaveThinking("ThinkingGameList");
    if (IsTheme(ThemeFamily::LogicThinkingGame)) return LeaveThinking("LogicalThinkingList");
    if (!IsTheme(ThemeFamily::ThinkingGameV2)) return;
    Log("退出新版思维游戏");
    OpenList("LoadScene");
  } else if (main.isSpecialTheme == "4") {
    LeaveChallenge();
  }
}

void PauseWindow::LeaveLetters(const char* listScene) {
  auto& letters = GlobalControlLetter::Instance();
  letters.onLeave.Emit();
  // Read before Globalnum is cleared below; a Globalnum of 3 reports "1". The report that follows
  // comes before the reset as well.
  main.upLoadBI.wordtype = letters.Globalnum != 0 ? "1" : "0";
  UpLoadBILog::LetterAutoJumpModule_Word_Level1toend_No_Finish(std::to_string(levelProgress.CurrQuesIndex));
  letters.Globalnum = 0;
  // A biscuit level can be any level of a map, and its music must not play on over the map.
  DestroyIfThere("globalSound");
  // Leaving on the first question keeps trueindex; leaving on a later one starts it from 0.
  if (levelProgress.CurrQuesIndex != 1) letters.trueindex = 0;
  OpenList(listScene);
}

void PauseWindow::LeaveThinking(const char* listScene) {
  UpLoadBILog::ThinkingGameBI_Level1toend_No_Finish(std::to_string(levelProgress.CurrQuesIndex));
  main.download = 0;
  main.isautomaticskip = false;
  // The control may not exist, and then there are no counters to clear.
  if (auto* thinking = TinkingControl::Instance()) thinking->Globalnum = thinking->GlobalnumNext = 0;
  DestroyIfThere("bgaudiosource");
  OpenList(listScene);
}

void PauseWindow::LeaveChallenge() {
  main.starNums = 0;
  challengeSubmit::Instance().CalculateResults(challengeSubmit::kLeftEarly);
  UpLoadBILog::BigChallengeFive_quesprogress_BI(main.upLoadBI.quesnums);
  UpLoadBILog::BigChallengeFive_answertime_BI(main.upLoadBI.questimes);
  Log("main.upLoadBI.questimes{}", main.upLoadBI.questimes);
  UpLoadBILog::BigChallengeFive_largeupgradechallengecompletion_BI(main.upLoadBI.completionrates);
  OpenList("BigChallengeFiveList");
}

bool PauseWindow::RetreatsToList() { return ReturnToThemeList(); }

void PauseWindow::CompleteExitRecord(Json& record) { AddPromotion(record); }

void PauseWindow::ReturnAppDelay(const std::string& messageToApp) {
  Log("ReturnAppDelay1");
  HandBack(messageToApp, EndMask, "ReturnAppDelay2");
}

void WordPauseWindow::OnCreate() {
  constexpr float kWideScreen = 16 / 9.f;
  InstanceSlot<WordPauseWindow>() = *this;
  BindUIEvent({Code::LogicFourShowPauseWindow, Code::ShowErrorText, Code::NetErrorQuit, Code::ShowEndMask,
               Code::GameVersionNotExist});
  const bool isWide = Tools::AspectRatio() >= kWideScreen;
  if (!isWide) Log("平板");
  // Below 16:9 the board follows the screen's width. A 2048 by 1536 screen has a ratio of 1.33,
  // under 1.78, and counts as narrow.
  board->scale = Vec2(isWide ? Tools::ScaleRatioWidthH() : Tools::ScreenWidth() / Tools::ScreenWidth_Reference);
  DialogBoard::OnCreate();
  BindDefaults();
}

void WordPauseWindow::NetErrorQuit(const std::string& text) {
  FinishClosing();
  StopSceneMedia();
  ShowNotice(text);
  // Otherwise the button goes back through the loading scene, which tries the download again.
  if (main.isNetErrorToken) ConfirmLeavesModule();
  SlideIn();
}

void WordPauseWindow::ConfirmButtonClick() {
  // The revamped park only resets its level data; other families go back to the first park theme.
  // Either happens before the list opens.
  IsTheme(ThemeFamily::ChineseCharacterNew) ? levelProgress.Resetgamedata() : ChooseFirstParkTheme();
  ReturnToWordList();
}

bool WordPauseWindow::RetreatsToList() {
  // Only a failed download in theme "2" goes back to the list. In other cases ReturnApp carries on
  // and sends its message to the host.
  if (main.isSpecialTheme != "2" || main.download != kDownloadFailed) return false;
  // After a failed download the level's counters and flags are still set, and the next level would never open; the
  // revamped park's list is its map, which only its loader opens.
  const bool revamped = IsTheme(ThemeFamily::ChineseCharacterNew);
  revamped ? levelProgress.Resetgamedata() : ChooseFirstParkTheme();
  // The level is forgotten before the scene loads, so the list does not open with the failed
  // level's state.
  ForgetWordLevel();
  LoadScene(revamped ? "LoadScene" : "CNWordList");
  return true;
}

}  // namespace tumbo
