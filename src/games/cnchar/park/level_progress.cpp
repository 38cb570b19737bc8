// The level list's progress display: the bar of the month's characters with its four boxes, the lion that runs to
// the next box, the rolling counter after a word game, and the medal at the end.
#include <cmath>

#include "core/http_request.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/tween/tween.h"
#include "games/cnchar/park/select_level.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {
namespace {

// The bar is 1900 wide and centred, so its left end lies at -950 and the lion starts 70 before it.
constexpr Vec2 kLionStart{-1020, -45};
constexpr float kLionY = -45, kLionRun = 1.5f, kBoxPause = 0.2f;
constexpr float kRollWait = 0.1f, kRoll = 0.5f, kRollUp = 100, kRollFrom = -130;
// The flight starts 442 above the bar, the height at which the scene puts the counter panel; the
// two must stay equal.
constexpr float kFlightStart = 442, kFlight = 1.5f, kAboveLion = 55;
constexpr float kBarStep = 0.05f;

}  // namespace

// Returns false when no month is shown or its record has fewer than four stages; stages past the
// fourth are ignored. The thresholds are filled first because the bar's maximum, the box places
// and the lion's place are all worked out from them.
bool ChineseCharacterSelectLevelManager::ProgressSetUp() {
  const auto* record = ShownMonth();
  if (!record) return false;
  stagenumParent->SetActive(true);
  const auto& stages = record->guideStageNum;
  if (stages.size() < thresholds.size()) {
    QuitWithError("网络数据异常089");
    return false;
  }
  for (size_t n = 0; n < thresholds.size(); ++n) {
    thresholds[n] = stages[n].stageNum;
    stagenum[n]->text = std::to_string(thresholds[n]);
  }
  slider->max = static_cast<float>(thresholds.back());
  treasureboxPos();
  if (record->scheduleUnlock == "0") stagenumParent->SetActive(false);

  slider->SetValue(0);
  currentfinishWords = currentfinishWordsInto = 0;
  Skeleton_lion->node().position = kLionStart;
  Skeleton_lion->node().SetActive(true);

  const std::string& month = levelProgress.ChineseCharacter_CurrMonth;
  const bool listed = std::ranges::find(levelProgress.CurrMonthList, month) != levelProgress.CurrMonthList.end();
  if (listed && !record->wordMon.monthInfo.empty() && record->levelMonth == month) {
    currentfinishWords = static_cast<float>(record->wordMon.finishedWordCount);
    // The stored count defaults to the current one, so with nothing stored there is nothing to
    // roll. The full count is saved before the cap at the last threshold: with 38 stored, 45 now
    // and a last threshold of 40, 45 is saved and the counter rolls from 38 to 40.
    const std::string key = commonKey + "currentfinishWordsInto";
    // A count is never below zero: a stored one that is, or that is no number, is read as none, rather than rolling
    // the counter through a million characters under the touch mask.
    const float stored = Prefs().GetFloat(key, currentfinishWords);
    currentfinishWordsInto = std::isfinite(stored) && stored >= 0 ? stored : currentfinishWords;
    Prefs().SetFloat(key, currentfinishWords);
    // A count that went down is shown as it is, with nothing to roll.
    currentfinishWordsInto = std::min(currentfinishWordsInto, currentfinishWords);
    slider->SetValue(currentfinishWordsInto);
    currentfinishWords = std::min(currentfinishWords, static_cast<float>(thresholds.back()));
    if (currentfinishWords > currentfinishWordsInto) {
      // The flag is used up here, so the roll plays once each time it is raised. Meanwhile
      // currentfinishWordsInto keeps the old count, from which progressAnimState places the lion
      // and openbox tells that there is progress to show.
      if (levelProgress.chinesefinshgameAnim) {
        levelProgress.chinesefinshgameAnim = false;
        rayCastMask->SetActive(true);
        currentword = currentfinishWords - currentfinishWordsInto;
        encourageMask->SetActive(true);
        learnedwordimg->node().SetActive(true);
        wordnum = 0;
        numtxt->text = std::to_string(wordnum);
        numtxt2->text = std::to_string(wordnum + 1);
        StartRoutine(learnWordTxt(), "learnWordTxt");
        PlayMonthSound("Sounds/", "numscroll.mp3");
      } else {
        // With no roll the old count catches up at once, so the lion is placed by the new count
        // and openbox ends immediately.
        currentfinishWordsInto = currentfinishWords;
        slider->SetValue(currentfinishWordsInto);
      }
    }
  }
  progressAnimState();
  return true;
}

void ChineseCharacterSelectLevelManager::treasureboxPos() {
  const float width = slider->node().rect().size.x;
  for (int n = 1; n <= 4; ++n) {
    const float x = park::BoxX(width, thresholds, n);
    treasurebox[n - 1]->node().position.x = x;
    stagenum[n - 1]->node().position.x = x;
  }
}

// Boxes reached by the old count loop their get animation, the lion stands at the last of them,
// and openbox starts for the next. With all four reached there is no next box.
void ChineseCharacterSelectLevelManager::progressAnimState() {
  const int reached = park::BoxesReached(currentfinishWordsInto, thresholds);
  for (int n = 1; n <= reached; ++n) treasurebox[n - 1]->Loop(fmt::format("get{}", n));
  Node& lion = Skeleton_lion->node();
  if (reached == 0) {
    lion.position = kLionStart;
  } else {
    lion.position = {stagenum[reached - 1]->node().position.x, kLionY};
  }
  if (reached == 4) {
    lion.SetActive(false);
  } else {
    StartRoutine(openbox(reached + 1), "openbox");
  }
  for (const auto& box : treasurebox) box->node().SetActive(true);
}

