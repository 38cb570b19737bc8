#include "games/drag/drag_small_game.h"

#include "core/texture_cache.h"
#include "engine/base/strings.h"
#include "engine/scene/random.h"
#include "ui/animated_stage.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr Vec2 kAnimationSize{530, 400};
constexpr float kRewardDelay = 1, kAfterReaction = 0.5f, kBeforeOpening = 1, kAfterIntro = 0.1f;
// The common controls speak their reminder this long after the first one is due.
constexpr float kReminderLead = 1;

constexpr float kLiftedScale = 1.3f, kLiftSeconds = 0.5f;
constexpr Vec2 kFingertip{100, 100};
constexpr float kBouncePixels = 200;
constexpr Vec2 kShake{30, 0};
constexpr int kShakeSwings = 6;

}  // namespace

SmallAgeDragGameItem::SmallAgeDragGameItem(SmallAgeDragGame& game, Node& card)
    : smallAgeDragGame(game), DragCardTrans(card) {}

void SmallAgeDragGameItem::OnCreate() {
  Draggable::OnCreate();
  collider->size = kFingertip;
  SettleHere();
}

void SmallAgeDragGameItem::OnDragBegin() {
  Lift(*smallAgeDragGame->SafeArea);
  pressedAt = node().worldPosition();
  tween::Kill(node());
  tween::Scale(node(), kLiftedScale, kLiftSeconds);
}

void SmallAgeDragGameItem::OnDrag(const PointerEvent& event) {
  DispatchUIEvent(CloseRemind);
  Follow(event);
  if (!smallAgeDragGame->isWrongOption(key) || glm::distance(node().worldPosition(), pressedAt) < kBouncePixels) return;

  // A toddler is spared the whole way with the wrong thing: it slips out of the hand.
  LogError("第一次做错了");
  isDrag = false;
  isFrist = false;
  tween::Kill(node());
  node().scale = Vec2(1);
  GoHome();
  smallAgeDragGame->CountMistake();
  StartRoutine(Shake());
}

void SmallAgeDragGameItem::OnDragEnd() {
  Node* target = TargetIn(*smallAgeDragGame->mainGroupTransform, kDropTargetTag);
  tween::Kill(node());
  tween::Scale(node(), 1, kLiftSeconds);
  GoHome();
  if (!target) return;

  audioManager.StopClipsWithoutBGM();
  if (smallAgeDragGame->rule() == DropRule::EachToItsCell) Log(" doCount==={}", ++doCount);
  if (smallAgeDragGame->TakeDrop(key, *target, std::exchange(isFrist, false))) {
    node().SetActive(false);
  } else if (smallAgeDragGame->rule() == DropRule::OneIsRight) {
    StartRoutine(Shake());
  }
}

Routine SmallAgeDragGameItem::Shake() {
  Image& image = *node().Get<Image>();
  image.hitTarget = false;
  co_await tween::PunchPosition(DragCardTrans, kShake, 1, kShakeSwings);
  image.hitTarget = true;
}

void SmallAgeDragGame::OnCreate() {
  GetMainInfo();
  BindUIEvent({StartVolumeOver, CutFirstRemind, AlreadyDrag_New});
}

void SmallAgeDragGame::OnStart() {
  subType = ParseInt(testDetail().subType).value_or(0);
  variant = SmallDragVariantOf(subType);
  // Outside the younger band no option is made, and the hand hint would point at the first one of none.
  if (testDetail().period != "1" || !CanBeSolved()) return RefuseQuestion();

  if (isRandom) Shuffle(testDetail().quesContents->choiceList);
  AdaptBySubType();
  for (int index = 0; index < std::ssize(content().choiceList); ++index) AddOption(index);
  if (isAnimated()) StartRoutine(Animate());
  StartRoutine(Open());
}

bool SmallAgeDragGame::CanBeSolved() const {
  const auto& options = content().choiceList;
  // A sub-type that the game does not have shows nothing to drag, asks its question and leaves the child the return
  // button; but without options the hand hint would point at the first one of none.
  if (rule() == DropRule::None) return !options.empty();
  // Options that no drop could ever make right would bounce for ever, and an empty board again has no option for the
  // hand to point at.
  if (rule() != DropRule::EachToItsCell) {
    return std::ranges::any_of(options, [this](const FileRecord& option) { return !isWrongOption(option.key); });
  }
  // Each right drop fills a cell and puts its piece away, and the question ends only once there have been as many right
  // drops as cells: no cell at all, a cell that no piece names, or fewer such pieces than cells would leave it waiting
  // for ever.
  const auto& cells = content().answerList;
  const auto hasOption = [&](const FileRecord& cell) { return GetRightImageObj(options, cell.key) != nullptr; };
  const auto fitsACell = [&](const FileRecord& option) { return GetRightImageObj(cells, option.key) != nullptr; };
  return !cells.empty() && std::ranges::all_of(cells, hasOption) &&
         std::ranges::count_if(options, fitsACell) >= std::ssize(cells);
}

Routine SmallAgeDragGame::Open() {
  co_await CourseShell::Instance().Open(SceneIndex::DragGame);
  // Later questions let their animation open first.
  if (levelProgress.CurrQuesIndex == 1 || !isAnimated() || content().type.empty()) PlayAudio();
}

