/*
 * Runs the end screen that stands as a scene of its own, from the first star to the hand-back.
 * OnStart shows the stage, and SmallAndOldAgeEnd then paces the stars, the buttons and the
 * count-down, while JumpBlindbox runs beside it and may take the screen away first. The buttons
 * and the count-down report the choice and then restart the stage or end in ReturnApp, which holds
 * back until the submission is in. The rules read nextLesson's outlook at the moment of each
 * decision, so the same button can lead elsewhere once more replies have arrived.
 */
#include "ui/ending/end_scene.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "ui/alert_panel.h"
#include "ui/challenge_submit.h"
#include "ui/ending/end_panel.h"
#include "ui/ending/end_rules.h"
#include "ui/ending/flow_reports.h"
#include "ui/ending/submit_results.h"
#include "ui/first_positive.h"
#include "ui/hand_back.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

using enum UIEventCode;

// These are seconds. kBlindBoxDelay has to stay below kStarsDelay: the jump then leaves at 0.5,
// and SmallAndOldAgeEnd finds the stage leaving at 1 and stops before it asks for stars or plays a
// sound.
constexpr float kStarsDelay = 1, kChallengeCloseDelay = 1, kBlindBoxDelay = 0.5f;
// The host closes the module on the hand-back, so that is as long as it can wait for a challenge's result.
constexpr float kLongestWaitForChallenge = 5;
constexpr float kPhoneMascotScale = 1.25f, kMascotHeight = -30;
constexpr float kGroupShift = 100;
// From then on the youngest course's challenge is played in the older band.
constexpr int kLastYoungerChallengeMonth = 202501;

struct EndSounds {
  std::string_view gameType, name;
};

// Each has this many takes, as "sounds/ending/huanjie2_end0".
constexpr int kTakes = 3;
constexpr EndSounds kEndSounds[] = {{"1", "huanjie2_end"}, {"2", "huanjie3_end"}, {"3", "bigchallenge_end"}};

// Success has no art of its own here and would get the next-module sprites, but SceneFace does not
// return it.
const std::array<Sprite, 4>& FacesOf(NextFace face) {
  const auto& art = LoadResources::ins();
  if (face == NextFace::Course) return art.courseUnitList2309;
  return face == NextFace::NextUnit ? art.nextUnitList2309 : art.nextSpriteList2309;
}

// Under this key lies the date of the last draw, which limits the blind box to one a day for each
// combination of the three values.
std::string BlindBoxDateKey(const Main& main) { return main.webID + main.courseVersion + main.basicId + "date"; }

bool FestivalBarsBlindBox(const Main& main) { return IsOneOf(main.isFestival, "2", "3", "4"); }

}  // namespace

void RegisterEndScreens() {
  Get<Scenes>().Register("EndScene", EndScene::Build);
  Get<Registry>().AddTemplate("EndPanel", EndPanel::Build);
}

// OnCreate uses stage and nextLesson without a check, so the fields filled below have to be set
// before it runs.
void EndScene::Build(Builder scene) {
  const auto canvas = scene.Canvas("Canvas");
  Tools::CanvasAdapt(canvas);
  const auto root = canvas.Child("EndScene", kFill);
  // Ahead of the screen, so that it hears of a failure from the first moment.
  AlertPanel::Build(canvas);

  const auto stage = EndStage::Build(root);
  const Builder panel = stage->gameOverPanel->node();
  auto& screen = root.Add<EndScene>();
  screen.stage = stage;
  screen.Skeleton_settlement = panel.With<SkeletonView>("Skeleton_settlement", {.scale = DesignScale()});
  screen.Skeleton_settlement->node().SetSiblingIndex(stage->smallAgeTrans->siblingIndex());
  screen.nextLesson = NextLesson::Build(panel);
}

void EndScene::OnCreate() {
  GetMainInfo();
  BindUIEvent({JsonToApp, GetStarNum});
  // A placeholder, so that the list has an entry to carry `info` if the child leaves before
  // JsonToApp brings the submitted list.
  resultCacheList.push_back(Json::Object{});
  Arrange();

  stage->OnPress(stage->nextBtn, [this] { Next(); });
  stage->OnPress(nextLesson->nextImageBtn, [this] { NextFromCard(); });
  stage->OnPress(stage->restartBtn, [this] { Replay(); }, EndStage::CountDown::RunsOn);
  stage->OnPress(
      stage->returnBtn,
      [this] {
        // This has to be set before ReturnApp, because SceneExitInfo reads it to tell this button
        // from the other ways out.
        isreturnBtn = true;
        Zari3Over("1");
        ReturnApp();
      },
      EndStage::CountDown::RunsOn);
}

