/*
 * Builds the picture-talk scene with both of its canvases hidden, and lets a selector show the one
 * that fits the question's sub-type when it starts. The new canvas has a row of two buttons along
 * the bottom and a count-down; the old one sets a picture beside two buttons, one above the other.
 * One helper gives both their confirm button and microphone request. The builders fill the handles
 * through which the screens later reach their parts.
 */
#include "assets/load_resources.h"
#include "core/tools.h"
#include "games/record/record_games.h"
#include "games/record/record_manager.h"
#include "ui/confirm_button.h"
#include "ui/course_scene.h"
#include "ui/mic_permission.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

constexpr Vec2 kButtonSize{220, 220};

// The button goes on the same node as its skeleton, because the record toggle and the playback
// sign look the skeleton up on the button's own node. Any size in the given place is overwritten.
template <class T>
T& AnimatedButton(Builder parent, std::string name, Place place) {
  place.size = kButtonSize;
  const auto sign = parent.With<SkeletonView>(std::move(name), place);
  sign->hitTarget = true;
  return sign.Add<T>();
}

// Call it once the record toggle is set: this gives the toggle the way back to its screen, which
// it uses as soon as it starts.
void AddSharedParts(Builder canvas, PictureTalk& screen) {
  const float scale = DesignScale();
  const auto confirm =
      BuildConfirmButton(canvas, "ConfirmBtn",
                         {.anchor = Anchor::BottomRight, .at = Vec2(-70, 70) * scale, .scale = scale, .hidden = true});
  confirm->SetReady(true);
  screen.confirmBtn = confirm;
  screen.recordTog->screen = screen;
  screen.RecordRequest = BuildRecordRequest(canvas);
}

Node& BuildNewCanvas(Builder board) {
  constexpr float kButtonGap = 70;
  const float scale = DesignScale();
  const auto screen = board.With<RecordManager>("GameCanvasNew", kFillHidden);
  const auto area = screen.Child("GameArea", kFill);
  screen->group = area.Child("Group", {.at = {0, 30 * scale}});

  const auto buttons = area.Row("BtnGroup",
                                {.anchor = Anchor::Bottom,
                                 .at = {0, 100 * scale},
                                 .size = {2 * kButtonSize.x + kButtonGap, kButtonSize.y},
                                 .scale = scale},
                                {.spacing = {kButtonGap, 0}});
  const Place halo{.size = kButtonSize * 1.7f, .hidden = true};
  // Each button shares a holder with its halo, so hiding the holder takes both out of sight
  // together.
  const auto record = buttons.Child("Record", {.size = kButtonSize});
  const auto playback = buttons.Child("Playback", {.size = kButtonSize, .hidden = true});
  screen->btnGroup = buttons;
  screen->recordRect = record;
  screen->recordHalo = record.Image("Halo", halo);
  screen->recordTog = AnimatedButton<RecordToggle>(record, "RecordBtn", {});
  screen->audioPlayRect = playback;
  screen->playbackHalo = playback.Image("Halo", halo);
  screen->audioPlayBtn = AnimatedButton<Button>(playback, "AudioPlayBtn", {});

  // The count-down stands on the record button, so that it covers no picture and none of their sound buttons.
  constexpr Vec2 kDisc{300, 300};
  // The offset puts the disc's centre on the button's: 100 + (220 - 300) / 2 = 60, so before
  // scaling the disc spans 60 to 360 and the button 100 to 320, both centred on 210.
  const Place onRecord{.anchor = Anchor::Bottom,
                       .at = Vec2(0, 100 + (kButtonSize.y - kDisc.y) / 2) * scale,
                       .size = kDisc,
                       .scale = scale,
                       .hidden = true};
  const auto countDown =
      screen.Image("TextBoard", onRecord, {.art = "ui/circle", .color = palette::kInk.WithAlpha(0.9f)});
  screen->textBoard = countDown;
  screen->countDownText = countDown.Text("Text", kFill, {.size = 220, .color = kWhite, .outline = 4});
  AddSharedParts(screen, *screen);
  return screen;
}

// The picture stands flush left and the buttons flush right, in a box that is scaled by the screen's width.
Node& BuildOldCanvas(Builder board) {
  constexpr float kGap = 50, kDrop = -130, kButtonZoom = 1.2f;
  const float ratio = Tools::ScaleRatioWidthW();
  const Vec2 pictureSize = Vec2(1300, 860) * ratio, buttonsSize = Vec2(440, 860) * ratio;
  const float buttonScale = kButtonZoom * (Tools::IsPhone() ? ratio : DesignScale());

  const auto screen = board.With<OldRecordManager>("GameCanvasOld", kFillHidden);
  // At a ratio of 1 the box is 1300 + 440 + 50 = 1790 wide, which leaves just the gap between
  // picture and buttons.
  const auto area = screen.Child(
      "GameArea", {.at = {0, kDrop * ratio}, .size = {pictureSize.x + buttonsSize.x + kGap, pictureSize.y}});
  const auto picture = area.Child("MainImg", {.anchor = Anchor::Left, .size = pictureSize});
  screen->mainImgRect = picture;
  screen->mainImgBG = BuildPictureCard(picture, LoadResources::ins().SelectItem12_Frame).mainImg;
  screen->mainImgAudioBtn = PictureSoundButton::Build(picture);

  const auto buttons = area.Child("BtnGroup", {.anchor = Anchor::Right, .size = buttonsSize});
  // A quarter of the height up or down centres each button in its half: at a ratio of 1 that is
  // 215 either way.
  const Vec2 up{0, buttonsSize.y / 4};
  screen->btnGroup = buttons;
  screen->recordTog = AnimatedButton<RecordToggle>(buttons, "RecordBtn", {.at = up, .scale = buttonScale});
  screen->audioPlayBtn = AnimatedButton<Button>(buttons, "AudioPlayBtn", {.at = -up, .scale = buttonScale});
  AddSharedParts(screen, *screen);
  return screen;
}

}  // namespace

// The sub-type is checked first because the choice at the end sends everything but "2" to the new
// canvas.
void SelectRecordModel::OnStart() {
  const std::string& subType = testDetail().subType;
  // Neither canvas for another sub-type: the scene stays empty, and its return button leads out.
  if (!HasCanvas(subType)) return LogError("no record canvas for subType {}", subType);
  (subType == "2" ? canvas_Old : canvas_New)->SetActive(true);
}

void BuildPictureTalkScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  auto& selector = board.Add<SelectRecordModel>();
  selector.canvas_Old = BuildOldCanvas(board);
  selector.canvas_New = BuildNewCanvas(board);
}

}  // namespace tumbo
