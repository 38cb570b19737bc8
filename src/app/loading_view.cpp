/*
 * Builds the loading scene and fits it to the screen. The builder puts SelectLoad and LoadingView
 * on one node and gives both the same bar, so the router can report progress on what the view has
 * sized. OnCreate prepares the button and the bar's art; OnStart then starts CreatSpine, which
 * waits for art, picks an animation, scales it together with the bar and at last lets the host's
 * splash go.
 */
#include "app/loading_view.h"

#include "app/select_load.h"
#include "assets/load_resources.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "ui/palette.h"
#include "util/kiv_layout.h"
#include "util/kiv_views.h"

namespace tumbo {
namespace {

constexpr float kPortraitPhoneWidth = 1080, kPortraitPadWidth = 1536;
constexpr float kPortraitBarDrop = 600;
// On pads and upright screens the bar would otherwise reach the edges.
constexpr float kNarrowShare = 0.8f;

// The skeleton is a pointer to a member, so a choice can be made before the art has loaded;
// MakeAnimation looks it up in LoadResources and waits for it.
struct LoadingAnimation {
  SkeletonRef PreloadedArt::* skeleton;
  float speed = 1;
  float height = 0;
};

// The first match wins, so the order matters: a period other than "1" gets bigage even for
// gameType "3". Small children in themes "1" to "3" pass over the challenge animation and get one
// of the last two at random.
LoadingAnimation ChooseAnimation(const Main& main) {
  if (main.isSpecialTheme == "2" && main.portrait) return {&PreloadedArt::tumboLoading};
  if (main.period != "1") return {&PreloadedArt::bigage, 1.3f};
  if (main.gameType == "3" && !IsOneOf(main.isSpecialTheme, "1", "2", "3")) return {&PreloadedArt::challenge};
  if (RandomInt(0, 2) == 0) return {&PreloadedArt::small_biscuit};
  return {.skeleton = &PreloadedArt::small_run, .height = -100};
}

void BuildLoadingScene(Builder scene) {
  auto canvas = scene.Canvas("Canvas");
  auto router = canvas.With<SelectLoad>("LoadView", kFill);
  auto& view = router.Add<LoadingView>();
  view.background = router.Image("BG", kFill, {.art = "loading/background", .mode = ImageMode::Cover});

  // A loader shows it once it has progress to tell; some never do. A download that fails leaves it where it stopped,
  // under the dialog: narrower than the dialog's board and well below it, it shows as the screen's own bar under the
  // veil, not as an edge of the board.
  auto bar = router.With<Slider>("Slider", {.at = {0, -460}, .size = {960, 56}, .hidden = true});
  view.track = bar.Image("Background", kFill, {.mode = ImageMode::Sliced});
  auto fillArea = bar.Child("Fill Area", {.anchor = Anchor::Fill, .size = {-12, -12}});
  auto fill = fillArea.Image("Fill", kFill, {.mode = ImageMode::Sliced});
  bar->fill = fill;
  // The bar only tells progress; the child must not be able to drag it.
  bar->interactable = false;
  bar->SetValueSilently(0);
  view.fill = fill;
  view.slider = bar;
  router->slider = bar;
  router->Text =
      bar.Text("Text", {.at = {0, -84}, .size = {1200, 80}}, {.size = 56, .color = palette::kInk, .outline = 4});

  view.btn = router.Button("Button", {.anchor = Anchor::TopLeft, .at = {120, -60}, .size = {190, 190}});
  view.muteHintText = router.Text("MuteHint", {.size = {1600, 100}, .hidden = true},
                                  {.size = 56, .color = palette::kInk, .outline = 4});
  // Comes after the router, so that the dialog lies over the bar.
  Instantiate("AlertPanel", canvas);
}

}  // namespace

void RegisterLoadingScene() { Get<Scenes>().Register("LoadScene", BuildLoadingScene, kLoadingScene); }

void LoadingView::OnCreate() {
  // Upright screens show no way back here.
  btn->node().SetActive(!main.portrait);
  Tools::RectAndPositionAdapt(btn->node());
  btn->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  ShowWhenLoaded(track, LoadResources::ins().Slider_BG_line);
  ShowWhenLoaded(fill, LoadResources::ins().Slider_Fill_line);
}

void LoadingView::OnStart() { StartRoutine(CreatSpine()); }

void LoadingView::OnMessage(std::string_view method, const std::string& text) {
  // ShowMuteHintHandle is accepted too, and needs nothing done.
  if (method == "ShowMuteHintText") ShowMuteHintText(text);
}

Routine LoadingView::CreatSpine() {
  const Sprite& returnBtn = LoadResources::ins().returnBtn;
  co_await Loaded(returnBtn);
  btn->node().Get<Image>()->SetSprite(returnBtn);

  SkeletonView* animation = co_await MakeAnimation();
  // Called even when there is no animation, since these also size and place the bar. The case
  // below replaces the animation's scale alone.
  float scale = main.portrait ? FitPortrait() : FitLandscape();
  if (!main.portrait && main.isSpecialTheme == "4" && main.period == "1" && main.gameType == "3") {
    // The small children's challenge opens like a film, filling a black screen.
    scale = Tools::IsPhone() ? Tools::ScaleRatioWidthH() : Tools::ScreenWidth() / Tools::ScreenWidth_Reference;
    background->color = kBlack;
  }
  if (animation) {
    // A new child is added last and would cover the bar and the button. Index 1 puts it just above
    // the background, which was built first.
    animation->node().SetSiblingIndex(1);
    animation->node().scale = Vec2(scale);
    animation->FitToBounds();
    animation->Loop(0);
  }
  // Comes last, so the splash covers the wait for the art, and stands outside the check, so it
  // also goes when the animation is null.
  host::HideSplash();
}

Task<SkeletonView*> LoadingView::MakeAnimation() {
  // Blind boxes with a stored draw count above zero use their own bundle; with a count of zero
  // they fall through to the common choice.
  if (main.isSpecialTheme == "3" && Prefs().GetInt(main.webID + "DrawNumber") > 0) {
    co_return KivTool::GetSpineAniFromAB(
        Tools::BlindBoxABPath() + "BlindBox/blindbox_boxloading/spine.blindbox_boxloading", "action_SkeletonData",
        node());
  }
  const LoadingAnimation choice = ChooseAnimation(main);
  const SkeletonRef& skeleton = LoadResources::ins().*choice.skeleton;
  co_await Loaded(skeleton);
  auto& animation = node().AddChild("Animation").Add<SkeletonView>(skeleton);
  animation.timeScale = choice.speed;
  animation.node().position.y = Tools::valueAdapt(choice.height);
  co_return &animation;
}

// On a phone with a ScreenWidth() of 540 the ratio is 540 / 1080 = 0.5: the bar's scale is
// multiplied by 0.4, its height becomes -300 and the animation gets 0.635.
float LoadingView::FitPortrait() {
  const bool phone = Tools::IsPhone_Portrait();
  const float ratio = Tools::ScreenWidth() / (phone ? kPortraitPhoneWidth : kPortraitPadWidth);
  Log("ratio = {}", ratio);
  // Multiplies the scale the bar already has, so a second call would shrink it again.
  slider->scale *= kNarrowShare * ratio;
  slider->position = {0, -kPortraitBarDrop * ratio};
  return (phone ? 1.27f : 1.4f) * ratio;
}

// Takes the shorter side, whichever way the screen is reported. Here the position is scaled, not
// replaced: at a ratio of 0.5 the bar moves from -460 to -230 on a phone, and to -184 on a pad.
float LoadingView::FitLandscape() {
  const float ratio = std::min(Tools::ScreenWidth(), Tools::ScreenHeight()) / Tools::PhoneScreenHeight_Reference;
  Log("ratio = {}", ratio);
  const float scale = Tools::IsPhone() ? ratio : kNarrowShare * ratio;
  slider->scale *= scale;
  slider->position *= scale;
  return scale;
}

// The hint is built hidden and stays up once shown; a later message replaces its text.
void LoadingView::ShowMuteHintText(const std::string& text) {
  Log("{}", text);
  muteHintText->text = text;
  muteHintText->node().SetActive(true);
  KivTool::Adapt(muteHintText->node(), 0, false);
  KivTool::AnchorMinMax(muteHintText->node(), {0.5f, 0.9f});
}

}  // namespace tumbo
