/*
 * Turns the finished painting into a poster, in a different way for each paint template. In four
 * of the five classes ComposePoster takes a still of the painting with CameraCapture, removes the
 * live painting and goes on with the still as an image; the fifth leaves the painting in place and
 * plays an animation. The capture has to come before RemovePainting. ShowPoster puts up the
 * poster's texture and, where a class keeps the still in a field, destroys it first, so it must
 * run after ComposePoster. ComposePoster returns false when the animation's assets did not load.
 */
#include "games/paint/paint_templates.h"

#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/io/store.h"
#include "engine/physics/collider.h"
#include "games/paint/paint_picture.h"
#include "ui/course_scene.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

// The child sees the finished painting for a moment before anything happens to it.
constexpr float kPauseSeconds = 1;
constexpr float kPlacingSeconds = 1.5f;
// Counted from the moment the copy is made, so the pause that follows in ComposePoster is part of
// it.
constexpr float kPaintingLingerSeconds = 4;
constexpr float kFlashSeconds = 0.6f;
// BuildPosterParts gives the frame this same scale on a phone; change the two together, or the rim
// leaves the photo's edge there.
constexpr float kPhotoScale = 0.8f;
constexpr float kWideScreenPixels = 1920;
constexpr Vec2 kAnimationSize{1200, 800};

Vec2 AxisOf(const QuesContent& question) { return {question.xAxis, question.yAxis}; }
Vec2 Adapted(Vec2 point) { return {Tools::valueAdapt(point.x), Tools::valueAdapt(point.y)}; }
// From 1920 pixels of width upwards the question's coordinates are used as they are; below that
// both are adapted.
Vec2 AdaptedIfNarrow(Vec2 point) { return Tools::ScreenWidth() >= kWideScreenPixels ? point : Adapted(point); }

void Fit(Node& picture) { picture.size = FitToScreen(picture.size, ScreenSize()); }

void Flash(const PaintScene& scene) {
  scene.flashEffect->color = kWhite;
  tween::Fade(scene.flashEffect, 0, kFlashSeconds);
}

// The frame already has the tilt kPhotoTilt from BuildPosterParts, so the poster gets the same
// angle here. The poster was created after the frame, which therefore has to be brought to the
// front again.
void ShowAsPhoto(Node& poster, const PaintScene& scene) {
  Fit(poster);
  poster.rotation.z = kPhotoTilt;
  poster.scale = Vec2(kPhotoScale);
  Node& frame = scene.PhotoFrame->node();
  Fit(frame);
  frame.SetActive(true);
  frame.BringToFront();
  Flash(scene);
}

AnimatedStage BuildPosterAnimation(const PaintScene& scene, const StageAssets& assets, Vec2 scale) {
  const AnimatedStage stage = BuildAnimatedStage(*scene.imageParent, assets, kAnimationSize);
  stage.action->node().name = "Poster_animation";
  stage.SetScale(scale);
  return stage;
}

}  // namespace

Task<bool> PaintControl::ComposePoster() {
  PlayPosterMusic();
  ShowPicture(scene.whiteMask, question().topic);
  const TextureRef painting = CameraCapture();
  co_await Seconds(kPauseSeconds);

  const bool PutPosterInFront = question().isPrepose == "1";
  Node& topic = scene.whiteMask->node();
  topic.SetActive(true);
  cakeGameObejct = CreatImageShow("cake", painting);
  // Taking over the topic's index pushes the topic up by one, which leaves the painting directly
  // behind it.
  if (PutPosterInFront) cakeGameObejct->SetSiblingIndex(topic.siblingIndex());
  RemovePainting();

  if (question().hasCartoon == "1") {
    // With a cartoon the painting glides to its place at the plain zoomScale, and Placement is not
    // asked. Without one it jumps there, and rests for 1.5 seconds if the topic lies in front.
    co_await MoveToEndPos();
  } else {
    const PaintingPlace place = Placement(PutPosterInFront);
    cakeGameObejct->position = place.position;
    cakeGameObejct->scale = Vec2(place.scale * zoomScale());
    co_await Seconds(PutPosterInFront ? kPlacingSeconds : 0);
  }
  DispatchUIEvent(UIEventCode::CloseAudio);
  co_return true;
}

