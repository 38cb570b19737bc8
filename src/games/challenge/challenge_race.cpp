/*
 * Carries the race from a judged answer or an expired countdown to the end scene. answerCorrect
 * and answerWrong record the answer, play the ships and, when the question is over, advance
 * QuesNumindex; questionProgressAnim then plays at most one reward before NextOrFinish opens the
 * next question or ends the race. The ending runs through GameFinishEnd and Outcome, then either
 * gameEndSpine and submitStarNum or, for one festival kind, EndScene. While an answer plays,
 * istitleCount holds the countdown and RayCastMask is up; QuesInits and Reopen release both.
 */
#include "core/defines.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/challenge/challenge_game.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/challenge_submit.h"
#include "ui/first_positive.h"
#include "ui/hand_back.h"
#include "ui/pause_window.h"
#include "util/kiv_numbers.h"

namespace tumbo {

using namespace challenge;

namespace {

constexpr Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
constexpr float kCellGrow = 1.3f, kCellHalf = 0.3f;
constexpr float kStarDelay = 1, kTimeOutDelay = 1, kBeforeEndScene = 1;
// Indexes start at 0, so this is the tenth question.
constexpr int kLastStretch = 9;
// Star skeletons differ in how many animations they hold; below these counts the code falls back
// to the plain animation or plays none.
constexpr size_t kFewestForLast = 3, kFewestForWrongStar = 5;
// Two of the strip's three images of 1280 each. After a wrap the third image lies where the first
// did, so those two have to look alike for the jump to go unseen.
constexpr float kStripPeriod = 2560;
constexpr int kAllRight = 10;
constexpr float kBucketSeconds = 60;
constexpr int kBuckets = 5;
constexpr char kFestival[] = "2";
constexpr float kRibbonInset = 380, kRibbonHeight = 430;

size_t AnimationCount(const SkeletonView& view) { return view.data() ? view.data()->animations.size() : 0; }

void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (std::ranges::find(list, id) == list.end()) list.push_back(id);
}

// The result is "1" for right and "2" for wrong; a topic id that is no number is stored as 0.
model::Challengeresult AnswerEntry(const std::string& topicId, const char* result) {
  model::Challengeresult entry;
  entry.id = ParseInt(topicId).value_or(0);
  entry.result = result;
  return entry;
}

}  // namespace

void challengeGame::OnUpdate() {
  if (isgameload && main.quesContents->isRoll == "1") isbgmove = true;
  // istitleCount set means that the countdown is paused, not that it is running.
  if (isCountdownon != "1" || !isgameload || istitleCount) return;
  titleCount += DeltaTime();
  if (titleCount < 1) return;
  // Starts the next second from zero, so one frame takes off one second at most, however long it
  // lasted.
  titleCount = 0;
  --titltcounttime;
  if (titltcounttime <= 0) {
    LogError("题目倒计时结束");
    // CountdownEnd sets istitleCount, which keeps this method from counting below the end.
    StartRoutine(CountdownEnd(), "CountdownEnd");
  }
  titlecountText->text = std::to_string(titltcounttime);
}

void challengeGame::OnFixedUpdate() {
  if (!isbgmove) return;
  const std::string& direction = main.quesContents->rollDirection;
  // An empty setting means down, like "0"; "1" means up, and any other value leaves the strip
  // still.
  const bool down = direction.empty() || direction == "0";
  if (!down && direction != "1") return;
  // The speed is in screen units, the wrap in the strip's own.
  const float step = bgspeed * DeltaTime() * (down ? -1.f : 1.f);
  bgMove->SetWorldPosition(bgMove->worldPosition() + Vec2(0, step));
  if (down && bgMove->position.y <= -kStripPeriod) bgMove->position = {0, 0};
  // Moving up runs from -2560 to 0, so a strip that starts at 0 jumps to the far end on its first
  // step.
  if (!down && bgMove->position.y >= 0) bgMove->position = {0, -kStripPeriod};
}

