#include "core/tools.h"
#include "games/drag/main_video.h"
#include "ui/course_scene.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

constexpr Vec2 kVideoSize{1600, 900};
// The bands around a video: the cream of every other screen, so that the video sits in the game's own page.
constexpr Color kAroundVideo = palette::kCream;
constexpr Color kShade = kBlack.WithAlpha(0.45f);

// Laid out for the reference phone, and scaled by width.
void BuildControls(Builder board, MainVideo& screen) {
  constexpr Vec2 kJumpSize{220, 220};
  const float ratiobtn = Tools::ScaleRatioWidthW();
  const auto layer = board.Child("VideoUIparent", kFillHidden);
  screen.VideoUIparent = layer;

  const auto buttons = layer.Row("Content", {.scale = ratiobtn}, {.spacing = {200, 0}});
  screen.btn_back = buttons.Button("btn_back", {.size = kJumpSize}, {.art = "video/back"});
  screen.btn_play = buttons.Button("btn_play", {.size = {280, 280}});
  screen.btn_fornt = buttons.Button("btn_fornt", {.size = kJumpSize}, {.art = "video/forward"});

  const auto bar =
      layer.Image("Bar", {.anchor = Anchor::Bottom, .at = {0, 60 * ratiobtn}, .size = {2300, 160}, .scale = ratiobtn},
                  {.art = "ui/rounded", .border = 40, .pixelScale = 2, .color = kShade, .hitTarget = true});
  screen.Text_Time =
      bar.Text("Text_Time", {.at = {700, 0}, .size = {300, 80}}, {.size = 52, .color = kWhite, .align = {1, 0.5f}});
  screen.text_Count =
      bar.Text("text_Count", {.at = {1000, 0}, .size = {300, 80}}, {.size = 52, .color = kWhite, .align = {0, 0.5f}});

  // The whole height of the bar takes the finger, not just the thin track.
  const auto strip = bar.Blocker("Slider", {.at = {-270, 0}, .size = {1600, 160}});
  const auto track = strip.Image("Background", {.size = {1600, 28}}, {.art = "ui/rounded", .border = 40});
  auto& slider = strip.Add<Slider>();
  slider.fill = track.Image("FillArea", kFill, {.art = "ui/rounded", .border = 40, .color = palette::kYellow});
  slider.knob = strip.Image("Handle", {.size = {84, 84}}, {.art = "ui/circle", .color = palette::kYellow});
  screen.videoTimeSlider = slider;
  strip.Add<SliderEventTwo>().toPlayVideo = screen;
}

}  // namespace

void BuildVideoScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  if (!Tools::IsPhone()) Log("平板");
  const Vec2 fit = ScreenSize() / kVideoSize;
  const auto area = board.Button("btn_VideoUI", kFill, {.color = kAroundVideo});
  const auto surface = board.Image("VideoGame", {.size = kVideoSize, .scale = Tools::IsPhone() ? fit.y : fit.x},
                                   {.mode = ImageMode::Fit});
  auto& screen = surface.Add<MainVideo>();
  screen.vPlayer = surface.Add<VideoPlayer>();
  screen.btn_VideoUI = area;
  BuildControls(board, screen);

  // A pad leaves a band above the video; the back button stands in the middle of it, not across its edge.
  const float band = 1 - ScreenSize().x / ScreenSize().y * kVideoSize.y / kVideoSize.x;
  if (!Tools::IsPhone() && band > 0) {
    Node& back = *CourseShell::Instance().returnBtn;
    back.anchorMin.y = back.anchorMax.y = 1 - band / 4;
  }

  const auto overlay = board.Blocker("loadimg", kFillHidden, palette::kDim);
  const auto sign = overlay.Child("Sign", {.scale = LoadingScale()});
  screen.loadimg = overlay;
  screen.SkeletLoad = sign.With<SkeletonView>("SkeletLoad");
  sign.Text("loadtxt", {.at = {0, -380}, .size = {800, 100}}, {.text = "加载中.......", .size = 72, .color = kWhite});
}

}  // namespace tumbo
