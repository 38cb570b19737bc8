#include "games/choice/choice_layout.h"

#include <ranges>

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "games/choice/quiz_sound.h"
#include "games/choice/single_option.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kSlideSeconds = 1, kFrameSeconds = 0.5f;
constexpr float kVerdictSeconds = 1;

}  // namespace

void ChoiceLayout::OnCreate() {
  GetMainInfo();
  const bool guardsVolumeButton = !style.younger && style.arrangement != Arrangement::Row;
  BindUIEvent(guardsVolumeButton ? std::vector{OptionSelected, SoundOver, StartVolumeOver}
                                 : std::vector{OptionSelected});
  firstPlay = !style.younger && !Prefs().Has(isSoundQues() ? Defines::AudioGame : Defines::SingleGame);
  if (mainPicture) mainPicture->onAnimationReady.Connect(*this, [this] { OnAnimationReady(); });
  Place();
}

bool ChoiceLayout::CanBeAnswered() const {
  const QuesContent& question = testDetail().quesContents;
  // Without options the question could never end.
  if (question.choiceList.empty()) return false;
  // When no option is the answer every pick is wrong, and a child who may try until right could never finish.
  const auto answer = ParseInt(question.answer);
  const auto isAnswer = [&](const FileRecord& choice) { return answer == choice.key; };
  return !givesRetries() || std::ranges::any_of(question.choiceList | std::views::take(optionNum), isAnswer);
}

void ChoiceLayout::OnStart() {
  // Refused before anything starts, so that nothing goes on behind the dialog.
  if (!CanBeAnswered()) return RefuseQuestion();
  if (isAnimated() && !style.younger) audioManager.StopClipsWithoutBGM();
  StartRoutine(style.younger ? EnterForYounger() : EnterForOlder());
}

void ChoiceLayout::Place() {
  node().anchorMin = node().anchorMax = Tools::IsPhone() ? style.placement.phoneAnchor : style.placement.padAnchor;
  // The layout's own rectangle rises from its anchor, and what it holds stands round its middle.
  node().size = {0, 2 * style.raise};
  node().pivot = {0.5f, 0};
  node().scale = Vec2(Tools::BoardScale(style.placement.padScale));
}

Routine ChoiceLayout::Init() {
  if (!CanBeAnswered()) co_return;
  if (isSoundQues()) {
    BuildQuizSound(mainPicture->node(), shell.volumeBtn->Get<Graphic>());
  } else {
    const bool hasSounds = style.readsOutUpTo > 0;
    prompter = node().Add<OptionPrompter>(OptionPrompter::Style{.younger = style.younger,
                                                                .loadsSounds = hasSounds,
                                                                .readsOut = optionNum <= style.readsOutUpTo,
                                                                .remindsOnReplay = hasSounds},
                                          optionParent);
  }
  co_await Loaded(LoadResources::ins().rightstar);

  if (style.younger) {
    // The grids do not wait for the curtain, and the columns only keep quiet behind it.
    if (levelProgress.CurrQuesIndex != 1 || style.arrangement == Arrangement::Grid) Ask();
    if (style.arrangement == Arrangement::Column) OpenForPicks();
  }
  if (reportsUsage()) UpLoadBILog::OldSingleChoiceSub3To1Enter();
  CreateOptions();
}

void ChoiceLayout::CreateOptions() {
  auto& choiceList = testDetail().quesContents->choiceList;
  if (mainPicture && !style.younger) Shuffle(choiceList);

  // As many options as the list holds, when it holds fewer than the layout's count: each option reads its own
  // entry of the list, and one past its end would read nothing there.
  const int count = std::min(optionNum, static_cast<int>(choiceList.size()));
  const Vec2 sizeDelta = style.OptionSize(optionNum);
  for (int index = 0; index < count; ++index) {
    Node& node = *Instantiate(kOptionTemplate, *optionParent);
    node.size = sizeDelta;
    node.Get<SingleOption>()->raycast = shell.raycast;
    node.Get<SingleOption>()->Init(index);
  }
  optionParent->size = style.ContainerSize(sizeDelta, count);
  CloseLayout();
}

