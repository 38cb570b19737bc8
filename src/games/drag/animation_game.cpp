/*
 * Runs a full-screen animation from loading to reward, leaving the interaction itself to the
 * derived class. Run starts the next level's load, shows a loading figure while its own bundle is
 * fetched, then builds the stage and waits for the intro. Only then does Play get the figure and
 * the clips. When Play gives true, SpineIsOver records a right answer and moves on; when it gives
 * false, nothing is recorded and the screen stays.
 */
#include "games/drag/animation_game.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "ui/course_scene.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

// The animations are drawn to fill this much height on a phone, and this much width on a pad.
constexpr float kStageHeight = 800, kStageWidth = 1500;

}  // namespace

void AnimationGame::Build(Builder board) {
  bgImg = board.Image("BG", kFill, {.color = palette::kCream});
  const auto area = board.Child("SafeArea", kFill);
  safeArea = area;
  hollowedBg = area.Image("Hollowed_BG", {}, {.hitTarget = true});
  loading = board.With<SkeletonView>("Loading");
}

Routine AnimationGame::Run() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
  main.currentScene = kind.scene;
  Log("{}+{}", testDetail().fieldValue, std::string_view(testDetail().fieldName));
  CourseShell::Instance().volumeBtn->SetActive(false);
  FitFrame();
  const RoutineHandle waiting = StartRoutine(ShowLoading());
  if (levelProgress.CurrQuesIndex == 1) DispatchUIEvent(UIEventCode::StartPlayAudio, kind.scene);

  const auto assets = co_await GetABPack(kind.bundle, kind.loadError);
  if (!assets) co_return;
  // Stopped before the node is destroyed, since ShowLoading may still be waiting for its data and
  // would go on to use the loading view.
  waiting.Stop();
  loading->node().Destroy();
  bgImg->color = kBlack;
  const AnimatedStage stage = Init(*assets);
  co_await CourseShell::Instance().WaitForIntro();
  if (co_await Play(*stage.action, assets->audioClips)) SpineIsOver();
}

void AnimationGame::FitFrame() {
  using namespace Tools;
  const auto& art = LoadResources::ins();
  Node& frame = hollowedBg->node();
  frame.size = IsPhone() ? Vec2{PhoneScreenWidth_Reference, PhoneScreenHeight_Reference}
                         : Vec2{PadScreenWidth_Reference, PadScreenHeight_Reference};
  frame.scale = Vec2(IsPhone() ? ScaleRatioWidthH() : ScreenWidth() / PadScreenWidth_Reference);
  hollowedBg->color = kBlack;
  hollowedBg->hitsByShape = true;
  ShowWhenLoaded(hollowedBg, IsPhone() ? art.bg_phone : art.bg_ipad);
}

Routine AnimationGame::ShowLoading() {
  constexpr float kDrop = -100;
  co_await Loaded(LoadResources::ins().small_run);
  loading->SetData(LoadResources::ins().small_run);
  loading->node().position.y = Tools::valueAdapt(kDrop);
  loading->node().scale = Vec2(LoadingScale());
  loading->Loop(0);
}

AnimatedStage AnimationGame::Init(const StageAssets& assets) {
  // On a phone 1200 high the scale is 1.5. The stage is built for the screen size divided by 1.5,
  // thus 800 high, and scaling it up fills the screen again.
  const float scale = Tools::IsPhone() ? Tools::ScreenHeight() / kStageHeight : Tools::ScreenWidth() / kStageWidth;
  const AnimatedStage stage = BuildAnimatedStage(*safeArea, assets, ScreenSize() / scale);
  stage.SetScale(Vec2(scale));
  if (stage.loop1) stage.loop1->node().BringToFront();
  // This has to follow the raising of `loop1`, or that layer would cover the frame.
  hollowedBg->node().BringToFront();
  // A frame that has no picture has no holes either.
  hollowedBg->hitTarget = static_cast<bool>(hollowedBg->sprite());
  return stage;
}

void AnimationGame::SpineIsOver() {
  DispatchUIEvent(UIEventCode::CloseAudio);
  CourseShell::Instance().RecordAnswer(true);
  CourseShell::Instance().RewardAndAdvance();
}

}  // namespace tumbo
