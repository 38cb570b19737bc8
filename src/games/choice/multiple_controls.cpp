/*
 * Turns the MultipleOptionSelected events of the tiles into a verdict. For younger children the
 * right keys that are on gather in a set, and the question ends when it is as large as the answer.
 * For older ones the selected keys are compared with the answer, on confirmation or once there are
 * enough of them.
 */
#include "games/choice/multiple_controls.h"

#include "games/choice/multiple_rules.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kVerdictSeconds = 1.5f;

}  // namespace

void SmallMultipleControl::OnCreate() {
  GetMainInfo();
  BindUIEvent({MultipleOptionSelected});
}

void SmallMultipleControl::ExecuteUIEvent(UIEventCode, const EventData& data) {
  const auto& tile = data.As<OptionSelectModel>();
  tile.BeSelected ? TileWentOn(tile) : TileWentOff(tile);
}

void SmallMultipleControl::TileWentOn(const OptionSelectModel& tile) {
  lastGo = tile.option;
  if (tile.AnswerRight) alreadySelectDic.insert(tile.Key);
  if (alreadySelectDic.size() != answerList.size()) return;

  auto& shell = CourseShell::Instance();
  shell.BlockTouches(true);
  DispatchUIEvent(AswerRightShowStar, true);
  prompter->Hush(true);
  Log("回答正确");
  shell.RecordAnswer(true);
}

// A wrong tile ends up here too, as it reports itself unselected after its shake, and counts as a
// slip. With 2 and then 5 on, taking back 5 is forgiven, but taking back 2 is not.
void SmallMultipleControl::TileWentOff(const OptionSelectModel& tile) {
  alreadySelectDic.erase(tile.Key);
  // Toddlers tap twice, so taking back the last right tile is no mistake.
  if (tile.option == lastGo) return;
  Log("选错了");
  auto& shell = CourseShell::Instance();
  if (!shell.isAnswered()) Log("提交做错了");
  shell.RecordAnswer(false);
}

void OldMultipleControl::OnCreate() {
  GetMainInfo();
  BindUIEvent({MultipleOptionSelected});
  if (confirmBtn) confirmBtn->onClick.Connect(*this, [this] { GameOver(); });
}

void OldMultipleControl::ExecuteUIEvent(UIEventCode, const EventData& data) {
  const auto& tile = data.As<OptionSelectModel>();
  // Removing the key first keeps it from being counted twice if a tile reports itself on again.
  std::erase(alreadySelectList, tile.Key);
  if (tile.BeSelected) alreadySelectList.push_back(tile.Key);

  if (confirmBtn) {
    confirmBtn->SetReady(std::ssize(alreadySelectList) >= kFewestToConfirm);
  } else if (alreadySelectList.size() == answerList.size()) {
    GameOver();
  }
}

void OldMultipleControl::GameOver() {
  if (answerTime++ == 0) PlayVerdictSound(CalculateResult());
  DispatchUIEvent(MultipleJudgeResult, answerList);
  After(kVerdictSeconds, [] { CourseShell::Instance().Advance(); });
}

bool OldMultipleControl::CalculateResult() {
  const bool right = SameKeys(alreadySelectList, answerList);
  CourseShell::Instance().RecordAnswer(right);
  return right;
}

}  // namespace tumbo
