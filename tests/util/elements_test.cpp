/*
 * Exercises the KivTool helpers and their components in a running scene: fitting, scrolling,
 * templates, tweens, skeletons, screenshots, the camera, GIFs, frame animation and gestures. The
 * tests share a canvas named Stage, which many helpers look up by that name. Most act, let frames
 * pass and then compare positions, pictures or collected text, so the number of frames run is part
 * of what they check.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/ui/builder.h"
#include "engine/video/camera_feed.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"
#include "util/kiv_frame_animation.h"
#include "util/kiv_gestures.h"
#include "util/kiv_layout.h"
#include "util/kiv_screenshot.h"
#include "util/kiv_tween.h"
#include "util/kiv_views.h"

namespace tumbo {
namespace {

using namespace testing;

// The canvas is made with the fixture, after the module it stands on, so each test finds Stage in
// place.
class ElementsTest : public ModuleTest {
 protected:
  Builder stage = Builder(SceneRoot()).Canvas("Stage", 1);
};

// At 1920x1080 the short side decides, 1080 / 1284 or 0.8411, but upright at 1080x1920 the long
// side does, 1920 / 2284 or 0.8406. The taller 1080x2340 goes back to the short side.
TEST_F(ElementsTest, ElementsAreFittedByHeightOnWideScreensAndByWidthOnOthers) {
  const struct {
    Vec2 screen;
    bool portrait;
    float factor;
  } cases[] = {{{1920, 1080}, false, 1080.f / 1284},
               {{2048, 1536}, false, 2048.f / 2284},
               {{1080, 1920}, true, 1920.f / 2284},
               {{1080, 2340}, true, 1080.f / 1284}};
  for (const auto& [screen, portrait, factor] : cases) {
    engine().SetScreenSize(screen);
    Node& element = KivTool::CreateElement("Stage");
    // Both modes run on one element, and the factor must end up once in the scale and once in the
    // size: at 1920x1080 a size of 100 becomes about 84.1.
    KivTool::Adapt(element, 0, portrait);
    KivTool::Adapt(element, 1, portrait);
    EXPECT_EQ(element.scale, Vec2(factor));
    EXPECT_EQ(element.size, Vec2(100 * factor));
  }
}

TEST_F(ElementsTest, AListScrollsToAnItemButNotPastItsEnd) {
  const Node& view = stage.Child("View", {.size = {300, 500}});
  const auto column = stage.Column("List", {}, {.spacing = {0, 10}});
  const auto grid = stage.Grid("Grid", {}, {.spacing = {5, 0}, .cell = {50, 70}});
  for (int i = 0; i < 20; ++i) column.Child("Item"), grid.Child("Item");

  // Item 3 starts at 3 * (100 + 10) = 330 down the column and 3 * (50 + 5) = 165 along the grid.
  // Item 19 would need 2090 and 1045, but the content is 2190 and 1095 long and the view 500 by
  // 300, so the scroll stops at 1690 and 795.
  for (const auto& [index, y, x] : {std::tuple{3, 330, -165}, {19, 1690, -795}}) {
    KivTool::ScrollViewMoveToItemVertical(view, column, 100, index);
    KivTool::ScrollViewMoveToItemHorizontalGrid(view, grid, index);
    RunFor(0.55);
    EXPECT_THAT(column.node().localPosition(), IsAt(0, y));
    EXPECT_THAT(grid.node().localPosition(), IsAt(x, 0));
  }
}

TEST_F(ElementsTest, ACopyOfATemplateIsCentredInTheParentChosen) {
  // The template asks for a left anchor and a scale of 3; the copy must lose both and stand in the
  // middle at scale 1.
  Get<Registry>().AddTemplate("Things/Box",
                              [](Builder box) { box.Put({.anchor = Anchor::Left, .scale = 3}).Child("Lid"); });
  const Node* first = KivTool::InstantiateFromResources("Things/Box", "Stage");
  EXPECT_THAT(first->worldPosition(), IsAt(1170, 540));
  EXPECT_THAT(first->scale, IsAt(1, 1));
  // The only Lid so far is the one inside the first copy, so this box lands within it and the
  // order of these calls matters.
  EXPECT_EQ(KivTool::Instantiate("Things/Box", "Lid", {}, 0, false)->Path(), "Stage/Box/Lid/Box");
  // No node is called Nowhere, so the copy goes under the parent passed along. CreateButton is
  // given no such parent and throws.
  EXPECT_EQ(KivTool::Instantiate("Things/Box", "Nowhere", stage, 1, true)->Path(), "Stage/Box");
  EXPECT_THROW(KivTool::CreateButton("Nowhere"), std::out_of_range);
}

TEST_F(ElementsTest, AWrappedTweenWaitsItsDelayAndThenMovesSteadily) {
  Node& thing = stage.Child("Thing", {.at = {10, 20}});
  KivTool::DoAnchorMove(thing, {120, 0}, 1, {.isRelative = true, .delayNum = 1});
  // Ninety frames are 1.5 seconds: one of delay and half of the move, so 10 + 60 = 70. The pause
  // must hold it there for two seconds, and after DOPlay the remaining half brings it to 130.
  RunFrames(90);
  KivTool::DOPause(thing);
  RunFor(2);
  EXPECT_THAT(thing.position, IsAt(70, 20));
  KivTool::DOPlay(thing);
  RunFor(1);
  EXPECT_THAT(thing.position, IsAt(130, 20));

  KivTool::Rotation(thing, 90);
  KivTool::LocalScale(thing, {3, 3});
  // The step follows the node's rotation, so a quarter turn sends the move along x upwards. One
  // frame at 600 a second is 10, and the scale of 3 does not enlarge it.
  KivTool::AnchorMove(thing, {1, 0}, 600);
  EXPECT_THAT(thing.position, IsAt(130, 30));
}

TEST_F(ElementsTest, ASkeletonComesFromABundleFileOrNotAtAll) {
  EXPECT_FALSE(KivTool::GetSpineAniFromAB(data / "missing", "audio_SkeletonData", stage));
  EXPECT_EQ(stage.node().childCount(), 0);

  const fs::path file = settings.packagedFolder / "Spine/Android/Volume/hotvolume.hotvolume";
  const SkeletonView* quiet = KivTool::GetSpineAniFromAB(file, "audio_SkeletonData", stage);
  ASSERT_TRUE(quiet);
  // Taken from the first skeleton and used for the second too: they overlap, yet only the one from
  // GetSpineFromAB answers at this point.
  const Vec2 middle = quiet->node().worldBounds().center();
  EXPECT_FALSE(KivTool::isInObject(stage, middle));

  const auto bundle = Bundle::Open(file);
  const Node& tappable = KivTool::GetSpineFromAB(&*bundle, "audio_SkeletonData", "Stage")->node();
  EXPECT_TRUE(KivTool::isInObject(tappable, middle));
  EXPECT_FALSE(KivTool::isInObject(quiet->node(), middle));
}

TEST_F(ElementsTest, AScreenshotShowsALineWhereItsEndsLieInTheWorld) {
  stage.Child("Shifted", {.at = {300, 100}, .scale = 2});
  // The ends are world positions, although the parent is shifted and scaled. The picture starts at
  // (-20, 40), so the line runs from x 20 to 120 in it at height 10, and reaches 5 to either side.
  KivTool::CreateLine({0, 50}, {100, 50}, Color::Hex(0xff0000), "Shifted", 10, 0);
  bool done = false;
  stage.Add<Component>().StartRoutine(
      KivTool::ScreenShotTexRect({{-20, 40}, {200.9f, 60}}, data / "shot.png", {owner, [&] { done = true; }}));
  ASSERT_TRUE(RunUntil([&] { return done; }, 1));

  const Bitmap shot = *DecodePicture(*ReadFile(data / "shot.png"));
  // The width of 200.9 is cut to 200, not rounded up.
  EXPECT_THAT(Vec2(shot.width, shot.height), IsAt(200, 60));
  EXPECT_EQ(shot.Sample({70, 10}), Color::Hex(0xff0000));
  // One point lies 8 above the middle of the line, the other 5 past its end.
  for (const Vec2& beside : {Vec2(70, 18), Vec2(125, 10)}) EXPECT_NE(shot.Sample(beside), Color::Hex(0xff0000));
  // This is x -10 in the world, off the screen, where the picture stays transparent.
  EXPECT_EQ(shot.Sample({10, 10}).a, 0);
}

// A game that asks for a picture of the screen or of a camera gets it within the frame, or in the next; either costs
// that frame a small part of what reading the picture back costs.
TEST_F(ElementsTest, APictureOfTheScreenOrOfACameraCostsItsFrameLittleBesideTheDrawing) {
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
  GTEST_SKIP() << "the sanitizers' checks, not the work, would be measured";
#endif
  engine().SetScreenSize({2048, 1536});
  stage.Image("Panel", {.size = {1500, 900}}, {.color = Color::Hex(0x3080ff)});
  stage.Text("Words", {.at = {0, 300}, .size = {1500, 200}}, {.text = "小猫在哪里呀", .size = 120});
  Builder watched(SceneRoot());
  Camera& camera = watched.Child("Watching", {.hidden = true}).Add<Camera>();
  Renderer& renderer = engine().Get<Renderer>();
  // Without measuring, there would be no rasterising time to take off below.
  renderer.measuring = true;
  RunFrames(3);
  // Gives the milliseconds this thread spends on the request and the frame after it, less the time
  // spent rasterising.
  const auto frame = [&](const std::function<void()>& asking) {
    const double before = ThreadSeconds() - renderer.secondsRasterising();
    asking();
    RunFrames();
    return (ThreadSeconds() - renderer.secondsRasterising() - before) * 1000;
  };
  constexpr Rect kArea{{0, 0}, {1920, 1080}};
  const auto ofPart = [&] {
    stage.Add<Component>().StartRoutine(KivTool::ScreenShotTexRect(kArea, data / "part.png"));
  };
  const auto ofCamera = [&] { ASSERT_TRUE(KivTool::ScreenShotTexRectCamera(camera, kArea, data / "camera.png")); };
  // The better of two, as a frame's time may be lengthened by what the machine does meanwhile.
  double part = 1e9, watching = 1e9;
  for (int round = 0; round < 2; ++round) {
    // The picture is written some time after its frame, so a file left from the first round would
    // end the wait below at once.
    std::filesystem::remove(data / "part.png");
    part = std::min(part, frame(ofPart));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(data / "part.png"); }, 5));
    watching = std::min(watching, frame(ofCamera));
  }
  EXPECT_TRUE(DecodePicture(*ReadFile(data / "camera.png")));
  const std::string file = *ReadFile(data / "part.png");
  const double started = ThreadSeconds();
  const Bitmap shot = *DecodePicture(file);
  const double reading = (ThreadSeconds() - started) * 1000;
  EXPECT_THAT(Vec2(shot.width, shot.height), IsAt(1920, 1080));
  // The panel covers x 274 to 1774 and y 318 to 1218 of the screen, and the words begin at y 968.
  // The first point therefore meets bare panel, and the next lies outside it.
  EXPECT_EQ(shot.Sample({1000, 500}), Color::Hex(0x3080ff));
  EXPECT_NE(shot.Sample({100, 100}), Color::Hex(0x3080ff));
  // Against reading a picture of that size back, on one thread, so that a slower machine asks no more of itself.
  EXPECT_LT(part, reading / 10) << "ms, of a frame that took a picture of part of the screen, against " << reading;
  EXPECT_LT(watching, reading / 10) << "ms, of a frame that took a camera's picture, against " << reading;
}

TEST_F(ElementsTest, OnlyACameraOnTheSideAskedForIsOpened) {
  ASSERT_TRUE(WriteFile(data / "view", ColoursVideo()));
  engine().Provide(std::make_shared<CameraFeed>(OpenFileCamera(data / "view")));
  // Asking for the other side leaves `live` empty; only the second call fills it.
  Image& viewer = *stage.Image("Viewer", {});
  TextureRef live;
  KivTool::OpenCamera(live, viewer, false);
  EXPECT_FALSE(live);
  KivTool::OpenCamera(live, viewer, true);
  // The first picture comes from the camera's own thread, a frame or so later.
  EXPECT_TRUE(RunUntil([&] { return viewer.sprite().size() == Vec2(64, 32); }, 0.1));
  KivTool::CloseCamera(live);
  EXPECT_FALSE(Get<CameraFeed>().isRunning());
}

TEST_F(ElementsTest, AGifThatCirculatesPlaysOnceAndTheOtherLoops) {
  ASSERT_TRUE(WriteFile(data / "three.gif", Ffmpeg("-f lavfi -i testsrc=32x32:1:3", ".gif")));
  const std::string path = fs::relative(data / "three.gif", settings.packagedFolder);
  for (const bool circulate : {true, false}) {
    // The path is made relative to the packaged folder, since the GIF is written to the data
    // folder instead.
    const Image& image = *KivTool::PlayGif("Stage", path, circulate, {0.5f, 0.5f}, {32, 32})->node().Get<Image>();
    int changes = 0;
    Sprite last;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames();
      // Starting from an empty sprite, the first picture counts as a change too. Three pictures
      // played once make 3, while looping makes about 14 in 120 frames, over four rounds.
      changes += std::exchange(last, image.sprite()) != image.sprite();
    }
    EXPECT_THAT(changes, circulate ? Matcher<int>(3) : AllOf(Ge(13), Le(15)));
  }
}

TEST_F(ElementsTest, AFrameAnimationStepsEveryThirdFrameAndHoldsOrLoops) {
  std::vector<Sprite> frames;
  // Each picture has its own width, so the width alone tells which one is showing.
  for (int width = 1; width <= 4; ++width) frames.emplace_back(Texture::FromBitmap(Bitmap(width, 1)));
  Image& image = *stage.Image("Film", {});
  auto& animation = image.node().Add<KivFrameAnimation>();
  for (const bool loop : {false, true}) {
    std::string seen;
    // Both callbacks refer to this round's `seen`, so they are set anew before each play.
    animation.SetCircleEvent({owner, [&] { seen += 'o'; }});
    animation.OnComplete({owner, [&] { seen += '!'; }});
    animation.FrameAnimationPlay(frames, image, loop, 1);
    for (int step = 0; step < 8; ++step) {
      seen += std::to_string(std::lround(image.sprite().size().x));
      RunFrames(3);
    }
    // Without the loop the last picture stays. With it, each round ends in an o, but the
    // completion mark comes only after the first.
    EXPECT_EQ(seen, loop ? "134o!1234o1" : "134o!44444");
  }
}

TEST_F(ElementsTest, APressGivesOneGestureAtMost) {
  stage.Add<KivSlideLongPress>();
  const struct {
    Vec2 way;
    double seconds;
    std::string_view gesture;
  } cases[] = {{{6, 0}, 1.5, "右滑"}, {{-9, 3}, 0.1, "左滑"}, {{0, 6}, 0.1, "上滑"}, {{3, -9}, 0.1, "下滑"},
               {{5, 0}, 0.6, ""},     {{9, 9}, 0.6, ""},      {{0, 0}, 2.5, "长按"}};
  // A move of 6 is a slide and one of 5 is not, and an even diagonal gives nothing. The first row
  // is held for 1.5 seconds and must still give one gesture only.
  for (const auto& [way, seconds, gesture] : cases) {
    RunFrames();
    log.clear();
    Get<Input>().PointerDown({100, 100});
    RunFrames();
    Get<Input>().PointerMove(Vec2(100, 100) + way);
    RunFor(seconds);
    Get<Input>().PointerUp(Vec2(100, 100) + way);
    // No frame runs after the release, so a gesture has to be reported by then. Two of them would
    // be joined and fail the comparison.
    EXPECT_EQ(fmt::to_string(fmt::join(log, "")), gesture);
  }
}

TEST_F(ElementsTest, ADraggedElementFollowsThePointer) {
  Node& element = KivTool::CreateImage("Stage");
  element.Add<KivTapDrag>();
  Vec2 pointer = element.worldPosition();
  Get<Input>().PointerDown(pointer);
  RunFrames();
  Get<Input>().PointerMove(pointer += Vec2(30, 0));
  RunFrames();
  EXPECT_THAT(element.position, IsAt(60, 0)) << "the drag's beginning and its first step each count";
  Get<Input>().PointerMove(pointer += Vec2(0, 200));
  RunFrames();
  // Only the first step counts double: this one adds exactly its 200.
  EXPECT_THAT(element.position, IsAt(60, 200));
  EXPECT_FALSE(Get<Input>().multiTouch);
}

}  // namespace
}  // namespace tumbo