// Treats running out of time as a wrong answer. It takes the same path as a wrong tap, with a
// fixed pause in place of the shake and no option to mark.
Routine challengeGame::CountdownEnd() {
  RayCastMask->SetActive(true);
  istitleCount = true;
  if (ModeOf(ischangeques) == Mode::EndsQuestion) {
    ProgressChange();
    Userprogres->color = kRed;
  }
  audioManager.PlayAudio(SoundEnum::AnswerWrong);
  starappear();
  if (AnimationCount(*Skeleton_starUser) >= kFewestForWrongStar) {
    Skeleton_starUser->Play(QuesNumindex >= kLastStretch ? "wronglast" : "wrong");
  }
  co_await Seconds(kTimeOutDelay);
  answerWrong();
}

void challengeGame::starappear() {
  const bool last = QuesNumindex >= kLastStretch;
  for (const Handle<SkeletonView>& star : {Skeleton_starJW, Skeleton_starUser}) {
    star->node().SetActive(true);
    star->Loop(last && AnimationCount(*star) >= kFewestForLast ? "idlelast" : "idle");
  }
  // A wrong mascot answer shows on its star at once, while a right one waits for answerJW. In
  // JWanswerList "0" is right.
  const bool mascotWrong = QuesNumindex < std::ssize(JWanswerList) && JWanswerList[QuesNumindex] != "0";
  if (mascotWrong && AnimationCount(*Skeleton_starJW) >= kFewestForWrongStar) {
    Skeleton_starJW->Play(last ? "wronglast" : "wrong");
  }
}

void challengeGame::ProgressChange() {
  // Both rows need a cell for this index. Without one nothing changes, and Userprogres still
  // points where it did before.
  if (QuesNumindex >= Userprogressbg->node().childCount() || QuesNumindex >= JWprogressbg->node().childCount()) return;
  Userprogres = Userprogressbg->node().child(QuesNumindex).Get<Image>();
  JWprogress = JWprogressbg->node().child(QuesNumindex).Get<Image>();
  const bool mascotRight = QuesNumindex < std::ssize(JWanswerList) && JWanswerList[QuesNumindex] == "0";
  // The mascot's cell gets its colour here; the child's is coloured by the caller, who knows how
  // the answer went.
  JWprogress->color = mascotRight ? kGreen : kRed;
  for (const Handle<Image>& cell : {Userprogres, JWprogress}) {
    tween::Scale(cell->node(), kCellGrow, kCellHalf).Ease(Ease::InOutQuad).Loops(2, Yoyo);
  }
}

Routine challengeGame::answerCorrect() {
  auto& firstTries = LoadFirstPositive::ins();
  firstTries.topicIdLearned(topicId);
  challengeresultList.push_back(AnswerEntry(topicId, "1"));
  // Started before QuesNumindex moves on, because answerJW looks up the mascot's answer by that
  // index.
  StartRoutine(answerJW());
  const QuesContent& settings = main.quesContents;
  if (!settings.trueAudio.localPath.empty()) audioManager.PlayAudio(std::string(settings.trueAudio.localPath));
  const Playback speedup = Skeleton_User->Play("speedup");
  // Reports count questions from one, so index 0 is sent as "1".
  main.upLoadBI.quesnums = std::to_string(QuesNumindex + 1);
  UpLoadBILog::BigChallengeFive_quescorrect_BI(main.upLoadBI.quesnums, topicId, true);
  StartRoutine(StarGet(Skeleton_starUser));
  // The ship's animation, the star and the mascot's answer run side by side; the question closes
  // when the ship's animation is over.
  co_await speedup;

  AddOnce(firstTries.Bigchallengetopicidlist, topicId);
  Skeleton_starUser->node().SetActive(false);
  Skeleton_User->Loop("flyidle");
  // Advanced before the lines below, which need the number of finished questions: after the fifth
  // of ten, the index is 5 and the completion rate 50.
  ++QuesNumindex;
  ++Questrueindex;
  ++Continuouscorrectindex;
  main.upLoadBI.completionrates = std::to_string(Percent(QuesNumindex, main.challengegameDetailsCount));
  // The last argument is "0" for right and "1" for wrong, unlike the result list, where right is
  // "1" and wrong is "2".
  UpLoadBILog::BigChallengeFive_firstpositiverate_BI(topicId, main.upLoadBI.isfinished, main.upLoadBI.islearned, "0");
  QuestionRecord(QuesNumindex);
  questionProgressAnim();
}