Routine PaintControl::MoveToEndPos() {
  Log("{}+{}", question().xAxis, question().yAxis);
  co_await Seconds(kPauseSeconds);
  // Not awaited: it runs beside the move for the same 1.5 seconds, so waiting for the move covers
  // both.
  tween::Scale(cakeGameObejct, zoomScale(), kPlacingSeconds);
  co_await tween::Move(cakeGameObejct, AdaptedIfNarrow(AxisOf(question())), kPlacingSeconds);
}

// Three cases: a pad with the topic in front has its own geometry and scale; a phone at least 1920
// wide with the topic in front keeps x and scales y by the height ratio; the rest use
// AdaptedIfNarrow. The last two leave the scale at 1, so that zoomScale alone decides.
PaintingPlace PaintControl::Placement(bool PutPosterInFront) const {
  const Vec2 axis = AxisOf(question());
  if (PutPosterInFront && !Tools::IsPhone()) {
    Log("IPad");
    return PlaceBehindTopicOnPad(axis, ScreenSize());
  }
  const bool followsHeight = PutPosterInFront && Tools::ScreenWidth() >= kWideScreenPixels;
  return {followsHeight ? axis * Vec2(1, Tools::ScaleRatioWidthH()) : AdaptedIfNarrow(axis), 1};
}

void PaintControl::ShowPoster(const TextureRef& poster) {
  cakeGameObejct->Destroy();
  ShowAsPhoto(CreatImageShow("Poster", poster), scene);
  Vec2& frame = scene.PhotoFrame->node().size;
  constexpr float kWidescreen = 1.7777f;
  // Fitting by height can make the frame wider than such a screen. At 1700 by 1000 the 1900 by
  // 1080 frame becomes about 1759 by 1000, and its width is then set to 1700.
  if (Tools::IsPhone() && Tools::AspectRatio() < kWidescreen) frame.x = Tools::ScreenWidth();
}

void PaintGameNoStickerControl::ArrangePicture() {
  constexpr float kEnlargement = 1.2f;
  mainImg->node().scale *= kEnlargement;
}

Task<bool> PaintGameNoStickerControl::ComposePoster() {
  constexpr float kFadeSeconds = 0.5f;
  PlayPosterMusic();
  Node& topic = scene.whiteMask->node();
  // Transparent until the tint below, so the picture can arrive at any time before that without
  // showing.
  scene.whiteMask->color = kClear;
  LoadPicture(question().topic, [this, &topic](const Sprite& picture) {
    scene.whiteMask->SetSprite(picture);
    topic.size = picture.size();
    // The node keeps the picture's own size and its scale does the fitting. A 1000 by 750 picture
    // on a 2000 by 1500 screen gets scale 2.
    topic.scale = FitToScreen(topic.size, ScreenSize()) / topic.size;
    Log("{}", topic.scale.x);
  });
  const TextureRef painting = CameraCapture();
  co_await Seconds(kPauseSeconds);

  // The copy takes over first, since the topic picture would fade in over the world.
  cakeGameObejct = CreatImageShow("cake", painting);
  RemovePainting();
  topic.SetActive(true);
  topic.SendToBack();
  // Comes after SendToBack, because it places the margins relative to where the topic lies now.
  ShowPosterMargins(scene, topic);
  co_await tween::Tint(scene.whiteMask, kWhite, kFadeSeconds);

  Log("{}+{}", question().xAxis, question().yAxis);
  cakeGameObejct->position = Adapted(AxisOf(question()));
  co_await tween::Scale(cakeGameObejct, PlainPosterScale(zoomScale(), ScreenSize()), kPlacingSeconds);
  DispatchUIEvent(UIEventCode::CloseAudio);
  co_return true;
}

