/*
 * Plays whole paint lessons with simulated fingers and compares the strokes, stickers, sounds,
 * records and uploads that result with what each step should give. The fixture opens a lesson,
 * waits until the first pencil can be touched, and turns points on the picture into screen pixels,
 * so the tests speak in the picture's own coordinates. A test then paints, presses Next to move
 * from region to region, to the stickers and to the poster, and reads the state of the game's
 * singletons. Screen settings are changed before Reopen, and the question is altered through the
 * edit handed to Open or Begin.
 */
#include "games/paint/paint_game.h"

#include "core/paths.h"
#include "core/tools.h"
#include "engine/graphics/hit_test.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/io/store.h"
#include "games/paint/select_pencil.h"
#include "games/paint/stickers.h"
#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"
#include "ui/ending/end_panel.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// On the cake, in pixels from the picture's middle.
constexpr Vec2 kLowerTier{-250, -150}, kUpperTier{-150, 0}, kBesideTheCake{-470, -150};

// Looks the game's singletons up afresh on every call, so the helpers still reach the current
// lesson after a test has reopened it.
class PaintTest : public LessonTest {
 protected:
  // The edit alters the question before the lesson runs. The result is false if the opening
  // animation does not end or the first pencil stays out of reach, so callers assert it. Tests
  // whose lesson stops in a dialog or has no painting call Begin instead.
  bool Open(std::string_view lesson = "paint-cake", Edit edit = {}) {
    Begin(lesson, std::move(edit));
    return RunUntilEvent(PaintStartSpineEnd) && RunUntil([&] { return demo::CanTouch(PencilButton(0)); });
  }

  // Dereferences the instance unchecked, so it may be called only while a painting exists; a
  // question of unknown sub-type has none.
  PaintGame& Game() { return *PaintGame::Instance(); }
  painting::GameManager& Painter() { return *painting::GameManager::Instance(); }
  // The buttons are numbered 0 to 6 from the top down. The last one, 6, chooses the eraser.
  Node& PencilButton(int index) { return SelectPencil::Instance()->node().child(0).child(index); }
  // The tests read this list as oldest first: back() stands for the newest stroke.
  std::vector<Handle<Polyline>> Strokes() { return demo::Visible<Polyline>(); }
  // The point is counted from the picture's middle. The result follows the picture's present
  // place, so it has to be taken before the picture moves or shrinks.
  Vec2 OnPicture(Vec2 point) { return LocalToScreen(Game().mainImg->node(), point); }

  // Takes the points by value because they are overwritten with their screen positions. The two
  // frames afterwards let the strokes appear before a test counts them. A failed assertion leaves
  // only this helper, not the calling test.
  void Paint(std::vector<Vec2> points) {
    for (Vec2& point : points) point = OnPicture(point);
    ASSERT_TRUE(Do(demo::Stroke(points)));
    RunFrames(2);
  }
  // Presses without asking whether the press will be taken, which lets a test press during the
  // cool-down.
  void TapNext() { ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(Game().scene.nextStep->node())))); }
  // Waits before each press until the game takes one, since a press in the cool-down would be lost
  // and the test would stand one step behind.
  void Next(int times = 1) {
    for (int press = 0; press < times; ++press) {
      ASSERT_TRUE(RunUntil([&] { return Game().TakesNext(); }));
      TapNext();
      RunFrames(3);
    }
  }
};

TEST_F(PaintTest, StrokesStayInTheActiveRegion) {
  ASSERT_TRUE(Open());
  // The lower tier is the first region to paint, so a stroke on the upper tier leaves nothing yet.
  Paint({kUpperTier, kUpperTier + Vec2(200, 0)});
  EXPECT_THAT(Strokes(), IsEmpty());

  // The finger starts on the tier at (-50, -150), leaves it for (-470, -150) and comes back to
  // (-50, -230). Leaving the region cuts the line, so one gesture makes two strokes.
  Paint({kLowerTier + Vec2(200, 0), kBesideTheCake, kLowerTier + Vec2(200, -80)});
  EXPECT_THAT(Strokes(), SizeIs(2));

  ASSERT_TRUE(Do(demo::TapAt(OnPicture(kLowerTier))));
  RunFrames(2);
  ASSERT_THAT(Strokes(), SizeIs(3));
  const auto& dot = Strokes().back()->points();
  // A tap has one place only, so the line gets a second point 0.015 away on both axes, which gives
  // it a length to draw.
  EXPECT_THAT(dot.at(1) - dot.at(0), IsAt(-0.015, -0.015));
  // A later stroke has to lie over an earlier one, hence the higher order.
  EXPECT_GT(Strokes()[2]->sortingOrder, Strokes()[1]->sortingOrder);

  // With the old strokes cleared the count starts at zero. After Next the upper tier is the active
  // region: the lower tier now takes nothing and the upper one adds the single stroke.
  Painter().CleanCurrentShapeScreen();
  Next();
  Paint({kLowerTier});
  Paint({kUpperTier});
  EXPECT_THAT(Strokes(), SizeIs(1));
}

TEST_F(PaintTest, ARegionKeepsItsPicturesShapeAndIsAsWideAsThePicture) {
  ASSERT_TRUE(Open());
  const Node& picture = Game().mainImg->node();
  // Without this check an empty picture would pass, as the loop below would compare nothing.
  ASSERT_THAT(picture.child(0).children(), Not(IsEmpty()));
  for (const auto& region : picture.child(0).children()) {
    const Vec2 pixels = region->Get<Image>()->sprite().size();
    // One scale for both axes, together with a size in the sprite's own proportions, keeps the
    // region from being stretched. The width alone is tied to the picture; the height follows from
    // it.
    EXPECT_EQ(region->scale.x, region->scale.y) << region->name;
    EXPECT_FLOAT_EQ(region->size.x * region->scale.x, picture.size.x) << region->name;
    EXPECT_FLOAT_EQ(region->size.y / region->size.x, pixels.y / pixels.x) << region->name;
  }
}