Routine challengeGame::StarGet(Handle<SkeletonView> star) {
  co_await Seconds(kStarDelay);
  const bool last = QuesNumindex >= kLastStretch && AnimationCount(*star) >= kFewestForLast;
  star->Play(last ? "getlast" : "get");
}

void challengeGame::answerWrong() {
  LoadFirstPositive::ins().topicIdLearned(topicId);
  StartRoutine(answerJW());
  const QuesContent& settings = main.quesContents;
  if (!settings.falseAudio.localPath.empty()) audioManager.PlayAudio(std::string(settings.falseAudio.localPath));
  const Mode mode = ModeOf(ischangeques);
  // Settled before answerWrongThen sets iswrongOnce, and passed on so that both agree. With
  // FirstWrongCounts, two wrong taps and then a right one leave one "2" entry and one "1" entry.
  const bool counted = mode == Mode::EndsQuestion || (mode == Mode::FirstWrongCounts && !iswrongOnce);
  if (counted) {
    challengeresultList.push_back(AnswerEntry(topicId, "2"));
    main.upLoadBI.quesnums = std::to_string(QuesNumindex + 1);
    UpLoadBILog::BigChallengeFive_quescorrect_BI(main.upLoadBI.quesnums, topicId, false);
  }
  StartRoutine(answerWrongThen(mode, counted), "answerWrong");
}

Routine challengeGame::answerWrongThen(Mode mode, bool counted) {
  co_await Skeleton_User->Play("wrong");
  // A wrong answer breaks the streak in every mode, even when it is not counted.
  Continuouscorrectindex = 0;
  Skeleton_User->Loop("flyidle");
  Skeleton_starUser->node().SetActive(false);
  auto& firstTries = LoadFirstPositive::ins();
  if (mode == Mode::EndsQuestion) {
    AddOnce(firstTries.Bigchallengetopicidlist, topicId);
    ++QuesNumindex;
    main.upLoadBI.completionrates = std::to_string(Percent(QuesNumindex, main.challengegameDetailsCount));
    UpLoadBILog::BigChallengeFive_firstpositiverate_BI(topicId, main.upLoadBI.isfinished, main.upLoadBI.islearned, "1");
    QuestionRecord(QuesNumindex);
    co_return questionProgressAnim();
  }
  if (mode == Mode::FirstWrongCounts) {
    if (counted) {
      Log("答错不切换模式,答错只统计一次");
      AddOnce(firstTries.Bigchallengetopicidlist, topicId);
      UpLoadBILog::BigChallengeFive_firstpositiverate_BI(topicId, main.upLoadBI.isfinished, main.upLoadBI.islearned,
                                                         "1");
      // The question stays open here, so QuesNumindex has not moved; adding one gives the same
      // number that the other mode reports after its increment.
      QuestionRecord(QuesNumindex + 1);
    }
    // There is no tapped option if time ran out before the first tap.
    if (optionSrc) {
      optionSrc->resultImg->node().SetActive(false);
      optionSrc->checkmarkImg->color = option_Color;
    }
    iswrongOnce = true;
    audioManager.PlayAudio(SoundEnum::bigchallenge_tryagain);
  }
  Reopen();
}

// Gives the same question another try with a full countdown. The options stay as they are, unlike
// in QuesInits, which builds them anew.
void challengeGame::Reopen() {
  if (QuesNumindex >= main.challengegameDetailsCount) return GameFinishEnd();
  istitleCount = false;
  isclickfeek = false;
  titltcounttime = main.quesContents->countDown;
  titlecountText->text = std::to_string(titltcounttime);
  RayCastMask->SetActive(false);
}