void EndScene::Arrange() {
  stage->ShowCourseBackground();
  // No reply is in yet, so the first face goes by gameType alone; StartCountDown later replaces it
  // with the one SceneFace picks.
  stage->ShowFace(FacesOf(main.gameType == "2" ? NextFace::NextUnit : NextFace::NextModule).back());
  stage->returnBtn->node().SetActive(IsOneOf(main.gameType, "1", "2"));
  stage->tumboImg->position.y = kMascotHeight;

  Node& group = *stage->smallAgeTrans;
  const bool isChallenge = main.gameType == "3";
  if (Tools::IsPhone()) {
    AnchorAt(*stage->tumboImg, Vec2(0.5f));
    stage->tumboImg->scale = Vec2(kPhoneMascotScale);
  } else if ((isSmallAge && isChallenge) || IsOneOf(main.isFestival, "3", "4", "5")) {
    group.position.y = Tools::valueAdapt(kGroupShift);
  }
  // This comes last because it overrides the position set above. The group stays hidden when
  // JumpBlindbox is about to leave, and is shown when a festival bars the blind box and the screen
  // remains.
  if (main.period == "2" && isChallenge && EarnedBlindBox()) {
    group.SetActive(FestivalBarsBlindBox(main));
    group.position.y = -kGroupShift * DesignScale();
  }
}

void EndScene::OnStart() {
  nextLesson->flowStar2();
  ReportFlowFinish(false);
  GameOverUIShow();
  if (main.gameType == "3" && main.quesContents->isShowAnimation == "1") StartRoutine(PlaySettlement());
}

// The mascot makes room before the download starts and comes back if the bundle or its skeleton
// cannot be had. After a success it stays hidden.
Routine EndScene::PlaySettlement() {
  stage->tumboImg->SetActive(false);
  const auto bundle = co_await HttpRequest::GetAssetBundle(Tools::ABSpinePath() + "action_settlement");
  const SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, "action_SkeletonData") : nullptr;
  if (!skeleton) co_return stage->tumboImg->SetActive(true);
  Skeleton_settlement->SetData(skeleton);
  Skeleton_settlement->Play("animation");
}

// JsonToApp replaces the whole list, placeholder included, so anything written into the old
// entries before it is gone.
void EndScene::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == JsonToApp) resultCacheList = stage->TakeSubmittedList();
  if (eventCode == GetStarNum) {
    SubmitRecord(data.As<int>());
    SubmitChallenge();
  }
}

void EndScene::GameOverUIShow() {
  if (main.isSpecialTheme == "4" && main.gameType == "1") LoadFirstPositive::ins().FlowCalculateResults();
  stage->Show();
  DispatchUIEvent(SubmitResult_2309);
  // A course lesson whose game ends here is rated and recorded as the end panel would do it: only the end panel
  // submits, so its record would be lost, and the host would be handed back a list without it.
  if (main.isSpecialTheme == "0" && !IsOpenFestival(main)) {
    DispatchUIEvent(SubmitResult);
    DispatchUIEvent(StarNumRes);
  }
  ReportPartFinished();
  StartRoutine(SmallAndOldAgeEnd());
}

// The flow stars are asked for before the stars are shown, which gives the reply that time to
// arrive before StartCountDown reads the outlook. The isLeaving check covers a blind box jump or a
// press of return during the first second.
Routine EndScene::SmallAndOldAgeEnd() {
  if (main.isFestival == "1") stage->returnBtn->node().SetActive(true);
  StartRoutine(JumpBlindbox());
  co_await Seconds(kStarsDelay);
  if (stage->isLeaving()) co_return;
  nextLesson->QueryFlowStars();

  PlayEndSound();
  // Only the course's character game ever shows no star at all.
  const bool mayShowNone = main.isSpecialTheme == "4" && main.curr_quesType == "24";
  Log("{}颗星", main.starNums);
  // A result of 0 is shown as one star unless mayShowNone holds. Only the display is raised;
  // main.starNums keeps its 0.
  co_await stage->ShowStars(mayShowNone ? main.starNums : std::max(main.starNums, 1));

  if (main.isSpecialTheme == "2") {
    // Nothing follows by itself, so there has to be a way out.
    stage->returnBtn->node().SetActive(true);
  } else if (main.gameType == "3") {
    co_await Seconds(kChallengeCloseDelay);
    JumpNoBlindbox();
  } else {
    stage->btns->SetActive(true);
    StartCountDown();
  }
}