void PaintGameNoStickerControl::ShowPoster(const TextureRef& poster) {
  constexpr Vec2 kPadsWithLargerFrame[] = {{2160, 1620}, {2048, 1536}, {2000, 1200}, {2224, 1668}};
  constexpr float kLargerFrame = 1.1f;
  cakeGameObejct->Destroy();
  ShowAsPhoto(CreatImageShow("Poster", poster), scene);
  // Matches exact screen sizes. The poster keeps its scale and the frame alone grows: one built at
  // 0.83 ends at 0.913.
  if (std::ranges::count(kPadsWithLargerFrame, ScreenSize()) > 0) scene.PhotoFrame->node().scale *= kLargerFrame;
}

void PaintGameNoStickerWithSpineControl::ArrangePicture() {
  // Without dotted lines decorate stays null, which ComposePoster checks before hiding it.
  if (question().dottedList.empty()) return;
  // On the picture, so that it zooms along.
  const auto overlay = Builder(mainImg->node()).Image("decorate", kFill);
  ShowPicture(overlay, question().dottedList.front());
  decorate = overlay;
}

Task<bool> PaintGameNoStickerWithSpineControl::ComposePoster() {
  if (decorate) decorate->SetActive(false);
  PlayPosterMusic();
  const auto assets = co_await GetABPack("paint_animation", std::string(kind->animationError));
  if (!assets) co_return false;
  // The animation takes the picture's own scale, since it plays over the painting where that
  // stands.
  const AnimatedStage stage = BuildPosterAnimation(scene, *assets, mainImg->node().scale);
  co_await stage.action->Play(0);
  // A temporary stage that names just the two loops, so Destroy spares the action, whose node
  // stays on the poster.
  AnimatedStage{.loop1 = stage.loop1, .loop2 = stage.loop2}.Destroy();
  co_await NextFrame();
  co_return true;
}

void PaintFillNumberControl::OnStart() {
  // Off before the base class starts; ShowOutline switches it on once the picked picture is being
  // set up.
  pacer->SetEnabled(false);
  PaintGame::OnStart();
}

float PaintFillNumberControl::OpeningScale() const {
  constexpr float kOpeningWidth = 1500;
  return Tools::IsPhone() ? PaintGame::OpeningScale() : Tools::ScreenWidth() / kOpeningWidth;
}

Routine PaintFillNumberControl::PlayOpening(AnimatedStage stage, std::vector<ClipRef> audioClips) {
  InitDragSpine(*stage.action, std::move(audioClips));
  co_await stage.action->Play(0);
}

// With five outlines and three regions, a pick of 3 or 4 is refused and touches are blocked.
// RandomNum has stored the pick by then, so a refused picture also counts as used.
bool PaintFillNumberControl::ChooseOutline() {
  picked = RandomNum();
  // The picked picture's one region is built from the region list, which must reach that far.
  if (picked < std::ssize(question().regionList)) return true;
  CourseShell::Instance().BlockTouches(true);
  return false;
}

Routine PaintFillNumberControl::ShowOutline() {
  // The region and the outline must come from the same index, or the child would paint a shape
  // that does not match its lines.
  mainImg->node().Get<SelectPaintPrefab>()->Init(picked);
  LoadOutline(picked, [this](const Sprite& outline) { mainImg->SetSprite(outline); });
  pacer->SetEnabled(true);
  co_return;
}

int PaintFillNumberControl::RandomNum() const {
  Store& store = Prefs();
  PickRecord record{store.GetInt(Defines::PaintRandomTimes), store.GetString(Defines::PaintRandomNums)};
  if (store.Has(Defines::PaintRandomTimes)) Log("已随机次数{}", record.times);
  // PickPicture changes the record in place, so both of its fields have to be written back below
  // for the next question to see them.
  const int picked = PickPicture(record, static_cast<int>(question().outlineList.size()));
  store.SetInt(Defines::PaintRandomTimes, record.times);
  store.SetString(Defines::PaintRandomNums, record.used);
  return picked;
}