Routine challengeGame::answerJW() {
  // Read before the first wait, since QuesNumindex can move on while this routine sleeps.
  const bool right = QuesNumindex < std::ssize(JWanswerList) && JWanswerList[QuesNumindex] == "0";
  const Playback ship = Skeleton_JW->Play(right ? "speedup" : "wrong");
  co_await Seconds(kStarDelay);
  if (right) {
    const bool last = QuesNumindex >= kLastStretch && AnimationCount(*Skeleton_starJW) >= kFewestForLast;
    Skeleton_starJW->Play(last ? "getlast" : "get");
  }
  co_await ship;
  // A newer answer that replaced this one brings the ship back to its flight at its own end.
  if (!ship.Outcome()) co_return;
  Skeleton_starJW->node().SetActive(false);
  Skeleton_JW->Loop("flyidle");
}

void challengeGame::questionProgressAnim() {
  const QuesContent& settings = main.quesContents;
  if (!settings.connectList.isNull()) {
    // Streak rewards are looked at first and a match returns, so a progress reward due at the same
    // moment is not played. NextGame takes the race on after the reward, which is why NextOrFinish
    // is skipped here.
    for (const RaceReward& reward : streakRewards) {
      Log("连对奖励========{}", reward.trigger);
      if (reward.trigger == Continuouscorrectindex) return void(StartRoutine(PlayReward(reward), "Reward"));
    }
  }
  if (!settings.stepList.isNull()) {
    for (const RaceReward& reward : progressRewards) {
      Log("进度奖励========{}", reward.trigger);
      if (reward.trigger == QuesNumindex) return void(StartRoutine(PlayReward(reward), "Reward"));
    }
  }
  NextOrFinish();
}

// The reward is taken by value because the routine outlives the loop that started it.
Routine challengeGame::PlayReward(RaceReward reward) {
  transitionMask->SetActive(true);
  Playback animation;
  float animationLength = 0;
  if (reward.view) {
    reward.view->node().SetActive(true);
    animation = reward.view->Play(reward.animation);
    if (!reward.view->data()->animations.empty()) animationLength = reward.view->data()->animations.front().duration;
  }
  const float clip = co_await PlayTimed(reward.clip);
  Log("奖励音频时长{} 动画时长{}", clip, animationLength);
  // The longer of the two decides when the race goes on. A clip of 3 seconds over an animation of
  // 2 makes NextGame wait 3; otherwise the animation is awaited here and NextGame waits 0.
  if (clip > animationLength) {
    Log("音频播放完成后,跳转下一题");
    StartRoutine(NextGame(reward.view, clip));
    co_return;
  }
  Log("动画播放完成后,跳转下一题");
  co_await animation;
  StartRoutine(NextGame(reward.view, 0));
}

Routine challengeGame::NextGame(Handle<SkeletonView> feekanim, float durationtime) {
  co_await Seconds(durationtime);
  // A reward may consist of a sound alone, with no view to hide.
  if (feekanim) feekanim->node().SetActive(false);
  transitionMask->SetActive(false);
  NextOrFinish();
}

void challengeGame::NextOrFinish() { QuesNumindex < main.challengegameDetailsCount ? QuesInits() : GameFinishEnd(); }

void challengeGame::QuesInits() {
  Log("切换下一题");
  // Has to precede LoadGametemplate: InsOptions appends to option and reads it from index 0, so
  // leftover nodes would be given the new question's pictures.
  for (const Panel& panel : panels) panel.optionParent->DestroyChildren();
  option.clear();
  // A flag left over from the last question would end the wait for a picture before it has come.
  ischoicesprlist = {};
  audioManager.StopClipsWithoutBGM();
  StopRoutine("AudioOver");
  // Lets the first wrong answer of the new question count again.
  iswrongOnce = false;
  istitleCount = false;
  titltcounttime = main.quesContents->countDown;
  titlecountText->text = std::to_string(titltcounttime);
  LoadGametemplate();
  RayCastMask->SetActive(false);
  isclickfeek = false;
}

// Keeps the playing time as whole minutes, from "0" up to "5". After two and a half minutes it
// reads "2"; from five minutes on it stays at "5". GameFinishEnd reports whatever it holds by
// then.
Routine challengeGame::Answertimestat() {
  main.upLoadBI.questimes = "0";
  for (int bucket = 1; bucket <= kBuckets; ++bucket) {
    co_await Seconds(kBucketSeconds);
    main.upLoadBI.questimes = std::to_string(bucket);
    Log("答题时长========{}", main.upLoadBI.questimes);
  }
}

