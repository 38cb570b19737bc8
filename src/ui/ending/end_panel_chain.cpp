/*
 * Acts on the end panel's buttons: it replays the module, chains the next one or hands the results
 * back. Next splits by age band, and then gameType, bigChallenge and courseVersion settle the way.
 * A way on first lets Mark write `info` into the last entry of resultCacheList. It then either
 * restarts the stage with a few changed start fields or calls ReturnApp. On a restart the marked
 * list travels as main.resultCache, so Mark has to come before WriteResults.
 */
#include "assets/load_resources.h"
#include "engine/base/strings.h"
#include "reporting/up_load_bi_log.h"
#include "ui/ending/end_panel.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

constexpr char kPractice[] = "练一练", kTry[] = "试一试", kLearn[] = "学一学";
constexpr char kPracticeOnline[] = "练一练(线上)", kPracticeOffline[] = "练一练(线下)";
constexpr std::string_view kMarkedBefore = "大年龄有数据了,可能是重做,给更新一下";
constexpr std::string_view kReturnFailed = "返回报错=";

// The younger band's message carries the stars of both its modules, as "2+3".
bool HasTryStars(const Main& main) { return main.TwoStars.size() > 1; }

}  // namespace

void EndPanel::Replay() {
  UpLoadBILog::LeaveReport("1");
  std::string stars = main.obtainStar;
  if (!isSmallAge) return stage->Replay({{"obtainStar", stars}}, "再玩一次2=======================");
  // With obtainStar "2" and TwoStars[1] "3" the replay starts with "2+3". Without a second entry
  // the error is logged and the replay still goes ahead with "2".
  HasTryStars(main) ? void(stars += "+" + main.TwoStars[1]) : LogError("当前星星数{}", stars);
  stage->Replay({{"obtainStar", stars}}, "再玩一次1=======================");
}

void EndPanel::Return() {
  if (IsOpenFestival(main)) {
    Log("疫情活动结束回APP-2");
    FestivalClose();
  } else {
    Mark(PanelExit::Return, {.failure = kReturnFailed});
  }
  ReturnApp();
}

void EndPanel::Next() {
  if (!isSmallAge) return OldPratcticeSNext();
  main.redoing = false;
  audioManager.StopAllClips();
  if (main.gameType == "1") return SmallPracticeSNext();
  if (main.gameType == "2") SmallTrySNext();
}

// Course version 4 leaves here in one of two ways: into the challenge when bigChallenge is "0",
// otherwise back to the host. Other versions restart into the try module.
void EndPanel::SmallPracticeSNext() {
  if (main.bigChallenge == "0" && main.courseVersion == "4") return GoOnToChallenge();

  DispatchUIEvent(UIEventCode::ResetResult);
  levelProgress.CurrQuesIndex = 1;
  Mark(PanelExit::PracticeNext, {"小年龄GameType=1,点下一步有数据,可能是重做,给更新一下",
                                 "小年龄GameType=1,点下一步没有数据,添加一个", "小年龄练一练下一步报错="});
  main.upLoadBI.targetUnit = main.unitMark;
  if (main.courseVersion != "4") return GoOnToTry();
  ReportJump(kPracticeOnline, kPracticeOffline);
  ReturnApp();
}

void EndPanel::GoOnToTry() {
  UpLoadBILog::LeaveReport("1");
  ReportJump(kPractice, kTry);
  main.resultCache = WriteResults(resultCacheList);
  Log("小年龄第一关: \n{}", main.resultCache);
  StartMessage changes = {{"gameType", "2"}};
  if (HasTryStars(main)) {
    Log("练一练点下一步,试一试的星星数为={}", main.TwoStars[1]);
    changes["obtainStar"] = main.TwoStars[1];
  }
  stage->Restart(changes);
}

void EndPanel::SmallTrySNext() {
  Mark(PanelExit::TryNext,
       {.first = "小年龄GameType=2,点下一步没有数据,添加一个", .failure = "小年龄测一测下一步报错="});
  const int64_t unit = ParseInt(main.unitMark).value_or(0);
  // Unit "2" leads to "3", while "4" stays "4" because a month has no fifth unit. An unreadable
  // unit counts as 0 and gives "1".
  main.upLoadBI.targetUnit = main.unitMark == "4" ? main.unitMark : std::to_string(unit + 1);
  ReportJump(kTry, kLearn);
  ReturnApp();
}

// A bigChallenge other than "0", the empty one included, marks the record and hands back. With
// "0", gameType "1" goes on to the challenge, and gameType "2" is marked "finish" by PanelInfo.
void EndPanel::OldPratcticeSNext() {
  if (main.bigChallenge != "0") {
    main.redoing = false;
    Mark(PanelExit::OlderNext, {kMarkedBefore, "大年龄点下一步没有数据,添加一个", "大年龄下一步报错="});
    if (main.gameType != "2") {
      main.upLoadBI.targetUnit = main.unitMark;
      ReportJump(kPracticeOnline, kPracticeOffline);
    }
    ReturnApp();
  } else if (main.gameType == "1") {
    GoOnToChallenge();
  } else if (main.gameType == "2") {
    Mark(PanelExit::OlderNext, {.failure = kReturnFailed});
    ReturnApp();
  }
}

void EndPanel::GoOnToChallenge() {
  UpLoadBILog::LeaveReport("1");
  // This has to be asked before Mark, which writes `info`; afterwards a first pass could not be
  // told from a repeat.
  if (!resultCacheList.empty() && !resultCacheList.back().Has("info")) UpLoadBILog::AutonaticJumpBI();
  Mark(PanelExit::PracticeNext, {kMarkedBefore, "大年龄试一试跳大挑战", "大年龄下一步报错="});
  // A trial lesson has no challenge.
  if (main.isExp == "1") {
    ReportJump(kPracticeOnline, "");
    return ReturnApp();
  }

  StartMessage changes = {{"obtainStar", "0"}, {"gameType", "2"}};
  if (isSmallAge) {
    // The challenge is played as the older children play it, with their art.
    changes["period"] = main.period = "2";
    LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_1());
  }
  audioManager.StopAllClips();
  main.redoing = false;
  main.resultCache = WriteResults(resultCacheList);
  levelProgress.CurrQuesIndex = 1;
  stage->Restart(changes, "大挑战======================");
}

// An empty list is only logged, and the caller still carries on with its way out. The log line is
// chosen before MarkEntry changes the entry, and a line the caller left empty prints nothing.
void EndPanel::Mark(PanelExit exit, const MarkLog& log) {
  if (resultCacheList.empty()) return LogError("{}the module has left no record", log.failure);
  Json& entry = resultCacheList.back();
  if (const std::string_view line = entry.Has("info") ? log.again : log.first; !line.empty()) Log("{}", line);
  MarkEntry(entry, exit, main, ModuleRecord());
}

void EndPanel::ReportJump(std::string currentModule, std::string targetModule) {
  main.upLoadBI.currentModule = std::move(currentModule);
  main.upLoadBI.targetModule = std::move(targetModule);
  UpLoadBILog::AutoJumpModule();
}

}  // namespace tumbo
