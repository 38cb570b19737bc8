/*
 * Runs the end of a lesson: submits the result, shows the stars, then offers buttons, counts down,
 * goes back to the theme or hands over to the host. GameOverUIShow starts SmallAndOldAgeEnd, which
 * picks the way on from the fields of main. Button presses and the countdown meet in
 * WhenSubmitted, which lets one step wait until the submission is through. Several waits are
 * followed by a look at isLeaving, because the child may have left meanwhile. The records taken on
 * JsonToApp are kept in resultCacheList for the hand-back.
 */
#include "ui/ending/end_panel.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "ui/ending/submit_results.h"
#include "ui/exit_panel.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr std::string_view kWordGameType = "18";
constexpr char kNoMonth[] = "000000";
constexpr Place kPosterPlace{.at = {0, 170}, .size = {1650, 800}, .hidden = true};
constexpr float kPosterShareOfPad = 0.9f;
constexpr float kStarsDelay = 1, kThemeReturnDelay = 3, kFestivalCloseDelay = 2;

// Four faces for the next button; the last is the one shown before a countdown starts. Any face
// but NextUnit gets nextSpriteList, so Success has to be handled by the caller.
const std::array<Sprite, 4>& FacesOf(NextFace face) {
  const auto& art = LoadResources::ins();
  return face == NextFace::NextUnit ? art.nextUnitList : art.nextSpriteList;
}

}  // namespace

void EndPanel::Build(Builder root) {
  root.Put(kFill).Add<Canvas>().sortingOrder = overlay::kEndPanel;
  const auto stage = EndStage::Build(root);
  auto& panel = root.Add<EndPanel>();
  panel.stage = stage;
  panel.playImgRect = Builder(*stage->smallAgeTrans).Image("PlayImg", kPosterPlace);
  panel.playImgRect->node().SendToBack();
}

void EndPanel::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::GameOverUIShow, JsonToApp, UIEventCode::ShowEndMask});
  main.upLoadBI.currentUnit = main.unitMark;
  Tools::IsPhone() ? Log("结算页面为手机页面") : Log("结算页面为平板页面");
  if (IsPosterLesson(main)) LoadPoster();

  const NextFace face = PanelFace(main);
  stage->ShowFace(face == NextFace::Success ? LoadResources::ins().Success : FacesOf(face).back());
  // The countdown goes on after this press, but a step it asks for is dropped while Replay waits
  // in WhenSubmitted.
  stage->OnPress(stage->restartBtn, [this] { WhenSubmitted(&EndPanel::Replay); }, EndStage::CountDown::RunsOn);
  stage->OnPress(stage->returnBtn, [this] { WhenSubmitted(&EndPanel::Return); }, EndStage::CountDown::RunsOn);
  stage->OnPress(stage->nextBtn, [this] {
    // Tells a press, 0, from a countdown that ran out, 1.
    main.upLoadBI.type = "0";
    Log("下一步");
    WhenSubmitted(&EndPanel::Next);
  });
}

void EndPanel::LoadPoster() {
  Node& poster = playImgRect->node();
  // On a pad the place's 1650 units are brought to nine tenths of the screen: at a width of 2048
  // the scale is 2048 / 1650 × 0.9, about 1.12.
  poster.scale =
      Vec2(Tools::IsPhone() ? Tools::ScaleRatioWidthH() : Tools::ScreenWidth() / poster.size.x * kPosterShareOfPad);
  Tools::RectYAdapt(poster);
  if (main.posterCover.empty()) return;
  const auto show = [this](const TextureRef& texture) {
    if (!texture) return;
    playImgRect->SetSprite(Tools::CreateSprite(texture, true));
    playImgRect->SetNativeSize();
  };
  HttpRequest::Instance().GetCurrMonthTexture(main.posterCover, {*this, show});
}