void challengeGame::QuestionRecord(int number) const {
  RaceRecord("", fmt::format("关卡{}", number), "", fmt::format("大挑战关卡{}CRM统计", number));
}

void challengeGame::RaceRecord(std::string elementPath, std::string element4, std::string desc,
                               std::string behaviour) const {
  // One moment serves as both start and end, in keeping with the duration of "0".
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  UpLoadCRM::CRMRequest({.CRMelementPath = std::move(elementPath),
                         .CRMelement3 = main.upLoadCRM.week,
                         .CRMelement4 = std::move(element4),
                         .CRMoperaName = "44",
                         .CRMblockName = "课程",
                         .CRMoperaElement = "大挑战",
                         .CRMoperaDesc = std::move(desc),
                         .CRMstartDate = now,
                         .CRMendDate = now,
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = std::move(behaviour)});
}

void challengeGame::GameFinishEnd() {
  Log("游戏结束=============");
  // Cleared before Outcome starts, which uses it to start the closing animation once.
  isgameEndSpine = false;
  main.challengeResPart = 0;
  audioManager.StopAllClips();
  gameArea->SetActive(false);
  bgmask->SetActive(true);
  UpLoadBILog::BigChallengeFive_quesprogress_BI(main.upLoadBI.quesnums);
  UpLoadBILog::BigChallengeFive_answertime_BI(main.upLoadBI.questimes);
  UpLoadBILog::BigChallengeFive_largeupgradechallengecompletion_BI(main.upLoadBI.completionrates);
  UpLoadBILog::BigChallengeFive_largeupgradechallengeaccuracy_BI(
      std::to_string(Percent(Questrueindex, main.challengegameDetailsCount)));
  StartRoutine(Outcome());
  if (Questrueindex == kAllRight) {
    const std::string key = main.webID + "bigChallengeAllRight", value = main.courseVersion + "_" + main.courseMonth;
    Prefs().SetString(key, value);
    Log("全对卡key{}", key);
    Log("全对卡value{}", value);
  }
}

Routine challengeGame::Outcome() {
  // The qualified name is needed because this method hides the enum of the same name. Before ::
  // the lookup ignores functions, so Outcome::Equal works further down.
  const challenge::Outcome outcome = Compare(Questrueindex, truenumJW);
  const OutcomeLook& look = LookOf(outcome);
  UpLoadBILog::BigChallengeFive_successfullyuser_BI(look.usage);
  RaceRecord(std::string(look.crmPath), "", "完成", "大挑战完成CRM统计");
  Skeleton_JW->Play(look.mascotShip);
  Skeleton_User->Play(look.childShip);
  const QuesContent& settings = main.quesContents;
  const bool festival = main.isFestival == kFestival;
  if (!festival && look.ribbon) {
    Node& ribbon = Skeleton_ribbon->node();
    // The ribbon hangs from the winner's edge. Anchor 1 gives (0.5 - 1) * 2 * 380 = -380, inwards
    // from the right; anchor 0 gives +380, inwards from the left.
    ribbon.anchorMin = ribbon.anchorMax = {look.ribbonAnchorX, 0.5f};
    // Over the winner's ship.
    ribbon.position = {(0.5f - look.ribbonAnchorX) * 2 * kRibbonInset, kRibbonHeight};
    Skeleton_fireworks->node().SetActive(true);
    ribbon.SetActive(true);
    Skeleton_fireworks->Play("animation");
    Skeleton_ribbon->Play(look.ribbonAnimation);
  }
  // This festival kind plays the victory sound whatever the result.
  const std::string& sound = festival || outcome == Outcome::ChildAhead ? settings.victoryAudio.localPath
                             : outcome == Outcome::Equal                ? settings.tieAudio.localPath
                                                                        : settings.failAudio.localPath;
  const float length = co_await PlayTimed(sound);
  if (festival) {
    StartRoutine(EndScene(length));
    co_return;
  }
  // Keeps a second run of this routine from starting the closing twice.
  if (isgameEndSpine) co_return;
  isgameEndSpine = true;
  StartRoutine(gameEndSpine(length, std::string(look.appear), std::string(look.idle)));
}