Routine SmallAgeDragGame::Animate() {
  const auto assets = co_await GetABPack("drag", "资源加载错误002");
  if (!assets) co_return;
  for (const ClipRef& clip : assets->audioClips) Log("音频+{}", clip->name);
  action = AdaptSpine(mainCard.mainImg->node(), *assets, kAnimationSize).action;
  const auto& animations = action->data()->animations;
  hasOpening = !animations.empty() && Contains(animations.front().name, "start");

  // The opening follows the lesson's intro closely, whatever the curtain does.
  const float intro = CourseShell::Instance().alertPanel->audioTimeLen;
  const float firstQuestion = levelProgress.CurrQuesIndex == 1 ? kBeforeOpening : 0;
  co_await Seconds(firstQuestion + (intro > 0 ? intro + kAfterIntro : 0));
  if (hasOpening) {
    Log("播放第一个动画{}", animations.size());
    // A quick child's drop cuts the opening short, and then there is nothing left to ask.
    if (!co_await action->Play(0)) co_return;
    Log("播放第二个动画");
  }
  action->Loop(hasOpening ? 1 : 0);
  PlayAudio();
}

void SmallAgeDragGame::PlayAudio() {
  if (!std::exchange(asked, true)) DispatchUIEvent(GameStartPlayAudio);
}

void SmallAgeDragGame::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  CourseShell& shell = CourseShell::Instance();
  // Each start of the first-hint wait replaces the one before: the question audio that a replay plays ends in
  // another start, and two waits would each show the hand and set the reminder.
  if (eventCode == CutFirstRemind) {
    Log("计时切断==>{}秒后第一次提醒出现", data.seconds());
    RestartRoutine(WaitTime(data.seconds()), "WaitTime");
  } else if (eventCode == StartVolumeOver && data.As<bool>()) {
    Log("{}秒后第一次提醒出现", Defines::FirstShowTime());
    RestartRoutine(WaitTime(Defines::FirstShowTime()), "WaitTime");
  } else if (eventCode == AlreadyDrag_New && !shell.isAnswered()) {
    const bool missed = data.As<bool>();
    if (!missed && currentAnswer != std::ssize(content().answerList)) return;
    LogError("{}", missed ? "错了一次" : "全对");
    shell.RecordAnswer(!missed);
  }
}

Routine SmallAgeDragGame::WaitTime(float waitTime) {
  co_await Seconds(waitTime);
  if (solved) co_return;
  HandRemind();
  Log("{}1秒开始播放音频", audioDurationTime);
  DispatchUIEvent(UpdateRemindTime, audioDurationTime - kReminderLead);
}

void SmallAgeDragGame::HandRemind() {
  ChangeRemindTime();
  if (!main.UseHandRemidng) return;
  const std::vector<std::string> keys = Split(content().answer, ',');
  const Node* named = keys.front().empty() ? nullptr : choseGroupTrans->Find(keys.front());
  const Node& option = named ? *named : choseGroupTrans->child(0);
  const Node* target = mainGroupTransform.get();
  if (const Node* cells = mainCard.maskRect->Find("ImageGroup"); cells && keys.size() > 1) {
    Log("2拖2/4拖4");
    target = &cells->child(0);
  }
  Log("正确答案={}", option.name);
  DispatchUIEvent(UseAudioRemind, std::vector{target->worldPosition(), option.worldPosition()});
}

bool SmallAgeDragGame::isWrongOption(int key) const {
  return rule() == DropRule::OneIsRight && std::to_string(key) != content().answer;
}

void SmallAgeDragGame::CountMistake() {
  PlayVerdictSound(false, 1);
  DispatchUIEvent(AswerRightShowStar, false);
}

bool SmallAgeDragGame::TakeDrop(int key, Node& target, bool isFrist) {
  if (rule() == DropRule::EachToItsCell) return FillCell(key, target);
  if (rule() == DropRule::None) return false;
  const bool right = !isWrongOption(key);
  // A wrong option and then the right one: the service hears of both.
  if (isFrist) CourseShell::Instance().RecordEachAnswer(right);
  if (right) {
    StartRoutine(React(key));
  } else {
    CountMistake();
  }
  return right;
}

bool SmallAgeDragGame::FillCell(int key, Node& cell) {
  const bool right = cell.name == std::to_string(key);
  ++currentAnswer;
  DispatchUIEvent(AlreadyDrag_New, !right);
  Log("  smallAgeDragGame.currentAnswer==={}", currentAnswer);
  if (!right) {
    CountMistake();
    return false;
  }
  PlayVerdictSound(true, 1);
  cell.child(0).SetActive(true);
  if (++rightAnswerInt == std::ssize(content().answerList)) StartRoutine(Reward(kRewardDelay));
  return true;
}

Routine SmallAgeDragGame::React(int key) {
  asked = true;
  CourseShell::Instance().BlockTouches(true);
  PlayVerdictSound(true, 1);
  float delay = kRewardDelay;
  if (content().type == "0" && content().isAnswer == "1") {
    const bool byKey = rule() == DropRule::AnyWillDo;
    const FileRecord* outcome = byKey ? GetRightImageObj(content().answerList, key) : &content().answerTopic;
    if (outcome) ShowPicture(mainCard.mainImg, *outcome);
  } else if (content().type == "1") {
    const int index = ReactionIndex(rule(), key, hasOpening);
    const bool exists = action && index >= 0 && index < std::ssize(action->data()->animations);
    delay = (exists ? action->Play(index).duration() : 0) + kAfterReaction;
  }
  co_await Reward(delay);
}

Routine SmallAgeDragGame::Reward(float delay) {
  solved = true;
  co_await Seconds(delay);
  DispatchUIEvent(AswerRightShowStar, true);
}

}  // namespace tumbo