// An option that is picked comes to the front, which an arranger would take for a new order.
void ChoiceLayout::CloseLayout() {
  Layout& arranger = *optionParent->Get<Layout>();
  arranger.Arrange();
  arranger.SetEnabled(false);
}

Routine ChoiceLayout::EnterForYounger() {
  if (levelProgress.CurrQuesIndex != 1) co_return;
  co_await Until([this] { return shell.alertPanel->introIsOver(); });
  co_await shell.alertPanel->BoardMoveUp();
  shell.alertPanel->alertMask->node().SetActive(false);
  if (style.arrangement != Arrangement::Grid) Ask();
}

Routine ChoiceLayout::EnterForOlder() {
  if (!main.bigAgeAniStop) {
    optionParent->position = style.options.start;
    if (mainPicture) mainPicture->node().scale = {0, 0};
  }
  if (levelProgress.CurrQuesIndex == 1) co_await Until([this] { return shell.alertPanel->introIsOver(); });
  co_await MoveToScene();

  OpenForPicks();
  if (firstPlay) co_await shell.PlayTutorial(isSoundQues() ? "Audio" : "Single");
  if (firstPlay || !isAnimated()) Ask();
}

Routine ChoiceLayout::MoveToScene() {
  const TweenSequence lift = shell.alertPanel->BoardMoveUp();
  lift.Call([curtain = shell.alertPanel->alertMask] { curtain->node().SetActive(false); });
  if (!main.bigAgeAniStop) {
    const Tween slide = tween::Move(optionParent, style.options.rest, kSlideSeconds);
    style.options.waitsForCurtain ? lift.Append(slide) : lift.Insert(0, slide);
    if (mainPicture) lift.Insert(0, tween::Scale(mainPicture->node(), 1, kFrameSeconds));
  }
  co_await lift;
}

void ChoiceLayout::OnAnimationReady() {
  if (style.younger) audioManager.StopClipsWithoutBGM();
  firstPlay ? OpenForPicks() : Ask();
}

// A question already judged stays closed and silent, however late its animation starts or its curtain lifts: the
// options would take taps again after the right one, whose star flight would move the lesson on a second time and
// skip a question, and the question would be asked again over its praise.
void ChoiceLayout::OpenForPicks() {
  if (!gameEnd && !main.isSingleclickfeek) shell.BlockTouches(false);
}

void ChoiceLayout::Ask() {
  asked = true;
  OpenForPicks();
  if (!gameEnd) DispatchUIEvent(GameStartPlayAudio);
}

void ChoiceLayout::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == OptionSelected) {
    OnPick(data.As<bool>());
  } else if (eventCode == SoundOver || !data.As<bool>()) {
    shell.volumeBtn->Get<Graphic>()->hitTarget = eventCode == SoundOver;
  }
}

void ChoiceLayout::OnPick(bool right) {
  shell.BlockTouches(true);
  if (gameEnd) return;
  gameEnd = right || !givesRetries();

  if (!givesRetries()) DispatchUIEvent(CloseOldAgeRemind);
  shell.RecordAnswer(right);
  // Only a right pick ends the read-out; an older child's wrong one only silences the sound that is playing.
  if (prompter) prompter->Hush(right);
  if (givesRetries()) {
    DispatchUIEvent(AswerRightShowStar, right);
  } else {
    StartRoutine(MoveBack());
  }
}

Routine ChoiceLayout::MoveBack() {
  if (reportsUsage()) UpLoadBILog::OldSingleChoiceSub3To1Exit();
  co_await Seconds(kVerdictSeconds);
  if (!main.bigAgeAniStop && !style.younger) {
    DispatchUIEvent(CurrentGameEndAni);
    if (mainPicture) tween::Scale(mainPicture->node(), 0, kFrameSeconds);
    co_await tween::Move(optionParent, style.options.exit, kSlideSeconds);
  }
  shell.Advance();
}

}  // namespace tumbo