// A theme other than "4", or a gameType missing from kEndSounds, gets the general game-over sound.
void EndScene::PlayEndSound() {
  const auto* sounds = std::ranges::find(kEndSounds, main.gameType, &EndSounds::gameType);
  if (main.isSpecialTheme != "4" || sounds == std::end(kEndSounds)) return audioManager.PlayAudio(SoundEnum::GameOver);
  audioManager.PlayAudio(PackagedClip(fmt::format("sounds/ending/{}{}", sounds->name, RandomInt(0, kTakes))));
}

// Promotion lessons get no buttons, so the count-down started at the end is what takes the child
// on.
void EndScene::JumpNoBlindbox() {
  const bool isPromotion = IsOneOf(main.isFestival, "3", "4");
  stage->btns->SetActive(!isPromotion);
  if (isPromotion && IsOneOf(main.bigChallenge, "", "0")) UpLoadActive::ins().JudgeActiveRequest(promotion::kChallenge);
  StartCountDown();
}

// The return button can be pressed while the stars are still coming in, and a count-down started
// after that would choose a second time. The face is fixed by the outlook of this moment, whereas
// NextByCountDown reads the outlook again when it fires.
void EndScene::StartCountDown() {
  if (stage->childHasChosen()) return;
  if (SlidesNextLessonCard(main, nextLesson->outlook())) nextLesson->SlideIn();
  stage->StartCountDown(FacesOf(SceneFace(main, nextLesson->outlook())), [this] { NextByCountDown(); });
}

bool EndScene::EarnedBlindBox() const {
  return EarnedDraw(main) && Prefs().GetString(BlindBoxDateKey(main)) != Tools::GetSystemDate();
}

// The conditions are tested after the delay, because the child may have left meanwhile. Leave
// comes before the scene load so that SmallAndOldAgeEnd stops. The date is stored only once the
// draw is certain, since from then on EarnedBlindBox is false for the rest of the day.
Routine EndScene::JumpBlindbox() {
  if (main.courseVersion == "4" && main.gameType == "3" && main.newedition == "0") co_await Seconds(kBlindBoxDelay);
  if (!EarnedBlindBox() || FestivalBarsBlindBox(main) || stage->isLeaving()) co_return;
  stage->Leave();
  stage->btns->SetActive(false);
  main.InSpecialThemeType = "18";
  main.JumpPath = 0;
  main.isSpecialTheme = "3";
  Prefs().SetString(BlindBoxDateKey(main), Tools::GetSystemDate());
  UpLoadBILog::BigChallengeFive_listclickblindbox_BI("1");
  LoadScene(kLoadingScene);
}

// The reports go out before the way is chosen, as each way leaves the screen. Zari3Over's number
// names the choice: "1" return, "2" replay, "3" or "5" this button, "4" or "6" the count-down, "7"
// the card. The higher of each pair means that the next lesson is known.
void EndScene::Next() {
  main.redoing = false;
  FlowClick();
  Flow2Over("2");
  Zari3Over(nextLesson->outlook().jumpIsCorrect ? "5" : "3");
  // A course lesson has no flow to chain into: what follows it is the host's to open.
  if (main.isSpecialTheme == "0") return ReturnApp();
  if (main.gameType == "1") return SetGameTogether2309();
  main.gameType == "2" ? GoOnFromTask() : ReturnApp();
}

void EndScene::NextFromCard() {
  main.redoing = false;
  FlowClick();
  Zari3Over("7");
  // Clearing the flag makes ChainsIntoChallenge false, so GoOnFromTask hands back to the host
  // instead of starting the challenge just played once more.
  if (main.gameType == "3") main.isHaveChallenage = "0";
  GoOnFromTask();
}

void EndScene::NextByCountDown() {
  FlowClick();
  Flow2Over("3");
  Zari3Over(nextLesson->outlook().jumpIsCorrect ? "6" : "4");
  if (main.isSpecialTheme == "0") return ReturnApp();
  if (main.gameType == "1") return SetGameTogether2309();
  main.gameType == "3" ? ReturnApp() : GoOnFromTask();
}