// Two texts make the roll: numtxt slides up and out while numtxt2 slides into the middle, then
// numtxt takes over the number and numtxt2 drops below with the next one. For two new characters
// the loop runs twice, about 0.6 seconds a turn, and leaves numtxt at 2.
Routine ChineseCharacterSelectLevelManager::learnWordTxt() {
  while (true) {
    co_await Seconds(kRollWait);
    Node &shown = numtxt->node(), &next = numtxt2->node();
    tween::MoveY(shown, kRollUp, kRoll).OnComplete(*this, [this] { numtxt->node().position.y = 0; });
    co_await tween::MoveY(next, 0, kRoll);
    numtxt->text = numtxt2->text;
    ++wordnum;
    numtxt2->text = std::to_string(wordnum + 1);
    next.position = {shown.position.x, kRollFrom};
    if (currentword <= static_cast<float>(wordnum)) break;
  }
  wordnum = 0;
  Node& number = numtxt->node();
  // The number leaves the panel before the panel is hidden, or it would vanish with it; outside,
  // the panel's mask no longer cuts it off in flight either.
  number.SetParent(slider->node(), Keep::World);
  encourageMask->SetActive(false);
  learnedwordimg->node().SetActive(false);
  number.position.y = kFlightStart;
  const Vec2 lion = slider->node().ToLocal(Skeleton_lion->node().worldPosition());
  co_await tween::MoveLocal(number, lion + Vec2(0, kAboveLion), kFlight);
  animPath(fmt::format("Sounds/progressmove/progressmove{}.mp3", RandomInt(0, 2)));
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(materialpath, {*this, [this](const ClipRef& clip) {
                                          if (clip)
                                            StartRoutine(progressmoveSound(LengthOf(clip)), "progressmoveSound");
                                        }});
  issliderrun = true;
  // Back in the hidden panel, the number disappears after its flight and is in place for another
  // roll.
  number.SetParent(learnedwordimg->node());
  number.position = {0, 0};
  co_await Skeleton_lion->Play("zhaoshou");
  Skeleton_lion->Reinitialize();
  Skeleton_lion->Loop("idle");
}

// Raises one of the two flags openbox waits for, once the clip has had its full length.
Routine ChineseCharacterSelectLevelManager::progressmoveSound(float seconds) {
  co_await Seconds(seconds);
  isprogressmovesound = true;
}

// Fills the bar by about one character a second: time is gathered until it comes to 0.05 or more,
// then added to the value, capped at the target. At the target issliderrunend tells openbox that
// the bar is done.
void ChineseCharacterSelectLevelManager::OnUpdate() {
  if (!issliderrun) return;
  if (slider->value() < currentfinishWords) {
    valuetime += Get<Clock>().delta();
    if (valuetime >= kBarStep) {
      slider->SetValue(std::min(slider->value() + valuetime, currentfinishWords));
      valuetime = 0;
    }
    return;
  }
  rayCastMask->SetActive(false);
  issliderrun = false;
  issliderrunend = true;
}

// Boxes count from 1, the arrays from 0. There is no run when the count is unchanged or falls
// short of this box's threshold.
Routine ChineseCharacterSelectLevelManager::openbox(int box) {
  Handle<Text> label = stagenum[box - 1];
  if (currentfinishWordsInto == currentfinishWords || currentfinishWords < static_cast<float>(thresholds[box - 1])) {
    rayCastMask->SetActive(false);
    co_return;
  }
  co_await Until([this] { return issliderrunend && isprogressmovesound; });
  rayCastMask->SetActive(true);
  issliderrunend = isprogressmovesound = false;
  co_await Seconds(kBoxPause);
  Skeleton_lion->Loop("run");
  UpLoadBILog::ChineseCharacterNew_finishnodes(levelProgress.ChineseCharacter_CurrMonth, std::to_string(box));
  PlayMonthSound("Sounds/", "lionrun.mp3");
  co_await tween::MoveX(Skeleton_lion->node(), label->node().position.x, kLionRun).Ease(Ease::Linear);
  SkeletonView& chest = *treasurebox[box - 1];
  // At the fourth box medalsetAnim takes over, and it lifts the touch mask after the medal instead
  // of this routine.
  if (box == 4) {
    Skeleton_lion->node().SetActive(false);
    chest.Play("get4");
    co_await medalsetAnim();
    co_return;
  }
  chest.Play(fmt::format("open{}", box));
  PlayMonthSound("Sounds/", "getboxkey.mp3");
  co_await Skeleton_lion->Play(fmt::format("get{}", box));
  rayCastMask->SetActive(false);
  chest.Reinitialize();
  chest.Play(fmt::format("get{}", box));
  Skeleton_lion->Reinitialize();
  Skeleton_lion->Loop("idle");
}

Routine ChineseCharacterSelectLevelManager::medalsetAnim() {
  PlayMonthSound("Sounds/getmedal/", fmt::format("getmedal{}.mp3", RandomInt(0, 2)));
  Skeleton_medal->node().SetActive(true);
  co_await Skeleton_medal->Play("appear1");
  co_await Skeleton_medal->Play("idle1");
  rayCastMask->SetActive(false);
  encourageMask->SetActive(false);
  Skeleton_medal->node().SetActive(false);
  Skeleton_lion->node().SetActive(false);
}

}  // namespace tumbo