// A point joins the stroke wherever the finger is on the region, however narrow the region is there: the tip of the
// cake's star, narrower than the pencil, takes paint like its middle.
TEST_F(PaintTest, TheNarrowTipOfARegionTakesPaint) {
  ASSERT_TRUE(Open());
  // The star is the third region, two presses after the opening.
  Next(2);
  const float pencil = Painter().currentThickness;
  std::vector<Vec2> tip;
  // Walks down the picture's middle column from 420 to 264 in steps of 4 and skips the rows where
  // no region lies under the column.
  for (float y = 420; y > 260; y -= 4) {
    const Vec2 world = Painter().drawCamera->ScreenToWorld(OnPicture({0, y}));
    if (CollidersAt(world).empty()) continue;
    // The region's width there, along the picture's rows.
    float width = 0;
    // Tries 400 columns one pixel apart and counts those that hit a collider, so the width comes
    // out in picture pixels.
    for (float x = -200; x < 200; x += 1) {
      if (!CollidersAt(Painter().drawCamera->ScreenToWorld(OnPicture({x, y}))).empty()) ++width;
    }
    // The pencil's thickness is in world units, so the count is multiplied by the world length of
    // one picture pixel in this row.
    const float widthInWorld = width * glm::length(Painter().drawCamera->ScreenToWorld(OnPicture({1, y})) - world);
    // A row belongs to the tip if it is clearly narrower than the pencil: for a thickness of 0.5
    // the limit would be 0.3.
    if (widthInWorld < 0.6f * pencil) tip.push_back({0, y});
  }
  // Two rows are the least that can give the stroke the two points asked for below.
  ASSERT_GE(tip.size(), 2u) << "the star has no tip narrower than the pencil";
  Paint(tip);
  ASSERT_THAT(Strokes(), Not(IsEmpty()));
  EXPECT_GE(Strokes().front()->points().size(), 2u);
}

TEST_F(PaintTest, AStrokeFollowsTheFingerInTheSameFrameAndMayDrip) {
  ASSERT_TRUE(Open());
  // Switches the drips on for this tool, so that a second line can be expected beside the stroke.
  Painter().currentTool->createPaintLines = true;
  Get<Input>().PointerDown(OnPicture(kLowerTier));
  // The finger rests before it moves, so the stroke has already begun when the move arrives.
  RunFor(0.2);
  const Vec2 finger = OnPicture(kLowerTier + Vec2(90, 0));
  Get<Input>().PointerMove(finger);
  RunFrames();
  // The first line is the stroke itself, the second is the drip.
  ASSERT_THAT(Strokes(), SizeIs(2));
  // The newest point, projected back to the screen, has to be the finger's own pixel: the line may
  // not lag a frame behind.
  EXPECT_THAT(Painter().drawCamera->WorldToScreen(Strokes()[0]->points().back()), IsAt(finger.x, finger.y));
  RunFor(1);
  // The drip's second point sinks below its first as time passes.
  EXPECT_LT(Strokes()[1]->points().at(1).y, Strokes()[1]->points().at(0).y);
}

// The pencils and the buttons that choose them lie whole on the screen, 40 pixels or more inside its edges, in
// every paint lesson on both screens, and each pencil lies on its own button.
TEST_F(PaintTest, ThePencilsLieWholeOnTheScreen) {
  constexpr float kMargin = 40;
  for (const ScreenPixels pixels : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const std::string_view lesson :
         {"paint-boat", "paint-cake", "paint-fish", "paint-house", "paint-ice-cream", "paint-surprise"}) {
      SCOPED_TRACE(fmt::format("{} on {}x{}", lesson, pixels.width, pixels.height));
      // The screen's size has to be set before Reopen, so that the lesson is laid out for it.
      settings.screen = pixels;
      Reopen();
      ASSERT_TRUE(Open(lesson));
      // On the 2340x1080 screen this runs from (40, 40) to (2300, 1040): the corner moves in by
      // one margin and the size shrinks by two.
      const Rect inside{Vec2(kMargin),
                        Vec2(static_cast<float>(pixels.width), static_cast<float>(pixels.height)) - 2.f * kMargin};
      const auto onScreen = [&](const Node& node, const Rect& box) {
        // Two opposite corners are enough for a box that stands upright on the screen.
        return inside.Contains(LocalToScreen(node, box.min)) && inside.Contains(LocalToScreen(node, box.max()));
      };
      const SkeletonView& box = *SelectPencil::Instance()->spineAni;
      EXPECT_TRUE(onScreen(box.node(), box.Bounds())) << "the pencils run off the screen";
      for (int pencil = 0; pencil < 7; ++pencil) {
        const Node& button = PencilButton(pencil);
        EXPECT_TRUE(onScreen(button, button.rect())) << "button " << pencil;
        const Vec2 middle = box.node().ToLocal(demo::CenterOf(button));
        // The pencils stand 150 apart around the middle one: pencil 0 at 450, pencil 3 at 0 and
        // pencil 6 at -450, measured in the pencil box's own space.
        EXPECT_NEAR(middle.y, (3 - pencil) * 150.f, 1) << "pencil " << pencil << " is not on its button";
      }
    }
  }
}