void EndScene::Replay() {
  Flow2Over("1");
  Zari3Over("2");
  stage->Replay({{"obtainStar", main.obtainStar}, {"TestToken", main.TestToken}}, "再玩一次2=======================");
}

void EndScene::GoOnFromTask() {
  ChainsIntoChallenge(main, nextLesson->outlook()) ? SetChallengeTogether2409() : ReturnApp();
}

// The kinds of third part come in pairs: "1" and "4" are played as a game, "2" and "5" open a
// picture book, "3" and "6" leave nothing to play here. Of the books, "2" takes bookID2 and "5"
// takes bookID. The book's fields in main are set before LoadPhase_3 is started.
void EndScene::SetGameTogether2309() {
  const std::string third = main.gameTogether2309;
  StartMessage changes = {{"gameType", "2"}, {"TestToken", main.TestToken}};
  if (IsOneOf(third, "1", "4")) {
    Log("第三环节非绘本");
    main.redoing = false;
    stage->Restart(changes);
  } else if (IsOneOf(third, "2", "5")) {
    changes["isSpecialTheme"] = main.isSpecialTheme = "2";
    changes["bookID"] = third == "2" ? main.bookID2 : main.bookID;
    main.curr_quesType = "19";
    main.InSpecialThemeType = "32";
    LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_3());
    Log("第三环节绘本");
    stage->Restart(changes);
  } else if (IsOneOf(third, "3", "6")) {
    Log("第三环节非游戏 ,退出");
    ReturnApp();
  } else {
    // A third part of no known kind changes nothing, and the module starts again with the message as it is.
    stage->Restart({{"TestToken", main.TestToken}});
  }
}

void EndScene::SetChallengeTogether2409() { ChainIntoChallenge(*stage); }

void ChainIntoChallenge(EndStage& stage) {
  Main& main = Main::Instance();
  main.redoing = false;
  main.InSpecialThemeType = "34";
  StartMessage changes = {{"isSpecialTheme", "4"}, {"gameType", "3"}, {"TestToken", main.TestToken}};
  // For course 4 in period "1", 202502 switches to period "2" and 202501 does not. An unreadable
  // month is an empty optional, which compares as less than a number, so the period is kept.
  if (ParseInt(main.courseMonth) > kLastYoungerChallengeMonth && main.courseVersion == "4" && main.period == "1") {
    changes["period"] = "2";
  }
  stage.Restart(changes, "连跳进入大挑战");
}

void EndScene::ReturnApp() {
  // The lesson's record goes back with the hand-back, so it has to be in.
  if (SubmitResults::Instance().isSubmitting()) {
    // Further presses during the wait find the routine running and do not start a second
    // hand-back.
    if (!waitingReturn.IsRunning()) waitingReturn = StartRoutine(ReturnWhenSubmitted());
    return;
  }
  stage->Leave();
  stage->ForgetPendingList();
  // The submitted list can be empty, and front and back need an entry. `info` goes into the first
  // entry and the promotion into the last; with a single entry both land in the same one.
  if (resultCacheList.empty()) resultCacheList.push_back(Json::Object{});
  Json& first = resultCacheList.front();
  first.Set("info", SceneExitInfo(main, nextLesson->outlook(), isreturnBtn));
  if (!first.Has("gameStartTime")) AddPlayTimes(first);
  AddPromotion(resultCacheList.back());
  StartRoutine(ToApp(WriteResults(resultCacheList)));
}

// Leaving at once keeps the star sequence and the blind box from going on during the wait.
// ReturnApp then starts from the top and passes its check, as the submission has ended.
Routine EndScene::ReturnWhenSubmitted() {
  stage->Leave();
  co_await Until([] { return !SubmitResults::Instance().isSubmitting(); });
  ReturnApp();
}

// The text is taken by value, so it outlives the wait, and an answer that arrives meanwhile does
// not change it. Only a theme "4" challenge waits, and not at all if its result is already there;
// after kLongestWaitForChallenge the hand-back goes ahead without it.
Routine EndScene::ToApp(std::string myJsonToApp) {
  SetTimeScale(1);
  const auto answered = [] { return challengeSubmit::Instance().isCalculate; };
  if (main.isSpecialTheme == "4" && main.gameType == "3" && !answered()) {
    co_await Until(answered, kLongestWaitForChallenge);
  }
  DispatchUIEvent(StopCalculateGameTime);
  HandBack(myJsonToApp, stage->endMask, "传给APP:  ");
}

}  // namespace tumbo