Routine challengeGame::gameEndSpine(float times, std::string appearName, std::string idleName) {
  co_await Seconds(times);
  // The back button took taps until now, and its dialog holds the game only once it has slid in: a child who tapped it
  // as the sound ended is answered first, so that a race that is left does not also report its finish.
  co_await Until([] {
    // No dialog at all counts as none shown, so the wait ends at once.
    const Handle<PauseWindow> asking = PauseWindow::Instance();
    return !asking || !asking->isShown();
  });
  // The outcome has been told; leaving now would only lose it.
  ReturnBtn->SetEnabled(false);
  returnButton->interactable = false;
  if (main.quesContents->gameEnd.localPath.empty() || !Skeleton_gameend->data()) {
    StartRoutine(submitStarNum());
    co_return;
  }
  Skeleton_gameend->node().SetActive(true);
  Skeleton_JW->node().SetActive(false);
  Skeleton_User->node().SetActive(false);
  co_await Skeleton_gameend->Play(appearName);
  // Not awaited: the idle animation plays on while the results are submitted.
  Skeleton_gameend->Play(idleName);
  StartRoutine(submitStarNum());
}

Routine challengeGame::submitStarNum() {
  // Seven right of ten is 70 percent, which gives three stars.
  main.starNums = Stars(Questrueindex, main.challengegameDetailsCount);
  Log("星星数量{}", main.starNums);
  challengeSubmit& submit = challengeSubmit::Instance();
  // Kind "3" submits nothing and kind "4" has its own calculation without a wait. The others hand
  // over the score first and then wait until the submit reports that it is done.
  if (main.isFestival != "3" && main.isFestival != "4") {
    main.isChallengeFinish = true;
    submit.questrueindex = Questrueindex;
    submit.challengeresultList = challengeresultList;
    submit.CalculateResults(challengeSubmit::kFinished);
    // The flag stays set for the end scene, which would otherwise wait for an answer that has come.
    co_await Until([&submit] { return submit.isCalculate; });
  } else if (main.isFestival == "4") {
    submit.CalculateResultsFestival();
  }
  co_await Seconds(kBeforeEndScene);
  LoadScene("EndScene");
}

Routine challengeGame::EndScene(float audio) {
  // Needs at least one record, since front() on an empty list is undefined. An "info" already
  // there is kept.
  if (!resultCacheList.front().contains("info")) resultCacheList.front()["info"] = "Festival";
  Log("游戏结束");
  co_await Seconds(audio);
  SetTimeScale(1);
  Json::Array list;
  for (const auto& record : resultCacheList) {
    Json entry = Json::Object{};
    for (const auto& [key, value] : record) entry.Set(key, value);
    list.push_back(std::move(entry));
  }
  myJsonToApp = Json(std::move(list)).Dump();
  HandBack(myJsonToApp, endMask, "传给APP新版大挑战:  ");
}

void challengeGame::StarGameFun() {
  returnButton->onClick.Connect(*this, [this] { OnReturn(); });
  speakerButton->onClick.Connect(*this, [this] { OnSpeaker(); });
}

// Gives the submit the score as it stands at this tap, before the leave dialog is asked for.
void challengeGame::OnReturn() {
  challengeSubmit& submit = challengeSubmit::Instance();
  submit.questrueindex = Questrueindex;
  submit.challengeresultList = challengeresultList;
  audioManager.PlayAudio(SoundEnum::bigchallenge_exit);
  DispatchUIEvent(UIEventCode::ReturnAppTip, false);
}

void challengeGame::OnSpeaker() {
  // The old narration is stopped before the new one starts; the other way round, this call would
  // cut off the replay.
  audioManager.StopClipsWithoutBGM();
  StopRoutine("AudioOver");
  Skeleton_sounds->PlayEmpty();
  PlayNarration();
}

}  // namespace tumbo