TEST_F(PaintTest, OnAPadThePencilsAreThinner) {
  settings.screen = {2048, 1536};
  Reopen();
  ASSERT_TRUE(Open());
  // The eraser comes first and the red pencil second, so the strokes below are in that order. The
  // eraser's trace is a line like the others, with a width of its own.
  for (const int pencil : {6, 0}) {
    ASSERT_TRUE(Do(demo::Tap(PencilButton(pencil))));
    Paint({kLowerTier});
  }
  ASSERT_THAT(Strokes(), SizeIs(2));
  EXPECT_FLOAT_EQ(Strokes()[0]->style().startWidth, 0.56f);
  EXPECT_FLOAT_EQ(Strokes()[1]->style().startWidth, 0.48f);
  EXPECT_EQ(Strokes()[1]->style().startColor, Color::Hex(0xca1a1d));
  // Choosing a pencil also says the name of its colour.
  EXPECT_TRUE(IsPlaying("红色"));
}

TEST_F(PaintTest, NextWaitsForThreeSecondsWithoutAFingerAndKeepsItsLook) {
  ASSERT_TRUE(Open());
  Next(2);
  // This press follows the last one after three frames, inside the cool-down, and must not count.
  TapNext();
  Get<Input>().PointerDown(OnPicture(kBesideTheCake));
  // The finger rests longer than the whole cool-down, which shows that time under a finger does
  // not shorten the wait.
  RunFor(5);
  Get<Input>().PointerUp(OnPicture(kBesideTheCake));
  EXPECT_EQ(Game().clickTimes, 2);
  // Next has one look: a press in the cool-down is only not taken.
  ASSERT_FALSE(Game().TakesNext());
  const Image& next = *Game().scene.nextStep->node().Get<Image>();
  EXPECT_EQ(next.color, kWhite);
  // The three seconds run from the moment the finger was lifted, not from the last press that was
  // taken.
  EXPECT_NEAR(Time([&] { return Game().TakesNext(); }), 3, 0.2);
  EXPECT_EQ(next.color, kWhite);

  // The third press taken ends the painting and opens the sticker stage; the next one goes on to
  // the poster although no sticker has been placed.
  Next();
  EXPECT_EQ(Game().paintState, PaintState::InDraging);
  EXPECT_THAT(demo::Visible<FruitItem>(), SizeIs(2));
  Next();
  EXPECT_EQ(Game().paintState, PaintState::GeneratePhotos);
}

TEST_F(PaintTest, ThePosterShowsStrokeStickerAndTopicButNoButtons) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(PencilButton(4))));
  Paint({kLowerTier, kLowerTier + Vec2(120, 0)});
  // Three regions, so three presses lead to the stickers.
  Next(3);
  const Handle<Node> cherries = demo::Visible<DragFruitToItem>().back()->node();
  const Vec2 home = cherries->worldPosition();
  // Let go away from its target, the sticker has to be back at its exact starting place two frames
  // later.
  ASSERT_TRUE(Do(demo::DragBy(cherries, {-100, 0})));
  RunFrames(2);
  EXPECT_EQ(cherries->worldPosition(), home);
  ASSERT_TRUE(Do(demo::Drag(cherries, Game().mainImg->node())));

  // The painting ends at 0.8 of its size and 40 pixels lower, and the poster starts 220 pixels in.
  const auto onPoster = [&](Vec2 point) { return (OnPicture(point) - Vec2(1170, 540)) * 0.8f + Vec2(950, 500); };
  // Both places are worked out before Next, because OnPicture follows the picture and the picture
  // shrinks for the poster. The middle of the screen, (1170, 540), becomes (950, 500) on the
  // poster. The stroke is sampled at its middle, 60 pixels from either end.
  const Vec2 stroke = onPoster(kLowerTier + Vec2(60, 0)), sticker = onPoster({-28, -12});
  Next();
  ASSERT_TRUE(RunUntilEvent(CloseAudio));
  for (const auto& button : demo::Visible<Button>())
    EXPECT_FALSE(demo::CanTouch(button->node())) << button->node().name;
  // The two waits follow each other: the record comes about two seconds after the audio closes,
  // and the star about two seconds after the record.
  EXPECT_NEAR(Time([&] { return !Records().empty(); }), 2, 0.1);
  EXPECT_NEAR(Time([&] { return !Sent(AswerRightShowStar).empty(); }), 2, 0.1);
  EXPECT_THAT(Records(), ElementsAre(true));

  const auto upload = server.Requests("/games/upload").at(0);
  EXPECT_EQ(upload.uploads.at(0).fileName, "picture.jpg");
  EXPECT_EQ(upload.Field("dataFlag"), "2");
  EXPECT_EQ(upload.Field("audioDuration"), "");
  // Decodes the bytes the server received, so the check covers the picture as it was sent and not
  // the one on the screen.
  const Bitmap poster = *DecodePicture(upload.uploads.at(0).bytes);
  EXPECT_EQ(Vec2(poster.width, poster.height), Vec2(1900, 1080));
  // Distance between two colours with channels from 0 to 1. The tolerances below leave room for
  // the losses of JPEG compression.
  const auto distance = [&](Vec2 point, Color wanted) {
    const Color found = poster.Sample(point);
    return glm::distance(Vec3(found.r, found.g, found.b), Vec3(wanted.r, wanted.g, wanted.b));
  };
  EXPECT_LT(distance(stroke, kPencilColors[4]), 0.15f);
  EXPECT_LT(distance(sticker, Color::Hex(0xe0304a)), 0.3f);
  EXPECT_LT(distance({1880, 60}, Color::Hex(0xd8ad85)), 0.1f) << "the party room's floor, where Next stood";
}

