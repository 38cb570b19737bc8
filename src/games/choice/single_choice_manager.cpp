/*
 * Opens a choice question and puts its layout under mainArea. OnCreate reads the question and
 * blocks touches, then OnStart runs LoadGameMould, which waits if it must, asks the subclass for a
 * layout and hands over to that layout's Init.
 */
#include "games/choice/single_choice_manager.h"

#include "engine/base/strings.h"
#include "games/choice/choice_layout.h"

namespace tumbo {
namespace {

constexpr int kDefaultSubType = 6;

}  // namespace

void ChoiceController::OnCreate() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
  if (NamesScene()) main.currentScene = scene;
  CourseShell::Instance().BlockTouches(true);
}

void ChoiceController::OnStart() {
  StartRoutine(LoadGameMould());
  DispatchUIEvent(UIEventCode::Game_startAni);
  if (levelProgress.CurrQuesIndex == 1) DispatchUIEvent(UIEventCode::StartPlayAudio, scene);
}

SoundEnum ChoiceController::IntroClip() const {
  if (main.gameType == "1") return SoundEnum::GiveItAtry;
  return isSmallAge ? SoundEnum::ChallengeSmall : SoundEnum::ChallengeBig;
}

Routine ChoiceController::LoadGameMould() {
  // On the first question of an ordinary theme the layout waits for as long as the intro clip
  // lasts.
  if (levelProgress.CurrQuesIndex == 1 && main.isSpecialTheme == "0") {
    co_await Seconds(audioManager.GetAudioPlayTime(IntroClip()));
  } else if (PlacesLater()) {
    co_await NextFrame();
  }
  const auto choice = ChooseLayout(ParseInt(testDetail().subType).value_or(kDefaultSubType));
  // Without a layout nobody would lift the curtain, which covers the return button too.
  if (!choice) co_return RefuseQuestion();

  auto& layout = *Instantiate(kLayoutTemplates + std::string(choice->templateName), *mainArea)->Get<ChoiceLayout>();
  layout.optionNum = choice->optionNum;
  co_await layout.Init();
}

bool SingleChoiceManager::NamesScene() const { return ParseInt(main.period).has_value(); }

std::optional<LayoutChoice> SingleChoiceManager::ChooseLayout(int subType) const {
  // An unreadable period gives the default subtype whatever the question says. The comparison with
  // 1 is then false, as an empty optional equals no number.
  const auto age = ParseInt(main.period);
  return SingleChoiceLayout(age ? subType : kDefaultSubType, age == 1);
}

}  // namespace tumbo
