#include "core/tools.h"
#include "games/record/record_games.h"
#include "games/record/sound_rec_controller.h"
#include "ui/course_scene.h"
#include "ui/mic_permission.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

constexpr Vec2 kPhoneWindow{1700.f / 1284, 1}, kPadWindow = Vec2{1066.f / 1121, 800.f / 1121};

Vec2 SheetWindow() { return (Tools::IsPhone() ? kPhoneWindow : kPadWindow) * ScreenSize().y; }

// How far left of the middle the sheet's window lies.
float WindowShift() { return (ScreenSize().x - SheetWindow().x) / 8; }

// The sound button stands in the strip to the right of the sheet's window, which lies a little left of the middle.
Place SoundRecAdapt() {
  const Vec2 screen = ScreenSize(), window = SheetWindow();
  const float shift = WindowShift();
  const float strip = screen.x / 2 - (window.x / 2 - shift);
  if (Tools::IsPhone()) return {.at = {(screen.x - strip) / 2, -screen.y / 4}, .scale = Tools::ScaleRatioWidthW()};
  Log("宽度+{}", strip);
  return {.at = {(window.x - shift + strip) / 2 - 50, 100 - window.y / 2},
          .scale = std::min(1.f, screen.y / Tools::PadScreenHeight_Reference) * 0.8f};
}

}  // namespace

void BuildSoundRecScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  auto& game = board.Add<SoundRecController>();
  board.Image("Backdrop", kFill, {.color = palette::kCream});
  game.safeArea = board.Child("SafeArea", kFill);
  // The video covers the screen, so that no bands of the backdrop stand beside it on a phone or above it on a pad.
  game.panels = board.Image("Panels", kFillHidden, {.mode = ImageMode::Cover}).Add<VideoPlayer>();
  game.hollowedBg = board.Image("HollowedBG", {.hidden = true}, {.hitTarget = true});
  game.hollowedBg->hitsByShape = true;
  game.soundRecBg = board.Image("SoundRecBG", {.hidden = true});

  const auto area = board.Child("GameArea", kFillHidden);
  game.gameArea = area;
  const auto seat = area.Child("SoundRecParent", SoundRecAdapt());
  game.haloImg = seat.Image("Halo", {.size = {620, 620}}, {.color = kClear});
  game.haloImg->hiddenWhileEmpty = true;
  const auto sign = seat.With<SkeletonView>("SoundBtn", {.size = {240, 240}, .scale = 1.4f});
  sign->hitTarget = true;
  game.soundVolumeSke = sign;
  game.soundBtn = sign.Add<Button>();

  // A pad has room for it below the sheet's window. A phone's window reaches almost to the bottom, so there it stands
  // inside the window, under its middle and clear of its rim.
  constexpr float kPhoneFoot = 0.075f;
  const float scale = DesignScale();
  const Vec2 foot = Tools::IsPhone() ? Vec2(-WindowShift(), kPhoneFoot * ScreenSize().y) : Vec2(0, 50 * scale);
  game.ReminderSaved = area.Image(
      "ReminderSaved", {.anchor = Anchor::Bottom, .at = foot, .size = {1100, 130}, .scale = scale, .hidden = true});
  game.RecordRequest = BuildRecordRequest(board);
}

}  // namespace tumbo