// Where the poster's proportions leave the screen bare, the bands are one calm colour from edge to edge: a picture
// there, enlarged or not, would meet the poster at a seam that cuts its clouds, trees and sea.
TEST_F(PaintTest, ThePostersMarginsAreOnePlainColourWithoutASeam) {
  constexpr ScreenPixels kPhone{2340, 1080}, kPad{2048, 1536};
  const std::tuple<std::string_view, ScreenPixels> cases[] = {
      {"paint-boat", kPhone},   {"paint-boat", kPad},  {"paint-surprise", kPhone},
      {"paint-surprise", kPad}, {"paint-house", kPad}, {"paint-cake", kPhone},
  };
  for (const auto& [lesson, pixels] : cases) {
    SCOPED_TRACE(fmt::format("{} on {}x{}", lesson, pixels.width, pixels.height));
    settings.screen = pixels;
    const Vec2 screen(pixels.width, pixels.height);
    Reopen();
    // Without the poster effect, whose confetti rains over the margins too.
    ASSERT_TRUE(Open(lesson, [](TestDetails& question) { question.quesContents->resource.localPath.clear(); }));
    // Searched anew on each call, since the node does not exist until the poster is made.
    const auto poster = [&] { return Game().scene.imageParent->Find("Poster"); };
    // Lessons differ in the number of steps before the poster, so this presses until it appears,
    // six times at most. The wait also ends if the poster comes without a further press.
    for (int press = 0; press < 6 && !poster(); ++press) {
      ASSERT_TRUE(RunUntil([&] { return Game().TakesNext() || poster(); }, 60));
      if (!poster()) TapNext();
      RunFrames(3);
    }
    ASSERT_TRUE(RunUntil([&] { return poster() != nullptr; }, 60));
    RunFor(1);  // Past the camera's flash.

    // Collects the areas that are allowed to differ from the margins; a node that is not shown
    // covers nothing.
    std::vector<Rect> covered;
    for (const Node* shown : {poster(), &Game().scene.PhotoFrame->node(), &Game().scene.posterRemind->node()}) {
      if (shown->activeInTree()) covered.push_back(shown->worldBounds());
    }
    const Bitmap screenShot = Get<Renderer>().CaptureScreen();
    std::vector<Vec2> bands;
    // A grid of points 24 pixels apart: on the phone 98 columns by 45 rows, less those that are
    // covered.
    for (float y = 2; y < screen.y; y += 24) {
      for (float x = 2; x < screen.x; x += 24) {
        // Each covered area grows by 4 pixels on every side, so that soft edges are not taken for
        // margin.
        const auto near = [&](const Rect& box) { return Rect{box.min - Vec2(4), box.size + Vec2(8)}.Contains({x, y}); };
        if (std::ranges::none_of(covered, near)) bands.emplace_back(x, y);
      }
    }
    ASSERT_GT(bands.size(), 100u) << "the poster leaves no margins";
    // The first margin point sets the colour that the others have to match, whatever that colour
    // is.
    const Color plain = screenShot.Sample(bands.front());
    int differing = 0;
    for (const Vec2& point : bands) {
      const Color found = screenShot.Sample(point);
      // Counts every point that differs but reports only the first three, so a bad margin does not
      // flood the log.
      if (glm::distance(Vec3(found.r, found.g, found.b), Vec3(plain.r, plain.g, plain.b)) > 0.02f && ++differing <= 3) {
        ADD_FAILURE() << "the margin at " << point.x << ", " << point.y << " reads " << found.r * 255 << ","
                      << found.g * 255 << "," << found.b * 255 << " beside " << plain.r * 255 << "," << plain.g * 255
                      << "," << plain.b * 255;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// The toast that tells a parent the work was saved stands in the room that the tilted photo leaves at the bottom of
// the screen, and covers no part of the photo.
TEST_F(PaintTest, TheSavedToastLiesBesideTheTiltedPhotoNotOnIt) {
  constexpr ScreenPixels kPhone{2340, 1080}, kPad{2048, 1536};
  const std::tuple<std::string_view, ScreenPixels> cases[] = {
      {"paint-cake", kPhone}, {"paint-ice-cream", kPhone}, {"paint-house", kPad}, {"paint-house", kPhone}};
  for (const auto& [lesson, pixels] : cases) {
    SCOPED_TRACE(fmt::format("{} on {}x{}", lesson, pixels.width, pixels.height));
    settings.screen = pixels;
    Reopen();
    ASSERT_TRUE(Open(lesson, [](TestDetails& question) { question.quesContents->resource.localPath.clear(); }));
    const Node& toast = Game().scene.posterRemind->node();
    // Presses Next until the toast shows, however many steps the lesson has; a toast that appears
    // during the wait ends the loop without another press.
    for (int press = 0; press < 6 && !toast.activeInTree(); ++press) {
      ASSERT_TRUE(RunUntil([&] { return Game().TakesNext() || toast.activeInTree(); }, 60));
      if (!toast.activeInTree()) TapNext();
      RunFrames(3);
    }
    ASSERT_TRUE(RunUntil([&] { return toast.activeInTree(); }, 60));
    const Node& photo = Game().scene.PhotoFrame->node();
    ASSERT_TRUE(photo.activeInTree());
    // The toast is measured on the screen, but the photo in its own space: the photo is tilted,
    // and its upright bounds would take in corners it does not cover.
    const Rect shown = toast.worldBounds(), framed = photo.rect();
    // Nine columns by three rows over the toast, edges included. Steps of 0.125 add up exactly in
    // binary, so the last column at 1 is reached.
    for (float x = 0; x <= 1; x += 0.125f) {
      for (const float y : {0.f, 0.5f, 1.f}) {
        const Vec2 point = shown.At({x, y}), onPhoto = photo.ToLocal(point);
        EXPECT_FALSE(framed.Contains(onPhoto)) << "the toast covers the photo at " << point.x << ", " << point.y;
      }
    }
    EXPECT_GE(shown.min.x, 40) << "the toast runs to the screen's left edge";
    EXPECT_GE(shown.min.y, 40) << "the toast runs to the screen's bottom edge";
  }
}

// A poster that stands upright fills the phone's height; the toast lies on it whole, in the middle of its foot, not
// across its edge and not over the pictures in its corners.
TEST_F(PaintTest, TheSavedToastLiesWithinAnUprightPoster) {
  for (const std::string_view lesson : {"paint-fish", "paint-surprise", "paint-boat"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    ASSERT_TRUE(Open(lesson, [](TestDetails& question) { question.quesContents->resource.localPath.clear(); }));
    const Node& toast = Game().scene.posterRemind->node();
    for (int press = 0; press < 6 && !toast.activeInTree(); ++press) {
      ASSERT_TRUE(RunUntil([&] { return Game().TakesNext() || toast.activeInTree(); }, 60));
      if (!toast.activeInTree()) TapNext();
      RunFrames(3);
    }
    // The toast alone is not enough: the poster stage must have been reached too before the two
    // are compared.
    ASSERT_TRUE(RunUntil([&] { return Game().paintState == PaintState::GeneratePhotos && toast.activeInTree(); }, 60));
    // What the poster holds is the band that the white mask covers.
    const Rect shown = toast.worldBounds(), onPoster = Game().scene.whiteMask->node().worldBounds();
    EXPECT_GE(shown.min.x, onPoster.min.x) << "the toast runs over the poster's left edge";
    EXPECT_LE(shown.max().x, onPoster.max().x) << "the toast runs over the poster's right edge";
    // Stricter than the sides: the toast has to stand 20 pixels or more above the band's lower
    // edge.
    EXPECT_GE(shown.min.y, onPoster.min.y + 20) << "the toast sits on the poster's lower edge";
    EXPECT_NEAR(shown.center().x, onPoster.center().x, 1) << "the toast stands off the poster's middle";
  }
}

TEST_F(PaintTest, AFailedUploadShowsAToastAndStillCountsAsRight) {
  server.Inject({.kind = demo::Fault::Status, .path = "/games/upload", .status = 500});
  // The zoom scale is a word instead of a number, which must not stop the painting from reaching
  // its poster.
  ASSERT_TRUE(Open("paint-house", [](TestDetails& question) { question.quesContents->zoomScale = "large"; }));
  Next(3);
  ASSERT_TRUE(RunUntilEvent(AswerRightShowStar));
  // The toast carries the server's status code in brackets, and the answer is recorded as right
  // all the same.
  EXPECT_THAT(Texts(ShowErrorText), ElementsAre("文件上传失败[500]"));
  EXPECT_THAT(Records(), ElementsAre(true));
}

// The end panel is the lesson's, with its stars, its mascot and its buttons: the poster that was just made is on the
// server, and nothing of it stands on the panel.
TEST_F(PaintTest, TheEndPanelShowsNoPoster) {
  ASSERT_TRUE(Open("paint-house"));
  Next(3);
  // Holds the texture itself, so its address cannot be given to another texture before the
  // comparison below.
  TextureRef poster;
  ASSERT_TRUE(RunUntil([&] {
    const Node* shown = Game().scene.imageParent->Find("Poster");
    // Caught as soon as the poster has its picture, while its node can still be found.
    if (shown && shown->Get<Image>()) poster = shown->Get<Image>()->sprite().texture;
    return poster != nullptr;
  }));
  ASSERT_TRUE(RunUntil([&] { return EndPanel::Instance() && EndPanel::Instance()->stage->btns->activeInTree(); }));
  const Node& panel = EndPanel::Instance()->stage->gameOverPanel->node();
  for (const auto& image : demo::Visible<Image>()) {
    // Images outside the panel may still show the poster and are passed over.
    if (!image->node().IsWithin(panel)) continue;
    EXPECT_NE(image->sprite().texture, poster) << image->node().name;
  }
}

// A poster is a screenful of pixels: the lesson's next game, which takes a poster of its own, holds none of the last
// one's.
TEST_F(PaintTest, TheNextGameOfTheLessonHoldsNoPosterOfTheLast) {
  ASSERT_TRUE(Open("paint-house"));
  Next(3);
  // A weak pointer watches the texture without keeping it alive; a TextureRef here would itself be
  // the holder the test looks for.
  std::weak_ptr<Texture> poster;
  ASSERT_TRUE(RunUntil([&] {
    const Node* shown = Game().scene.imageParent->Find("Poster");
    if (shown && shown->Get<Image>()) poster = shown->Get<Image>()->sprite().texture;
    return !poster.expired();
  }));
  ASSERT_TRUE(RunUntil([&] { return EndPanel::Instance() && EndPanel::Instance()->stage->btns->activeInTree(); }));
  ASSERT_TRUE(Do(demo::Tap(EndPanel::Instance()->stage->nextBtn->node())));
  // Between two games the instances can be null, so they are tested before the helpers that
  // dereference them. The last condition makes sure that it is the new game which is seen.
  ASSERT_TRUE(RunUntil([&] {
    return PaintGame::Instance() && SelectPencil::Instance() && demo::CanTouch(PencilButton(0)) &&
           !Game().scene.imageParent->Find("Poster");
  }));
  EXPECT_TRUE(poster.expired()) << "the first game's poster is still held";
}

TEST_F(PaintTest, AnOlderChildsPaintingEndsWithoutTheStars) {
  // Begins the lesson directly because Open has no room for the third argument, which carries the
  // period. With period 2 the game does not treat the child as a small one.
  Begin("paint-surprise", {}, {{"period", "2"}});
  ASSERT_TRUE(RunUntilEvent(PaintStartSpineEnd));
  ASSERT_FALSE(Game().isSmallAge);
  Next();
  ASSERT_TRUE(RunUntilEvent(GameOverUIShow));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(PaintTest, AMissingPosterEffectIsReportedButThePosterStillCounts) {
  ASSERT_TRUE(Open("paint-surprise", [](TestDetails& question) {
    // The question names an effect while its bundle is deleted from the disk, so loading it has to
    // fail.
    question.quesContents->resource.localPath = "effect.zip";
    fs::remove(Tools::ABSpinePathNoFile() + "paint_poster");
  }));
  Next();
  ASSERT_TRUE(RunUntilEvent(AnswerOver));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("资源加载错误008"));
}

TEST_F(PaintTest, StickersWithoutSoundOrOutlineLandAndTheLastOneEndsTheHints) {
  ASSERT_TRUE(Open("paint-cake", [](TestDetails& question) {
    // Both lists keep a single empty entry: the stickers have neither a sound nor a dotted outline
    // of their own.
    question.quesContents->dottedAudioList.assign(1, {});
    question.quesContents->dottedList.assign(1, {});
  }));
  Next(3);
  for (int left = 3; left > 0; --left) {
    EXPECT_THAT(Sent(CloseRemind), IsEmpty());
    // A sticker that has landed leaves the visible list, so the last of those remaining is taken:
    // index 2, then 1, then 0.
    ASSERT_TRUE(Do(demo::Drag(demo::Visible<DragFruitToItem>().at(left - 1)->node(), Game().mainImg->node())));
    RunFrames(2);
  }
  // The message goes out once, after the third sticker; the check in the loop shows that it did
  // not come earlier.
  EXPECT_THAT(Sent(CloseRemind), SizeIs(1));
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
}

// Many slots make a list longer than the screen: the panel stays on the screen and scrolls, so that the last
// stickers can still be reached.
TEST_F(PaintTest, AListOfManyStickersScrollsInAPanelThatStaysOnTheScreen) {
  constexpr int kSlots = 12;
  ASSERT_TRUE(Open("paint-cake", [](TestDetails& question) {
    QuesContent& content = question.quesContents;
    // Copied before the lists are refilled, because assign replaces the elements these values come
    // from.
    const auto choice = content.choiceList.at(0);
    const auto answer = content.answerList.at(0);
    content.choiceList.assign(kSlots, choice);
    content.answerList.assign(kSlots, answer);
    // Keys and slots both count from 1. Each choice gets a slot to itself, so the list grows to
    // twelve entries instead of several sharing one.
    for (int slot = 0; slot < kSlots; ++slot) content.choiceList[slot].key = content.choiceList[slot].answer = slot + 1;
  }));
  Next(3);
  ASSERT_TRUE(RunUntil([&] { return Game().scene.stickerPanel->node().activeInTree(); }));
  RunFrames(3);
  const Node& panel = Game().scene.stickerPanel->node();
  EXPECT_EQ(Game().scene.dragContent->node().childCount(), kSlots);
  // Content taller than its panel is what makes the list scroll.
  EXPECT_GT(Game().scene.dragContent->node().size.y, panel.size.y) << "the list does not scroll";
  const Rect shown = panel.worldBounds();
  EXPECT_GE(shown.min.y, 0);
  EXPECT_LE(shown.max().y, Tools::ScreenHeight());
}

TEST_F(PaintTest, ThePaintingComesBackAfterTheQuitQuestion) {
  ASSERT_TRUE(Open());
  Paint({kLowerTier});
  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
  RunFor(1.5);
  // The quit question hides the strokes without deleting them: after Cancel the old one is there
  // again, and the new one makes two.
  EXPECT_THAT(Strokes(), IsEmpty());
  ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->cancelBtn->node())));
  ASSERT_TRUE(RunUntilEvent(AlertPanelCancel));
  Paint({kLowerTier});
  EXPECT_THAT(Strokes(), SizeIs(2));
}

TEST_F(PaintTest, TheRightMouseButtonPansWithThePencilInHand) {
  ASSERT_TRUE(Open());
  // Zooms in first, because at full size the view has no room to pan.
  ASSERT_TRUE(Do(demo::Hold(FindNode("ZoomIn"), 1)));
  Input& input = Get<Input>();
  input.PointerMove(ScreenSize() / 2.f);
  RunFor(2);
  input.KeyDown(Key::RightMouse);
  RunFrames(2);
  input.PointerMove(ScreenSize() / 2.f + Vec2(270, 0));
  RunFor(1);
  input.KeyUp(Key::RightMouse);
  RunFor(1);
  // The camera moves against the hand. 270 of 1080 pixels is a quarter of the screen's height, and
  // at a half height of 2 the view is 4 units high, which gives 1 unit.
  EXPECT_NEAR(Game().scene.captureCamera->node().position.x, -1, 0.02);
  EXPECT_THAT(Strokes(), IsEmpty());
}

TEST_F(PaintTest, TheRandomPictureRepeatsOnlyAfterAllHaveHadTheirTurn) {
  std::vector<std::string> picks;
  // Three runs use up the three pictures, and a fourth starts again.
  for (int run = 0; run < 4; ++run) {
    Reopen();
    ASSERT_TRUE(Open("paint-surprise"));
    const Node& parts = Game().mainImg->node().child(0);
    // Once the pick is made, a single region is left under the picture, and its name carries the
    // picked number.
    ASSERT_TRUE(RunUntil([&] { return parts.childCount() == 1; }));
    picks.emplace_back(WithoutPrefix(parts.child(0).name, "Sprite"));
  }
  // The fourth pick may be any of the three, so it is dropped before the comparison.
  picks.pop_back();
  EXPECT_THAT(picks, testing::UnorderedElementsAre("0", "1", "2"));
  // The count goes on over the reopened lessons. The list still holds the first three picks in
  // their order, for instance "2,0,1", with nothing added by the fourth.
  EXPECT_EQ(Prefs().GetInt("PaintRandomTimes"), 4);
  EXPECT_EQ(Prefs().GetString("PaintRandomNum"), Join(picks, ","));
}

TEST_F(PaintTest, MissingPicturesAndBundlesEndInTheQuitDialog) {
  // Builds an edit that leaves the question as it is and deletes a bundle from the disk.
  const auto without = [](const char* bundle) {
    return [bundle](TestDetails&) { fs::remove(Tools::ABSpinePathNoFile() + bundle); };
  };
  const std::tuple<const char*, Edit, const char*> kCases[] = {
      {"paint-cake", [](TestDetails& question) { question.quesContents->outlineList.resize(2); }, "网络数据异常"},
      {"paint-cake", [](TestDetails& question) { question.quesContents->outlineList[0] = {}; }, "网络数据异常"},
      {"paint-surprise", [](TestDetails& question) { question.quesContents->regionList.clear(); }, "网络数据异常"},
      {"paint-boat", without("paint"), "资源加载错误015"},
  };
  for (const auto& [lesson, edit, message] : kCases) {
    Reopen();
    // Does not use Open, since what is awaited here is the dialog and not a painting ready for
    // touch.
    Begin(lesson, edit);
    ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(message));
  }

  Reopen();
  // Here the opening succeeds: the animation bundle is not missed until the second press of Next.
  ASSERT_TRUE(Open("paint-fish", [&](TestDetails& question) {
    question.quesContents->dottedList.clear();
    without("paint_animation")(question);
  }));
  Next(2);
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("资源加载错误013"));
}