void EndPanel::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  // The qualified name is needed: inside the class, plain GameOverUIShow is the method.
  if (eventCode == UIEventCode::GameOverUIShow && node().activeInTree()) GameOverUIShow();
  if (eventCode == UIEventCode::ShowEndMask) stage->endMask->node().SetActive(true);
  if (eventCode == JsonToApp) resultCacheList = stage->TakeSubmittedList();
}

void EndPanel::GameOverUIShow() {
  // The end comes once: announced again, the lesson would be submitted a second time and handed back as two records.
  if (stage->gameOverPanel->node().active()) return;
  if (main.courseVersion == "4") GetMonth();
  stage->Show();
  if (main.isSpecialTheme == "0" && !IsOpenFestival(main)) DispatchUIEvent(SubmitResult);
  StartRoutine(SmallAndOldAgeEnd());
}

void EndPanel::GetMonth() {
  // Set before the request, so a failed or malformed reply leaves 000000 and not the months of an
  // earlier lesson. A game test keeps what it has.
  if (!main.isGameTest) main.startMonth = main.endMonth = kNoMonth;
  Log("startMonth={},endMonth={}", main.startMonth, main.endMonth);
  const auto keep = [this](const HttpReply& reply) {
    Log("获取月号===>{}", reply.body);
    const auto answer = Json::Parse(reply.body);
    if (!reply.ok() || !answer || !(*answer)["data"].isObject()) return;
    main.startMonth = (*answer)["data"]["startMonth"].text();
    main.endMonth = (*answer)["data"]["endMonth"].text();
  };
  // The host's course id is one name in the path: a "/" or "?" in it would ask for another address.
  const std::string url = Defines::BaseUrl() + Defines::GetQueryMonth + "/" + PercentEncode(main.courseId);
  HttpRequest::Instance().Get(url, main.TestToken, {*this, keep});
}

Routine EndPanel::SmallAndOldAgeEnd() {
  if (main.isSpecialTheme == "0") DispatchUIEvent(StarNumRes);
  if (IsOpenFestival(main)) {
    Log("疫情活动直接显示返回按钮");
    stage->returnBtn->node().SetActive(true);
  }
  const int earned = main.starNums;
  co_await Seconds(kStarsDelay);
  audioManager.PlayAudio(SoundEnum::GameOver);
  // Only the word games ever show no star at all.
  Log("{}颗星", main.starNums);
  co_await stage->ShowStars(main.currentgamedown.quesType == kWordGameType ? earned : std::max(earned, 1));
  if (stage->isLeaving()) co_return;

  co_await (main.isSpecialTheme == "2" ? ReturnToTheme() : OfferButtons());
  if (!LeadsToThinkingGames(main)) co_return;
  // OfferButtons does not wait for its countdown, so main is turned to the next games while the
  // panel still stands. Done before the branch above, the change would send the lesson into
  // ReturnToTheme.
  main.isSpecialTheme = "2";
  main.period = "2";
  main.curr_quesType = "20";
  LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_3());
}

Routine EndPanel::ReturnToTheme() {
  co_await Seconds(kThemeReturnDelay);
  if (main.curr_quesType == kWordGameType && !IsTheme(ThemeFamily::ChineseCharacterNew)) ChooseFirstParkTheme();
  main.download = 0;
  UpLoadActive::ins().JudgeActiveRequest(promotion::kCharacters);
  LoadScene("LoadScene");
}