Task<bool> PaintFillNumberControl::ComposePoster() {
  PlayPosterMusic();
  Node& posterObject = scene.whiteMask->node();
  LoadPicture(question().topic, [this, &posterObject](const Sprite& picture) {
    scene.whiteMask->SetSprite(picture);
    posterObject.size = FitToScreen(picture.size(), ScreenSize());
  });
  const TextureRef painting = CameraCapture();
  co_await Seconds(kPauseSeconds);

  scene.whiteGround->size = posterObject.size;
  for (Node* layer : {scene.whiteGround.get(), &posterObject}) layer->SetActive(true);
  // The white ground is the lower of the two poster layers, so the margins end up behind both.
  ShowPosterMargins(scene, *scene.whiteGround);
  Node& cake = CreatImageShow("cake", painting);
  cake.scale = Vec2(zoomScale());
  // Just the x of the question's axis counts; the painting stays centred in height.
  cake.position = {Adapted(AxisOf(question())).x, 0};
  cake.DestroyAfter(kPaintingLingerSeconds);
  RemovePainting();
  co_await Seconds(kPauseSeconds);
  DispatchUIEvent(UIEventCode::CloseAudio);
  co_return true;
}

void PaintFillNumberControl::ShowPoster(const TextureRef& poster) { Fit(CreatImageShow("Poster", poster)); }

void PaintWithSpine::ArrangePicture() {
  Node& cakeRect = mainImg->node();
  cakeRect.Get<PaintPrefab>()->Init();
  // Makes the picture as high as the screen: 1000 high on a 1500 screen gives 1.5. The scale is
  // kept for ComposePoster, which needs it after the painting is removed.
  cakeRect.scale = cakeScale = Vec2(Tools::ScreenHeight() / cakeRect.size.y);
}

void PaintWithSpine::ArrangeLandingArea() {
  constexpr float kShrink = 0.8f, kDrop = 100;
  BoxCollider& landing = *mainImg->node().Get<BoxCollider>();
  landing.size = landing.Box().size * kShrink;
  landing.offset.y -= kDrop;
}

Task<bool> PaintWithSpine::ComposePoster() {
  constexpr float kBobDepth = -60, kBobSeconds = 1;
  constexpr int kPasses = 3;
  const TextureRef painting = CameraCapture();
  co_await Seconds(kPauseSeconds);
  // Nothing is awaited between this and the new copy, so no frame passes without a painting.
  RemovePainting();
  cakeGameObejct = CreatImageShow("cake", painting);
  cakeGameObejct->scale = Vec2(zoomScale());
  // Swings without end, and stops when ShowPoster destroys the node.
  tween::MoveY(cakeGameObejct, kBobDepth, kBobSeconds).Ease(Ease::Linear).Loops(kForever, Yoyo);
  PlayPosterMusic();

  const auto assets = co_await GetABPack("paint_animation", std::string(kind->animationError));
  if (!assets) co_return false;
  animation = BuildPosterAnimation(scene, *assets, cakeScale);
  if (animation.loop1) animation.loop1->node().BringToFront();
  // Three passes one after another, without blending between them; a stage that has no loop1 skips
  // them.
  for (int pass = 0; animation.loop1 && pass < kPasses; ++pass) co_await animation.loop1->Play(0).Mix(0);
  animation.action->node().SetActive(false);
  Log("播放结束");
  co_return true;
}

void PaintWithSpine::ShowPoster(const TextureRef& poster) {
  animation.Destroy();
  cakeGameObejct->Destroy();
  Fit(CreatImageShow("Poster", poster));
  Flash(scene);
}

}  // namespace tumbo
