#include "core/tools.h"
#include "games/record/record_games.h"
#include "games/record/sound_rec_controller.h"
#include "ui/course_scene.h"
#include "ui/mic_permission.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

// The sound button stands in the strip to the right of the sheet's window, which lies a little left of the middle.
Place SoundRecAdapt() {
  constexpr Vec2 kPhoneWindow{1700.f / 1284, 1}, kPadWindow = Vec2{1066.f / 1121, 800.f / 1121};
  const Vec2 screen = ScreenSize(), window = (Tools::IsPhone() ? kPhoneWindow : kPadWindow) * screen.y;
  const float shift = (screen.x - window.x) / 8;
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

  const float scale = DesignScale();
  game.ReminderSaved = area.Image(
      "ReminderSaved",
      {.anchor = Anchor::Bottom, .at = {0, 50 * scale}, .size = {1100, 130}, .scale = scale, .hidden = true});
  game.RecordRequest = BuildRecordRequest(board);
}

}  // namespace tumbo