Routine EndPanel::OfferButtons() {
  // Here the host takes over, and the hand-back, with what the lesson recorded, is how it hears so: let go of without
  // one, it would never learn that the lesson ended. The panel then goes on as for any other lesson.
  if (main.isSpecialTheme == "5") {
    EventMgr::Instance().removeHandler(DownTipsConfirm, *this);
    HandBack(WriteResults(resultCacheList), {});
  }
  if (IsOpenFestival(main)) {
    Log("疫情活动结束回APP-1");
    co_await Seconds(kFestivalCloseDelay);
    if (!stage->isLeaving()) FestivalClose();
    co_return;
  }
  if (isSmallAge && IsPosterLesson(main)) {
    const float fanfare = audioManager.GetAudioPlayTime(SoundEnum::GameOver);
    Log("{}秒后结束页面", fanfare);
    co_return co_await ShowCurrShop(fanfare);
  }

  stage->btns->SetActive(true);
  if (isSmallAge) {
    StartCountDown(NextFace::NextModule);
  } else if (main.gameType == "2") {
    // Without LeadsToThinkingGames the older band's gameType 2 gets no countdown and waits for a
    // press.
    if (LeadsToThinkingGames(main)) StartCountDown(NextFace::NextModule);
    LogError("闯关成功");
  } else if (main.isSpecialTheme == "1") {
    // No countdown runs here, so the first of the four faces is set by hand.
    stage->ShowFace(FacesOf(NextFace::NextModule).front());
  } else {
    StartCountDown(NextFace::NextModule);
  }
}

Routine EndPanel::ShowCurrShop(float wait) {
  stage->returnBtn->node().SetActive(true);
  if (main.unitMark != "4") {
    stage->btns->SetActive(true);
    co_return StartCountDown(NextFace::NextUnit);
  }
  // Waiting the fanfare's length keeps the introduction voice from starting over it.
  co_await Seconds(wait);
  if (stage->isLeaving()) co_return;
  stage->tumboImg->SetActive(false);
  for (const auto& star : stage->stars) star->node().SetActive(false);
  stage->btns->SetActive(true);
  audioManager.PlayAudio(SoundEnum::CurrMonthIntroduce);
  stage->ShowFace(LoadResources::ins().Success);
  playImgRect->node().SetActive(true);
}

void EndPanel::StartCountDown(NextFace face) {
  stage->StartCountDown(FacesOf(face), [this] {
    main.upLoadBI.type = "1";
    // An older child's gameType 2 goes on by itself only in courseVersion 4 with a month range;
    // otherwise the countdown runs out and the panel waits for a press.
    const bool leadsOn = main.courseVersion == "4" && main.gameType == "2" && HasMonthRange(main);
    if (isSmallAge || main.gameType == "1" || leadsOn) WhenSubmitted(&EndPanel::Next);
  });
}

void EndPanel::WhenSubmitted(Step step) {
  // The first step wins: a second press or the countdown's end is ignored while one waits, so two
  // steps never wait side by side.
  if (!waitingStep.IsRunning()) waitingStep = StartRoutine(AfterSubmission(step));
}

// Looks once a frame and runs the step only when isSubmitting is false; leaving earlier could hand
// back a list without the latest record.
Routine EndPanel::AfterSubmission(Step step) {
  while (SubmitResults::Instance().isSubmitting()) co_await NextFrame();
  (this->*step)();
}

void EndPanel::ReturnApp() {
  stage->Leave();
  UpLoadBILog::LeaveReport("1");
  stage->ForgetPendingList();
  DispatchUIEvent(StopCalculateGameTime);
  if (const auto promotion = UpLoadActive::ins().HandBackPromotion()) {
    Log("促活返回APP参数添加 - 改版前大挑战");
    // Only the last record carries the promotion, and an empty list gets none.
    if (!resultCacheList.empty()) resultCacheList.back().Set("isPromotion", *promotion);
    Log("促活返回APP参数添加 - 完成信息{}", *promotion);
  }
  SetTimeScale(1);
  HandBack(WriteResults(resultCacheList), stage->endMask, "传给APP:  ");
}

void EndPanel::FestivalClose() {
  stage->Leave();
  DispatchUIEvent(StopCalculateGameTime);
  SetTimeScale(1);
  // A festival hands back this fixed record instead of the stored results.
  HandBack(R"([{"info":"Festival"}])", {}, "传给APP数据:  ");
}

}  // namespace tumbo
