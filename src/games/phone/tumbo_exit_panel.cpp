/*
 * Runs the one dialog board through which a phone call is left or played again. Each event dresses
 * the same board anew: it sets the texts, shows or hides the left button, binds the buttons and
 * slides the board in. The ways out meet in ReturnApp, which writes the result and hands back,
 * while Restart counts the replay and sends the start message again. The steps share the time
 * scale, the replay count in main and handedBack, so a new path has to leave all three in order.
 */
#include "games/phone/tumbo_exit_panel.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "games/phone/phone_rules.h"
#include "reporting/up_load_crm.h"
#include "ui/palette.h"

namespace tumbo {

using enum UIEventCode;

namespace {

constexpr float kQuitSlide = 1.7f, kSlide = 1;
constexpr float kBoardScale = 0.8f;
constexpr float kRestGroupY = -150, kAgainGroupY = -200;
constexpr int kRestSeconds = 5;
// RestCountdown is started under this name and ReturnApp stops it by the same name, so both must
// use the constant.
constexpr char kRestCountdown[] = "RestCountdown";
TextLook Label(std::string text) {
  return {.text = std::move(text),
          .size = 64,
          .color = kWhite,
          .outline = 3,
          .outlineColor = palette::kInk,
          .shrinksToFit = true};
}

}  // namespace

// BuildBoard has to come first, since the buttons and the two nodes looked up by name are taken
// from the board it makes. The base dialog's confirm button becomes the left one, which leaves,
// and its cancel button the right one, which goes on.
void TumboExitPanel::Build(Builder root) {
  const Handle<TumboExitPanel> panel = root.Add<TumboExitPanel>();
  panel->slidesSideways = true;
  panel->BuildBoard(root);
  panel->leftBtn = panel->confirmBtn;
  panel->rightBtn = panel->cancelBtn;
  panel->exitText = Builder(panel->leftBtn->node()).Text("Text", kFill, Label("退出"));
  panel->continueText = Builder(panel->rightBtn->node()).Text("Text", kFill, Label("继续"));
  panel->textBG = *panel->board->Find("TextBG");
  panel->btnGroup = *panel->board->Find("BtnGroup");
  panel->quitTtext->text = "要挂断电话吗？";
}

void TumboExitPanel::OnCreate() {
  InstanceSlot<TumboExitPanel>() = *this;
  BindUIEvent({UIEventCode::QuitShowAni, NetErrorQuit, UIEventCode::NextSection, UIEventCode::ReturnApp});
  DialogBoard::OnCreate();
  const auto& art = LoadResources::ins();
  Dress(leftBtn, art.tumboPhone_LeftBtn);
  Dress(rightBtn, art.tumboPhone_rightBtn);
  // Without a path nothing is requested and replayArrived stays false, which NextSection takes to
  // mean that there is no voice to wait for.
  if (const std::string& path = testDetail().quesContents->replayAudio.localPath; !path.empty()) {
    HttpRequest::Instance().GetAudioClip(path, {*this, [this](const ClipRef& clip) {
                                                  replayAudio = clip;
                                                  replayArrived = true;
                                                }});
  }
  // These bindings hold only until an event sets its own; QuitShowAni and NextSection bind the
  // buttons to suit their question.
  Bind(rightBtn, [this] { ReturnApp(); });
  Bind(leftBtn, [this] { Restart(); });
  btnGroup->position = {0, -btnGroup->size.y / 2};
  board->scale *= kBoardScale;
  quitPanel->SetActive(false);
}

// Of the four events bound in OnCreate, the one left for the default branch is ReturnApp. A
// failure that comes without a text is passed on as an empty one.
void TumboExitPanel::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  switch (eventCode) {
    case UIEventCode::QuitShowAni:
      return QuitShowAni();
    case NetErrorQuit:
      return ShowFailure(data.Or<std::string>({}));
    case UIEventCode::NextSection:
      StartRoutine(NextSection());
      return;
    default:
      return ReturnApp();
  }
}

void TumboExitPanel::ShowGrayMask(bool shown) { quitPanel->Get<Image>()->color = shown ? phone::kCallDim : kClear; }

// An earlier closing is finished first, so that the board can be used again. The buttons stay dead
// during the slide of 1.7 seconds; the game freezes and they come alive together once the board
// has arrived.
void TumboExitPanel::QuitShowAni() {
  FinishClosing();
  ShowGrayMask(true);
  Bind(leftBtn, [this] {
    UpLoadCRM::CRMRequestNow({.CRMelement3 = "综合测试",
                              .CRMelement4 = "阶段" + main.StageNumber,
                              .CRMoperaName = "39",
                              .CRMblockName = "Tumbo电话",
                              .CRMoperaElement = "Tumbo电话",
                              .CRMBehavior = "退出猜拳或6选n游戏CRM统计"});
    ReturnApp();
  });
  Bind(rightBtn, [this] { CancelQuit(); });
  // A rest notice or a failure may have hidden the left button, so it is shown again here.
  leftBtn->node().SetActive(true);
  exitText->node().SetActive(true);
  continueText->node().SetActive(true);
  SetButtonsLive(false);
  SlideIn(
      [this] {
        FreezeGame();
        SetButtonsLive(true);
      },
      kQuitSlide);
}