// A picture without regions has nothing to paint: its outline is shown, and the first Next makes the poster, with no
// stickers in between.
TEST_F(PaintTest, APictureWithNothingToPaintGoesFromItsOutlineToThePoster) {
  for (const char* lesson : {"paint-cake", "paint-ice-cream", "paint-boat"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    ASSERT_TRUE(Open(lesson, [](TestDetails& question) { question.quesContents->regionList.clear(); }));
    // The shell's raycast node has to be inactive before the outline is examined and Next is
    // pressed.
    ASSERT_TRUE(RunUntil([&] { return !CourseShell::Instance().raycast->activeInTree(); }));
    const auto& outlines = main().testDetails.at(0).quesContents->outlineList;
    const std::string outline = fs::path(std::string(outlines.front().localPath)).filename();
    ASSERT_TRUE(Game().mainImg->sprite().texture);
    EXPECT_EQ(Game().mainImg->sprite().texture->name, outline);
    Next();
    EXPECT_FALSE(Game().scene.stickerPanel->node().activeInTree());
    // The server keeps its requests over all three lessons, so the poster's upload is checked as
    // one more than before.
    const size_t uploads = server.Requests("/games/upload").size();
    ASSERT_TRUE(RunUntil([&] { return !Records().empty(); }, 30));
    EXPECT_THAT(Records(), ElementsAre(true));
    EXPECT_THAT(server.Requests("/games/upload"), SizeIs(uploads + 1));
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  }
}

// An outline with no file that the opening does not show is the loader's to report; the painting goes on, and that
// step shows no outline. The random painting picks among its outlines only, so regions beyond them go unused.
TEST_F(PaintTest, AMissingOutlineLaterOnIsReportedAndThePaintingGoesOn) {
  const struct {
    const char* lesson;
    Edit edit;
    // How many error dialogs the case may raise: one for an outline that has no file, none for
    // outlines that are merely fewer than the regions.
    size_t dialogs;
  } kCases[] = {
      {"paint-cake", [](TestDetails& question) { question.quesContents->outlineList[1].localPath.clear(); }, 1},
      {"paint-cake",
       [](TestDetails& question) {
         auto& outlines = question.quesContents->outlineList;
         // Taken by value, because appending to the list can move its elements.
         const auto last = outlines.back();
         outlines.emplace_back();
         outlines.push_back(last);
       },
       1},
      {"paint-surprise", [](TestDetails& question) { question.quesContents->outlineList.resize(2); }, 0},
  };
  for (const auto& [lesson, edit, dialogs] : kCases) {
    SCOPED_TRACE(&edit - &kCases[0].edit);
    Reopen();
    Begin(lesson, edit);
    ASSERT_TRUE(RunUntilEvent(PaintStartSpineEnd));
    ASSERT_TRUE(RunUntil([&] { return Game().TakesNext(); }));
    EXPECT_THAT(Texts(NetErrorQuit), SizeIs(dialogs));
    // The dialog about bad question data would end the lesson, so it must not be among the
    // messages.
    EXPECT_THAT(Texts(NetErrorQuit), testing::Not(testing::Contains("网络数据异常")));
    const auto& outlines = main().testDetails.at(0).quesContents->outlineList;
    ASSERT_TRUE(Game().mainImg->sprite().texture);
    const std::string shown = Game().mainImg->sprite().texture->name;
    // The picture on show must be one of the outlines that do have a file, whichever step or
    // random pick it belongs to.
    EXPECT_TRUE(std::ranges::any_of(outlines, [&](const auto& outline) {
      return !outline.localPath.empty() && fs::path(std::string(outline.localPath)).filename() == shown;
    })) << shown;
  }
}

// The random painting's picked picture without a file is the loader's to report too: its region is painted bare.
TEST_F(PaintTest, ARandomPictureWithoutItsFileIsReportedAndStillPainted) {
  Begin("paint-surprise", [](TestDetails& question) {
    // The pick is random, so every outline loses its file and any pick meets the same case.
    for (auto& outline : question.quesContents->outlineList) outline.localPath.clear();
  });
  ASSERT_TRUE(RunUntilEvent(PaintStartSpineEnd));
  ASSERT_TRUE(RunUntil([&] { return Game().TakesNext(); }));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络不稳定，请更换网络再试试！"));
  EXPECT_FALSE(Game().mainImg->sprite().texture);
  EXPECT_THAT(demo::Visible<SpriteCollider>(), SizeIs(1)) << "the picked region";
}

// A painting whose picked outline has no region ends in the data dialog with nothing of the game going on behind
// it: no question voice, no reminder of it.
TEST_F(PaintTest, AnOutlineWithoutItsRegionEndsInTheDialogWithNothingSaidBehindIt) {
  Begin("paint-surprise", [](TestDetails& question) { question.quesContents->regionList.clear(); });
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
  // Forty seconds are longer than the 25 within which an idle child is reminded, so a reminder
  // still running would be heard.
  for (int second = 0; second < 40; ++second) {
    RunFor(1);
    for (const auto& source : demo::Visible<SoundSource>()) {
      // Looping sounds are allowed to go on; anything that plays just once would be a voice or an
      // effect of the game.
      if (source->isPlaying() && !source->loop) ADD_FAILURE() << source->clip->name << " plays behind the dialog";
    }
  }
}

// A sub-type that no template knows leaves the scene without a painting: the pencils still answer, with no thickness,
// and the return button leads out.
TEST_F(PaintTest, AnUnknownSubTypeLeavesTheSceneWithoutAPaintingAndItsWayOut) {
  Begin("paint-boat", [](TestDetails& question) { question.subType = "7"; });
  ASSERT_TRUE(RunUntil([&] { return SelectPencil::Instance() && SelectPencil::Instance()->spineAni->data(); }));
  RunFor(3);
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  // With no painting in the scene, the helpers that go through Game() may not be used in this
  // test.
  EXPECT_FALSE(PaintGame::Instance());
  for (int pencil = 0; pencil < 7; ++pencil) ASSERT_TRUE(Do(demo::Tap(PencilButton(pencil)))) << pencil;
  const auto choices = Sent(SwitchToolContent);
  ASSERT_THAT(choices, SizeIs(7));
  for (const EventData& choice : choices) EXPECT_EQ(choice.As<SwitchTools>().thickness, 0);
  // The choices were made from button 0 to button 6, so the last message is the eraser's.
  EXPECT_EQ(choices.back().As<SwitchTools>().paintTool, PaintTool::Eraser);

  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack());
}

// The scripted child, too, finds no painting there and goes home by the return button.
TEST_F(PaintTest, TheScriptedChildLeavesAQuestionOfAnUnknownKindByItsWayOut) {
  // Spoils the server's answer instead of editing the question: the first question's sub-type
  // arrives as minus one.
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "*/queryTestGame",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/subType"}});
  StartLesson("paint-fish");
  EXPECT_TRUE(Autoplay({}, 30));
  // The lesson hands back exactly once, and within the 30 given to the scripted run.
  EXPECT_THAT(handBacks, SizeIs(1));
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
}

TEST_F(PaintTest, AnIdleChildIsRemindedOfWhatTheStageAsks) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("LetsPaintAndNext"); }, 25));
  Next(3);
  // In the sticker stage the reminder is a different one, and it is given a longer wait.
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("LetsStickers"); }, 40));
}

TEST_F(PaintTest, WheelFingersAndButtonsZoomAndTheHandPansWithinThePicture) {
  ASSERT_TRUE(Open());
  Input& input = Get<Input>();
  const Camera& camera = *Game().scene.captureCamera;
  // References, so the checks below read the values as they are at that moment.
  const float& goal = Game().scene.zoom->currentOrthographicSize;
  const Vec2 middle = ScreenSize() / 2.f;
  ASSERT_TRUE(Do(demo::Tap("Hand")));
  ASSERT_TRUE(Do(demo::Stroke({middle, middle + Vec2(300, 0)})));
  // At full size the picture fills the view, and the hand has nowhere to move it.
  EXPECT_EQ(camera.node().position, Vec2());

  input.PointerMove(middle);
  input.TurnWheel(1);
  RunFrames(2);
  // One step of the wheel takes 0.2 off the half height of 5.
  EXPECT_NEAR(goal, 4.8, 1e-3);

  input.multiTouch = true;
  input.PointerDown(middle, 0);
  input.PointerDown(middle + Vec2(100, 0), 1);
  RunFrames(2);
  // The fingers spread from 100 to 180 pixels apart. Those 80 pixels take 0.8 off, from 4.8 to 4.
  input.PointerMove(middle + Vec2(180, 0), 1);
  RunFrames(2);
  input.PointerUp(middle, 0);
  input.PointerUp(middle + Vec2(180, 0), 1);
  // The camera glides towards its goal, so it gets time to settle before it is measured.
  RunFor(2);
  EXPECT_NEAR(camera.halfHeight, 4, 1e-2);

  ASSERT_TRUE(Do(demo::Stroke({middle, middle + Vec2(500, -400)})));
  RunFor(1);
  // The pull asks for about 3.7 units across and 3 down, but the view stops at the picture's edge.
  // At half height 4 out of 5 there is 1 unit of room vertically and 2340/1080 of that
  // horizontally.
  EXPECT_THAT(camera.node().position, IsAt(-2340 / 1080.f, 1));
  EXPECT_THAT(Strokes(), IsEmpty());

  ASSERT_TRUE(Do(demo::Hold(FindNode("ZoomIn"), 2)));
  // The zoom stops at 2 however long the button is held.
  EXPECT_EQ(goal, 2);
  Next(3);
  // On reaching the sticker stage the view returns to full size and to the middle, whatever the
  // child had zoomed to.
  EXPECT_EQ(camera.halfHeight, 5);
  EXPECT_EQ(camera.node().position, Vec2());
}

}  // namespace
}  // namespace tumbo