// The buttons go dead at once, so that a second tap cannot cancel twice while the board slides
// out. The event that sets the call going again is sent without waiting for the slide to end.
void TumboExitPanel::CancelQuit() {
  SetButtonsLive(false);
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  SlideOut(
      [this] {
        btnGroup->SetActive(true);
        SetButtonsLive(true);
      },
      false);
  DispatchUIEvent(RestartCountDown);
}

Routine TumboExitPanel::NextSection() {
  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);
  FinishClosing();
  ShowGrayMask(true);
  // Restart adds one to the count for each replay, so a count of 4 means that the fifth play has
  // just ended, which is the number the notice names.
  const bool rest = main.replayNums == kPlaysBeforeRest;
  if (rest) {
    if (replayAudio) audioManager.PlayAudio(replayAudio);
    leftBtn->node().SetActive(false);
    quitTtext->text = "已经玩了5次了，休息一下吧！";
    Bind(rightBtn, [this] { ReturnApp(); });
    btnGroup->position = {0, kRestGroupY};
    continueText->node().SetActive(true);
  } else {
    Bind(leftBtn, [this] { ReturnApp(); });
    quitTtext->text = "还要再来一局吗？";
    btnGroup->position = {0, kAgainGroupY};
    Bind(rightBtn, [this] { Restart(); });
    exitText->text = "不玩了";
    continueText->text = "再玩一次";
  }
  textBG->SetActive(true);
  SlideIn(
      [this] {
        // Time stops only when another play is offered. The rest notice leaves the clock running
        // while its countdown goes on.
        if (main.replayNums < kPlaysBeforeRest) SetTimeScale(0);
      },
      kSlide);
  if (rest) {
    StartRoutine(RestCountdown(), kRestCountdown);
    // The rest notice's voice is heard out: sound pauses only once the child has been handed back.
    co_await Until([this] { return handedBack; });
  }

  // Both kinds of ending pause all sound: at once when no clip came, otherwise after the clip's
  // length, counted from this point and not from when it began to play.
  if (!replayArrived || !replayAudio) {
    audioManager.PauseAllAudio();
    co_return;
  }
  co_await Seconds(replayAudio->length());
  audioManager.PauseAllAudio();
}

// The label runs from 5 to 1, a second each, so the child is handed back after five seconds
// without a tap. ReturnApp stops this very routine, so the call has to stay the last step.
Routine TumboExitPanel::RestCountdown() {
  for (int n = kRestSeconds; n >= 1; --n) {
    continueText->text = fmt::format("休息一下({})", n);
    co_await Seconds(1);
  }
  ReturnApp();
}

// NextSection may have stopped time, so it runs again before anything else. The question index
// goes back to 1 and the replay is counted before the message starts the module over with the same
// token.
void TumboExitPanel::Restart() {
  SetTimeScale(1);
  audioManager.StopAllClips();
  DispatchUIEvent(ResetResult);
  levelProgress.CurrQuesIndex = 1;
  main.redoing = true;
  ++main.replayNums;
  Log("再玩一次");
  main.ResendMessage({{"TestToken", main.TestToken}});
}

void TumboExitPanel::ReturnApp() {
  // The rest notice counts down by itself, and a tap must not make it two hand-backs.
  StopRoutine(kRestCountdown);
  // Releases NextSection, which waits for this flag during the rest notice before it pauses the
  // sound.
  handedBack = true;
  SetTimeScale(1);
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  Log("退出");
  Json record = ModuleRecord();
  record.Set("gameId", std::to_string(testDetail().id));
  AddPlayTimes(record);
  record.Set("isUpdate", "0").Set("info", "ExitVideoGame");
  HandBack(WriteResults(ResultList(1, record)), EndMask);
  DispatchUIEvent(StopCalculateGameTime);
}

void TumboExitPanel::ShowFailure(const std::string& text) {
  Log("错误{}", text);
  FinishClosing();
  // The call falls silent behind the failure: playing on, it would ring, speak and remind the child over the panel
  // that says it failed.
  StopSceneMedia();
  ShowGrayMask(false);
  leftBtn->node().SetActive(false);
  // Whatever the button did before, there is no way on from a failure but out.
  Bind(rightBtn, [this] { ReturnApp(); });
  // Nothing is run on arrival, so unlike the quit question this panel does not freeze the game.
  SlideIn({}, kSlide);
}

}  // namespace tumbo
