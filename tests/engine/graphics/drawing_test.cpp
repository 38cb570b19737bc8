#include <link.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "engine/graphics/hit_test.h"
#include "engine/graphics/polyline.h"
#include "engine/graphics/view.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/engine/graphics/pixel_test.h"
#include "tests/support/allocations/allocations.h"

namespace tumbo {
namespace {

struct Drawing : PixelTest {
  // The name of what a tap lands on, at a point counted from the middle of the screen.
  static std::string Hit(Vec2 point) {
    const Node* node = HitTest(point + ScreenSize() / 2.f);
    return node ? node->name : "";
  }

  // A red square that is larger than the screen.
  static SkeletonRef RedSkeleton() {
    return *ReadSkeleton("red", [](const std::string& name) -> Result<std::string> {
      if (name == "red.atlas") return std::string("page.png\nsize: 4,4\nred\nbounds: 0,0,4,4\n");
      if (name == "page.png") return EncodePng(Bitmap(4, 4, kRed));
      return std::string(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "red"}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 400, "height": 400}}}}]})");
    });
  }

  // The box around the pixels of that colour, from the bottom left of the screen.
  static Rect Ink(Color color) {
    const Bitmap screen = Get<Renderer>().CaptureScreen();
    Vec2 low(1e3f), high;
    for (int i = 0; i < screen.width * screen.height; ++i) {
      const Vec2 point(i % screen.width, i / screen.width);
      if (screen.Sample(point) != color) continue;
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    return {low, high - low};
  }
};

TEST_F(Drawing, FinishedStrokesCostOnePictureAndStillFollowEveryChange) {
  const Builder paper = canvas.Child("Paper");
  for (int i = 0; i < 500; ++i) {
    const auto stroke = paper.With<Polyline>("Stroke");
    stroke->color = i == 100 ? kGreen : kRed;
    stroke->SetStyle({.startWidth = 10, .endWidth = 10});
    stroke->SetPoints({{-60, i == 100 ? 50 : -50}, {0, i == 100 ? 50 : -50}});
  }
  Get<Renderer>().measuring = true;
  const auto settle = [&] {
    RunFor(1);
    DrawList list;
    list.Clear(ScreenSize(), kBlack);
    View().Draw(list);
    EXPECT_LT(list.vertices().size(), 100u);
  };
  settle();
  EXPECT_EQ(Seen({{-30, 50}, {-30, -50}, {30, 50}}), "gr.");
  paper.node().position.x = 60;
  EXPECT_EQ(Seen({{-30, 50}, {30, -50}, {30, 50}}), ".rg");
  settle();
  paper.node().child(100).Destroy();
  RunFrames();
  EXPECT_EQ(Seen({{30, -50}, {30, 50}}), "r.");
}

TEST_F(Drawing, ASlicedImageKeepsItsCorners) {
  const auto image =
      canvas.Image("Box", kFill, {.sprite = Paint({"rwg", "www", "bwr"}), .border = 1, .pixelScale = 10});
  EXPECT_EQ(Seen({{-91, 90}, {90, 90}, {-91, -91}, {-89, 95}, {-95, 88}, {0, 0}}), "rgbwww");
  image->mode = ImageMode::Simple;
  EXPECT_EQ(Seen({{-50, 50}}), "r");
}

// A box stands in plain colour for a picture still to come; the picture then shows in its own colours, and a tint
// or a fade given later still applies to either.
TEST_F(Drawing, ABlankBoxGivesWayToAPictureInItsOwnColours) {
  const auto image = canvas.Image("Box", kFill, {.blank = kRed});
  EXPECT_EQ(Seen({{0, 0}}), "r");
  image->SetSprite(Paint({"gb"}));
  EXPECT_EQ(Seen({{-50, 0}, {50, 0}}), "gb");
  image->color = kGreen;
  EXPECT_EQ(Seen({{-50, 0}, {50, 0}}), "g.");
  image->SetSprite({});
  EXPECT_EQ(Seen({{0, 0}}), ".") << "a red box in green light";
  image->color = kWhite.WithAlpha(0);
  EXPECT_EQ(Seen({{0, 0}}), ".");
}

TEST_F(Drawing, AnOutlineShowsAroundThePictureOnEverySideAndBehindIt) {
  const auto image = canvas.Image("Box", {.size = {100, 100}}, {.color = kRed});
  image->outline = Image::Outline{.color = kGreen, .distance = {6, -6}};
  EXPECT_EQ(Seen({{0, 0}, {48, 48}, {53, 0}, {-53, 0}, {0, 53}, {0, -53}, {53, 53}, {58, 0}}), "rrggggg.");
  image->outline.reset();
  EXPECT_EQ(Seen({{53, 0}}), ".");
}

TEST_F(Drawing, EachModeCoversItsPartOfTheRectangle) {
  const auto image = canvas.Image("Box", kFill, {.sprite = Paint({"rg"}), .pixelScale = 50});
  const std::tuple<ImageMode, float, const char*> cases[] = {
      {ImageMode::Simple, 1, "rgrggr"},
      {ImageMode::Fit, 1, "....gr"},
      {ImageMode::Tiled, 1, "rgrgrg"},
      {ImageMode::FillRight, 0.5f, "r.r..r"},
      {ImageMode::FillDown, 0.25f, "rg...."},
      {ImageMode::FillClockwise, 0.25f, ".g..g."},
      {ImageMode::FillCounterClockwise, 0.75f, "r.rg.r"},
  };
  for (const auto& [mode, amount, expected] : cases) {
    image->mode = mode;
    image->fillAmount = amount;
    EXPECT_EQ(Seen({{-75, 70}, {75, 70}, {-75, -70}, {75, -70}, {25, 20}, {-25, -20}}), expected) << int(mode);
  }
}

TEST_F(Drawing, ATurnedMaskClipsASkeletonInsideAnotherMask) {
  const auto outer = canvas.Image("RightHalf", kFill, {.sprite = Paint({".w"})});
  outer.Add<Mask>();
  const auto bar = outer.With<Mask>("Bar", {.size = {180, 20}, .angle = 30});
  bar.With<SkeletonView>("Figure", {}, RedSkeleton());
  outer.Image("InOuter", {.at = {0, -80}, .size = {200, 10}}, {.color = kGreen});
  canvas.Image("After", {.at = {0, 80}, .size = {200, 10}}, {.color = kBlue});

  EXPECT_EQ(Seen({{61, 35}, {61, 0}, {61, 55}, {-61, -35}}), "r...");
  EXPECT_EQ(Seen({{50, -80}, {-50, -80}, {-50, 80}, {50, 80}}), "g.bb");
}

// A turned page: the plane along the fold is a mask without a graphic, turned about a pivot on its edge, inside a
// scaled book inside a window; the page moved into it keeps its place, and shows and takes taps on its side only.
TEST_F(Drawing, AFoldClipsAPageAndItsTapsInsideAScaledBookInAWindow) {
  const auto window = canvas.With<Mask>("Window", {.size = {150, 200}});
  const auto book = window.Child("Book", {.size = {400, 200}, .scale = 0.5f});
  const auto page = book.Blocker("Page", {.size = {400, 200}}, kBlue);
  page.With<SkeletonView>("Figure", {.scale = 0.1f}, RedSkeleton());
  page.Text("Words", {.at = {120, 60}, .size = {120, 60}}, {.text = "小青蛙", .size = 40, .color = kGreen});
  const auto plane = book.With<Mask>("Plane", {.size = {400, 400}, .pivot = Vec2{1, 0.5f}, .angle = 45});
  RunFrames();
  // The words stand above and right of where the fold will be: seen before, clipped after. No ink gives an empty box.
  EXPECT_GT(Ink(kGreen).size.x, 0);
  const Affine before = page.node().worldTransform();
  page.node().SetParent(plane, Keep::World);
  const Affine after = page.node().worldTransform();
  EXPECT_NEAR(glm::length(after.origin - before.origin), 0, 0.01f);
  EXPECT_NEAR(glm::length(after.x - before.x) + glm::length(after.y - before.y), 0, 0.001f);

  // Below and left of the fold the page shows; above and right of it, nothing; past the window, nothing.
  EXPECT_EQ(Seen({{-50, -20}, {50, 20}, {-5, -5}, {5, 5}, {-90, -30}}), "b.r..");
  EXPECT_LT(Ink(kGreen).size.x, 0);
  EXPECT_EQ(Hit({-50, -20}), "Page");
  EXPECT_NE(Hit({50, 20}), "Page");
}

TEST_F(Drawing, ARectangleMaskRoundsItsCornersAndKeepsThePictureInPlace) {
  const auto card = canvas.With<Mask>("Card", {.at = {20, 0}, .size = {120, 120}, .scale = -1});
  card->cornerRadius = 40;
  card.Image("Picture", {.size = {200, 200}}, {.sprite = Paint({"rg"})});
  EXPECT_EQ(Seen({{-35, 0}, {75, 0}, {30, 55}, {75, 55}, {85, 0}}), "grr..");
}

TEST_F(Drawing, ATapLandsOnTheTargetThatIsSeenOnTop) {
  const auto back = canvas.Blocker("Back", kFill, kRed);
  const auto window = canvas.With<Mask>("Window", {.size = {100, 100}});
  const auto front = window.Blocker("Front", {.size = {200, 200}}, kGreen);
  canvas.Image("Ornament", {.size = {10, 10}}, {.color = kBlue});
  EXPECT_EQ(Seen({{0, 0}, {30, 0}, {70, 0}}), "bgr");
  EXPECT_EQ(Hit({0, 0}) + Hit({70, 0}), "FrontBack");

  back->sortingOrder = 1;
  EXPECT_EQ(Seen({{0, 0}}) + Hit({0, 0}), "rBack");
  back->sortingOrder = 0;
  front.node().scale.x = 0;
  EXPECT_EQ(Hit({0, 0}), "Back");
  front.node().scale.x = 1;
  window.Add<Group>().blocksPointer = false;
  EXPECT_EQ(Hit({0, 0}), "Back");
}

TEST_F(Drawing, ASubtreeTurnedAboutYIsMirroredAndStillTakesTaps) {
  const auto card = canvas.Child("Card", kFill);
  card.Image("Face", {.at = {50, 0}, .size = {60, 60}}, {.sprite = Paint({"rg."}), .hitTarget = true})->hitsByShape =
      true;
  card.node().rotation.y = 180;
  EXPECT_EQ(Seen({{-30, 0}, {-50, 0}, {-70, 0}, {30, 0}}), "rg..");
  EXPECT_EQ(Hit({-30, 0}), "Face");
  EXPECT_EQ(Hit({-70, 0}) + Hit({30, 0}), "");
}

// The shape is worked out off the main thread once the picture is on screen, from the pixels it has then.
TEST_F(Drawing, APictureThatIsHitByShapeIsDecodedForItOnceAndAfreshWhenItChanges) {
  const TextureRef painted = Paint({"r."});
  std::atomic<int> decodes = 0;
  const auto counted = [&](std::string_view row) {
    return [&decodes, pixels = Paint({row})->ReadPixels()] {
      ++decodes;
      return pixels;
    };
  };
  painted->SetSource({2, 1}, counted("r."));
  canvas.Image("Face", {.size = {60, 30}}, {.sprite = painted, .hitTarget = true})->hitsByShape = true;
  EXPECT_EQ(Seen({{-15, 0}, {15, 0}}), "r.");
  // Once to draw it, and once for its shape before anybody asks.
  for (int wait = 0; wait < 1000 && decodes < 2; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(Hit({-15, 0}) + "|" + Hit({15, 0}), "Face|");
  EXPECT_EQ(decodes, 2);

  painted->SetSource({2, 1}, counted(".r"));
  EXPECT_EQ(Seen({{-15, 0}, {15, 0}}), ".r");
  EXPECT_EQ(Hit({-15, 0}) + "|" + Hit({15, 0}), "|Face");
}

// A panel over a whole game keeps the game's pictures off the GPU when the screen is taken; nothing else changes.
TEST_F(Drawing, WhatAnOpaquePanelHidesWhollyIsNotDecodedForAPictureAndAllElseShows) {
  std::atomic<int> decodes = 0;
  const TextureRef hidden = Paint({"b"});
  hidden->SetSource({1, 1}, [&decodes, pixels = hidden->ReadPixels()] {
    ++decodes;
    return pixels;
  });
  canvas.Image("Ground", kFill, {.sprite = Paint({"r"})});
  canvas.Image("Hidden", {.size = {60, 60}}, {.sprite = hidden});
  canvas.Image("Peeking", {.at = {50, 0}, .size = {40, 40}}, {.sprite = Paint({"b"})});
  const auto panel = canvas.Image("Panel", {.size = {100, 100}}, {.sprite = Paint({"gg", "gg"})});
  const std::vector<Vec2> points = {{0, 0},  {-50, -50}, {49, 49},  {40, 0},  {60, 0},
                                    {80, 0}, {-60, 0},   {20, -20}, {40, -40}};
  EXPECT_EQ(Seen(points),
            "gggg"
            "brr"
            "gg");
  EXPECT_EQ(decodes, 0);

  // Whatever lets the game show through draws it all: a panel that is not quite opaque, or one with a hole.
  panel->color = Color{1, 1, 1, 0.5f};
  EXPECT_EQ(Seen(points),
            "????"
            "brr"
            "??");
  EXPECT_EQ(decodes, 1);
  panel->color = kWhite;
  panel->SetSprite(Paint({"gg", "g."}));
  EXPECT_EQ(Seen(points),
            "gggg"
            "brr"
            "br");
}

// A page turned edge on, or a picture slid off the screen, draws no pixel, and taking the screen leaves it undecoded.
TEST_F(Drawing, WhatCoversNoPixelIsNotDecodedForAPicture) {
  std::atomic<int> decodes = 0;
  const auto counted = [&decodes](const TextureRef& texture) {
    texture->SetSource({1, 1}, [&decodes, pixels = texture->ReadPixels()] {
      ++decodes;
      return pixels;
    });
    return texture;
  };
  canvas.Image("Ground", kFill, {.sprite = Paint({"r"})});
  const auto turned = canvas.Image("Turned", {.size = {60, 60}}, {.sprite = counted(Paint({"b"}))});
  turned.node().rotation.y = 90;
  canvas.Image("Beside", {.at = {160, 0}, .size = {100, 100}}, {.sprite = counted(Paint({"b"}))});
  canvas.Image("Below", {.at = {0, -160}, .size = {100, 100}}, {.sprite = counted(Paint({"b"}))});
  canvas.Image("Peeking", {.at = {-140, 0}, .size = {100, 100}}, {.sprite = Paint({"g"})});
  EXPECT_EQ(Seen({{0, 0}, {-95, 0}, {95, 0}, {0, 95}, {0, -95}}), "rgrrr");
  EXPECT_EQ(decodes, 0);

  // Turned back a little, the page shows and is sent up.
  turned.node().rotation.y = 60;
  EXPECT_EQ(Seen({{0, 0}, {-95, 0}}), "bg");
  EXPECT_EQ(decodes, 1);
}

TEST_F(Drawing, CamerasDrawTheirLayersInOrderAndOffScreenWithAlpha) {
  const auto near = scene.With<Camera>("Near"), far = scene.With<Camera>("Far");
  near->depth = 1;
  near->layers = 1 << 2;
  far->layers = 1 << 1;
  const auto stroke = scene.With<Polyline>("Stroke");
  stroke.node().layer = 2;
  stroke->SetStyle({.startWidth = 2, .endWidth = 2, .startColor = kGreen, .endColor = kGreen});
  stroke->SetPoints({{-2, 0}, {2, 0}, {2, 3}});
  scene.Blocker("Paper", {.size = {8, 8}}, kRed).node().layer = 1;

  EXPECT_EQ(Seen({{0, 0}, {40, 50}, {-57, 0}, {-57, 17}, {90, 0}}), "gggr.");
  EXPECT_EQ(Hit({75, 0}) + Hit({85, 0}), "Paper");
  stroke->color.a = 0.5f;
  const Bitmap picture = Get<Renderer>().Capture(*near, {100, 100});
  EXPECT_EQ(picture.Sample({50, 50}), Color::Bytes(0, 255, 0, 128));
  EXPECT_EQ(picture.Sample({20, 20}).a, 0);
}

TEST_F(Drawing, TheScreenClearsToTheDeepestCamerasColour) {
  const Vec2 corner{1, 1};
  EXPECT_EQ(Get<Renderer>().CaptureScreen().Sample(corner), kBlack);
  const auto near = scene.With<Camera>("Near"), far = scene.With<Camera>("Far");
  near->depth = 1;
  near->background = kGreen;
  far->background = Color::Hex(0xFFFAE6);
  EXPECT_EQ(Get<Renderer>().CaptureScreen().Sample(corner), Color::Hex(0xFFFAE6));
  far->SetEnabled(false);
  EXPECT_EQ(Get<Renderer>().CaptureScreen().Sample(corner), kGreen);
}

TEST_F(Drawing, ChineseTextWrapsAndTakesItsTags) {
  const auto label =
      canvas.Text("Label", {.size = {130, 200}},
                  {.text = "小猫在<color=#00ff00>哪</color>", .size = 40, .color = kRed, .align = {0, 1}});
  EXPECT_THAT(label->PreferredSize(), IsAt(160, 96));
  const Rect first = Ink(kRed), second = Ink(kGreen);
  EXPECT_NEAR(first.size.x, 115, 6);
  EXPECT_NEAR(first.center().y, 176, 4);
  EXPECT_NEAR(second.center().x, 55, 4);
  EXPECT_NEAR(second.center().y, 128, 4);

  label->text = "<size=80>田</size>";
  label->outline = 5;
  label->outlineColor = kBlue;
  EXPECT_GT(Ink(kRed).size.x, 50);
  EXPECT_LT(glm::distance(Ink(kBlue).center(), Ink(kRed).center()), 2);
  EXPECT_NEAR(Ink(kBlue).size.x - Ink(kRed).size.x, 10, 2);
}

TEST_F(Drawing, ChineseTextBreaksBetweenWordsAndNeverBeforeClosingPunctuation) {
  // Four letters fit a line; "继续" is one word, so the first line ends after "后".
  const auto label =
      canvas.Text("Label", {.size = {170, 100}}, {.text = "更新后继续", .size = 40, .color = kRed, .align = {0, 1}});
  EXPECT_NEAR(Ink(kRed).size.x, 115, 6);
  EXPECT_NEAR(label->PreferredSize().y, 2 * 48, 1);

  // Two letters fit a line. The comma may not begin one, so a word too long for the line gives way.
  label->text = "小猫<color=#00ff00>，</color>小狗";
  label.node().SetRectSize({90, 100});
  EXPECT_NEAR(label->PreferredSize().y, 3 * 48, 1);
  EXPECT_GT(Ink(kGreen).min.x - Ink(kRed).min.x, 30);
}

TEST_F(Drawing, AWrappedLineThatFitsItsBoxButForTheSpaceAfterItKeepsItsSize) {
  const auto label = canvas.Text("Label", {.size = {1000, 200}}, {.text = "aa bb", .size = 40, .color = kRed});
  label.node().SetRectSize({label->PreferredSize().x + 1, 200});
  label->text = "aa bb cc";
  const Rect whole = Ink(kRed);
  label->shrinksToFit = true;
  EXPECT_NEAR(Ink(kRed).size.y, whole.size.y, 1) << "a label that fits is not shrunk";
}

TEST_F(Drawing, ManyPicturesShareADrawCallAndAStillFrameIsNotDrawnAgain) {
  const std::vector<TextureRef> pictures{Paint({"r"}), Paint({"g"}), Paint({"b"}), Paint({"w"})};
  for (int i = 0; i < 100; ++i) {
    canvas.Image("Dot", {.at = {i * 2 - 99, 0}, .size = {2, 2}}, {.sprite = pictures[i % 4]});
  }
  EXPECT_EQ(Seen({{-100, 0}, {-98, 0}, {-96, 0}, {-94, 0}}), "rgbw");
  Renderer& renderer = Get<Renderer>();
  renderer.measuring = true;
  RunFrames(5);
  EXPECT_EQ(renderer.drawCalls(), 1);
  EXPECT_EQ(renderer.framesDrawn(), 1);

  pictures[0]->SetPixels(Bitmap(1, 1, kBlue));
  RunFrames(5);
  EXPECT_EQ(renderer.framesDrawn(), 2);
  EXPECT_EQ(Seen({{-100, 0}}), "b");
}

// A screen that waits for a child's answer may stand for minutes; a frame of it must cost only the drawing.
TEST_F(Drawing, AStillFrameAllocatesNothingAndAMovingOneNextToNothing) {
  std::vector<TextureRef> pictures;
  for (const auto letter : {"r", "g", "b", "w", "rg", "gb"}) pictures.push_back(Paint({letter}));
  for (int i = 0; i < 60; ++i) {
    canvas.Image("Dot", {.at = {i * 3 - 90, -60}, .size = {3, 3}}, {.sprite = pictures[i % pictures.size()]});
  }
  const auto card = canvas.With<Mask>("Card", {.at = {0, 40}, .size = {160, 80}});
  card->cornerRadius = 20;
  card.Image("Picture", kFill, {.sprite = pictures[4]});
  const auto moving =
      card.Text("Words", kFill, {.text = "小猫在<color=#00ff00>哪</color>里呀", .size = 30, .color = kRed});
  moving->outline = 2;
  const auto fitted = canvas.Text("Fitted", {.at = {0, -20}, .size = {60, 30}}, {.text = "更新后继续", .size = 30});
  fitted->shrinksToFit = true;
  Renderer& renderer = Get<Renderer>();
  renderer.measuring = true;
  RunFrames(10);

  constexpr int kFrames = 30;
  const size_t still = AllocationsSoFar();
  RunFrames(kFrames);
  EXPECT_EQ(AllocationsSoFar() - still, 0u);

  const int drawn = renderer.framesDrawn();
  const size_t moved = AllocationsSoFar();
  for (int i = 0; i < kFrames; ++i) {
    moving.node().position.x = static_cast<float>(i % 7 + 1);
    RunFrames();
  }
  EXPECT_EQ(renderer.framesDrawn(), drawn + kFrames);
  EXPECT_LE(AllocationsSoFar() - moved, size_t{kFrames});
}

// New letters are made in the frame that first shows them. An outline is made from the letter itself, so the frame that
// first shows a line outlined costs less than the one that first showed its letters.
TEST_F(Drawing, OutliningALineCostsItsFrameLittleBesideTheLettersThemselves) {
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
  GTEST_SKIP() << "the sanitizers' checks, not the work, would be measured";
#endif
  Renderer& renderer = Get<Renderer>();
  renderer.measuring = true;
  const auto label = canvas.Text("Label", kFill, {.text = "一", .size = 64});
  const auto frame = [&] {
    const double before = ThreadSeconds() - renderer.secondsRasterising();
    RunFrames();
    return ThreadSeconds() - renderer.secondsRasterising() - before;
  };
  RunFrames();
  label->text = "继续更新播放暂停返回场景录音保存";
  const double plain = frame();
  label->outline = 4;
  const double outlined = frame();
  EXPECT_LT(outlined, plain / 2) << "the letters took " << plain << " s, their outlines " << outlined << " s";
}

// Shows every frame as a window does, off screen.
class ShownFrames : public Display {
 public:
  explicit ShownFrames(std::shared_ptr<Display> screen = OpenHeadlessDisplay()) : screen(std::move(screen)) {}
  bool ShowsFrames() const override { return true; }
  void Show(const DrawList& list) override {
    ++shown;
    screen->Render(list, [](const Bitmap&) {});
  }
  void ShownAgain(const DrawList& list) override { screen->ShownAgain(list); }
  void Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take) override {
    screen->Render(list, take);
  }
  bool Holds(const Texture& texture) const override { return screen->Holds(texture); }
  size_t HeldBytes() const override { return screen->HeldBytes(); }
  size_t StoragesMade() const override { return screen->StoragesMade(); }
  Vec2 Room() const override { return room; }

  int shown = 0;
  Vec2 room;

 private:
  std::shared_ptr<Display> screen;
};

// Letters are white, so a page of them, 512 pixels square, goes up as grey and alpha: half the bytes of colours, and
// the text looks the same in its colour and outline.
TEST_F(Drawing, APageOfLettersTakesTwoBytesAPixel) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  const auto label = canvas.Text("Label", kFill, {.text = "<size=80>田</size>", .size = 40, .color = kRed});
  label->outline = 5;
  label->outlineColor = kBlue;
  RunFrames();
  EXPECT_EQ(display->HeldBytes(), size_t{512} * 512 * 2);
  EXPECT_GT(Ink(kRed).size.x, 50);
  EXPECT_LT(glm::distance(Ink(kBlue).center(), Ink(kRed).center()), 2);
  EXPECT_NEAR(Ink(kBlue).size.x - Ink(kRed).size.x, 10, 2);
}

// A photo that costs a long decode: noise, whose top left quarter is red.
std::string NoisyPhoto(int side) {
  Bitmap photo(side, side);
  std::mt19937 noise(1);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool red = x < side / 2 && y < side / 2;
      const uint32_t bits = noise();
      for (int i = 0; i < 3; ++i) photo.At(x, y)[i] = red ? (i == 0 ? 255 : 0) : static_cast<uint8_t>(bits >> i * 8);
      photo.At(x, y)[3] = 255;
    }
  }
  return EncodePng(photo);
}

// While a photo decodes, the frames go on: a reply that comes meanwhile is not kept waiting for it.
TEST_F(Drawing, APictureIsDecodedOffTheFrameThatDrawsIt) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  const std::string png = NoisyPhoto(2048);
  const double started = ThreadSeconds();
  ASSERT_TRUE(DecodePicture(png));
  const double decoding = ThreadSeconds() - started;

  // The first frame starts OpenGL, which it does for something to show.
  canvas.Image("Dot", {.size = {2, 2}}, {.color = kGreen});
  RunFrames();
  canvas.Image("Photo", kFill, {.sprite = *Texture::FromFileBytes(png)});
  const double before = ThreadSeconds();
  RunFrames(3);
  const double drawing = ThreadSeconds() - before;
  EXPECT_GE(display->shown, 2);
  EXPECT_LT(drawing, decoding / 3) << "the frames took " << drawing << " s, and a decode takes " << decoding << " s";
  EXPECT_EQ(Seen({{-50, 50}, {50, -50}}), "r?");
}

// Software OpenGL keeps every texture in the process: art larger than the window shows it costs memory for nothing.
TEST_F(Drawing, APictureGoesUpNoLargerThanTheWindowShowsItAndIsReadAgainWhenItGrows) {
  const auto display = std::make_shared<ShownFrames>();
  display->room = {100, 100};
  engine.Provide(std::make_shared<Renderer>(display));
  Bitmap halves(800, 400, kRed);
  for (int y = 0; y < halves.height; ++y) {
    for (int x = halves.width / 2; x < halves.width; ++x) halves.At(x, y)[0] = 0, halves.At(x, y)[1] = 255;
  }
  const TextureRef art = *Texture::FromFileBytes(EncodePng(halves));
  const auto image = canvas.Image("Art", {.size = {100, 50}}, {.sprite = art});
  RunFrames(3);
  // A window of half the screen shows it 50 pixels wide.
  const auto isAbout = [](Vec2 size, float width) {
    return size.x >= width && size.x <= width * 1.2f + 1 && std::abs(size.x / size.y - 2) < 0.05f;
  };
  EXPECT_PRED2(isAbout, art->gpuSize(), 50);
  EXPECT_EQ(art->size(), Vec2(800, 400));

  image.node().scale = {4, 4};
  RunFrames(3);
  EXPECT_PRED2(isAbout, art->gpuSize(), 200);
  // A picture taken of the screen shows it at the screen's own size, 400 pixels wide.
  EXPECT_EQ(Seen({{-90, 0}, {-10, 0}, {10, 0}, {90, 0}}), "rrgg");
  EXPECT_PRED2(isAbout, art->gpuSize(), 400);
}

// A backdrop cut to cover the screen goes up as the part of it that shows, wherever it moves, and looks just as the
// same part drawn from the whole picture does; shown beyond that part, it goes up whole from then on.
TEST_F(Drawing, APictureCutToCoverItsRectangleGoesUpAsThePartThatShows) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  // Something is shown without it.
  canvas.Image("Dot", {.size = {2, 2}}, {.color = kBlue});
  // Texel a pixel, and shrunk to half.
  for (const int width : {200, 400}) {
    SCOPED_TRACE(width);
    // Noise between strips of green and then blue at the top and the bottom, a quarter of it each, which the screen
    // cuts off.
    Bitmap art(width, width * 2);
    std::mt19937 noise(1);
    for (int y = 0; y < art.height; ++y) {
      const int strip = y < art.height / 8 || y >= art.height * 7 / 8   ? 2
                        : y < art.height / 4 || y >= art.height * 3 / 4 ? 1
                                                                        : -1;
      for (int x = 0; x < art.width; ++x) {
        const uint32_t bits = noise();
        for (int i = 0; i < 3; ++i)
          art.At(x, y)[i] = strip < 0 ? static_cast<uint8_t>(bits >> i * 8) : i == strip ? 255 : 0;
        art.At(x, y)[3] = 255;
      }
    }
    const TextureRef picture = *Texture::FromFileBytes(EncodePng(art));
    const auto image = canvas.Image("Backdrop", kFill, {.sprite = picture, .mode = ImageMode::Cover});
    // The part the screen shows, half the picture's rows, and a row more on each side.
    const size_t whole = size_t{200} * 400 * 4, part = size_t{200} * 202 * 4;
    // Taken of the screen, it goes up as it is decoded, and for a window a worker decodes it.
    const Bitmap taken = Get<Renderer>().CaptureScreen();
    EXPECT_EQ(display->HeldBytes(), part);
    image.node().SetActive(false);
    RunFrames();
    ASSERT_EQ(display->HeldBytes(), 0);
    image.node().SetActive(true);
    RunFrames(5);
    EXPECT_EQ(display->HeldBytes(), part);
    const Bitmap cut = Get<Renderer>().CaptureScreen();
    EXPECT_EQ(Seen({{0, 99}, {0, -99}}).find_first_of("gb"), std::string::npos);

    // A frame that moves it, or shows less of it, decodes nothing.
    const size_t storages = display->StoragesMade();
    for (int i = 0; i < 5; ++i) {
      image.node().position = {i * 10.f, i * 5.f};
      image.node().size = {0, i * -10.f};
      RunFrames();
    }
    EXPECT_EQ(display->StoragesMade(), storages);
    EXPECT_EQ(display->HeldBytes(), part);

    // The same part of the same picture drawn from the whole is the same to the pixel.
    image.node().position = {};
    image.node().size = {};
    image->mode = ImageMode::Simple;
    Sprite middle(picture);
    middle.area = {{0, art.height / 4.f}, {art.width * 1.f, art.height / 2.f}};
    image->SetSprite(middle);
    RunFrames(5);
    EXPECT_EQ(display->HeldBytes(), whole);
    const Bitmap fromWhole = Get<Renderer>().CaptureScreen();
    EXPECT_TRUE(fromWhole.rgba == cut.rgba);
    EXPECT_TRUE(fromWhole.rgba == taken.rgba);

    // Shown whole, it goes up whole.
    image->mode = ImageMode::Cover;
    image->SetSprite({picture});
    image.node().size = {-100, 0};
    RunFrames(5);
    EXPECT_EQ(Seen({{0, 99}, {0, 60}, {0, -60}, {0, -99}}), "bggb");
    EXPECT_EQ(display->HeldBytes(), whole);
    image.node().Destroy();
    RunFrames();
  }
}

// A window's first pixels wait for no shader when its screen is one colour under what it shows: the colour only
// clears the screen, as a bare window's first frame does, and a fresh context has nothing to compile for it.
TEST_F(Drawing, AScreenOfOneColourIsUpAsSoonAsAnEmptyOne) {
  // The middle of the screen, from a renderer of its own.
  const auto firstPicture = [&](Color seen) {
    Renderer fresh;
    const double started = ThreadSeconds();
    EXPECT_EQ(fresh.CaptureScreen().Sample(ScreenSize() / 2.f), seen);
    return ThreadSeconds() - started;
  };
  // The first opens OpenGL for the whole program; the next shows what a screen costs that draws nothing.
  firstPicture(kBlack);
  const double empty = firstPicture(kBlack);
  const auto panel = canvas.Image("Panel", kFill, {.color = kBlue});
  const double oneColour = firstPicture(kBlue);
  EXPECT_LT(oneColour, empty * 1.5) << "an empty screen took " << empty << " s, one of one colour " << oneColour;

  // What lies on it is drawn as ever, and so is a panel that leaves some of the screen to the background.
  canvas.Image("Dot", {.size = {20, 20}}, {.color = kRed});
  EXPECT_EQ(Seen({{-90, -90}, {0, 0}, {90, 90}}), "brb");
  panel.node().scale = {0.5f, 0.5f};
  EXPECT_EQ(Seen({{-90, -90}, {-40, -40}, {0, 0}, {90, 90}}), ".br.");
}

// Before the first scene has anything in it a window shows nothing, so that the first picture waits for no frame of
// black to be sent to the screen.
TEST_F(Drawing, AWindowShowsNoFrameBeforeTheSceneHasAnything) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  RunFrames(3);
  EXPECT_EQ(display->shown, 0);
  canvas.Image("Panel", kFill, {.color = kBlue});
  RunFrames();
  EXPECT_EQ(display->shown, 1);
  EXPECT_EQ(Seen({{0, 0}}), "b");
}

// Frames that are only measured go nowhere, so their pictures stay compressed.
TEST_F(Drawing, AFrameThatNoWindowShowsDecodesNoPicture) {
  const TextureRef art = *Texture::FromFileBytes(EncodePng(Bitmap(40, 20, kRed)));
  canvas.Image("Art", {.size = {40, 20}}, {.sprite = art});
  Get<Renderer>().measuring = true;
  RunFrames(3);
  EXPECT_EQ(art->gpuSize(), Vec2());
  EXPECT_FALSE(art->decoded());
  EXPECT_EQ(Seen({{0, 0}}), "r");
}

// A screen of many new pictures does not start a thread for each: every worker that decodes keeps memory of its own.
TEST_F(Drawing, AFewPicturesAreDecodedAtOnceAndTheFrameShowsThemAll) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  std::vector<TextureRef> pictures;
  for (int i = 0; i < 12; ++i) {
    pictures.push_back(*Texture::FromFileBytes(EncodePng(Bitmap(20, 20, i % 2 ? kRed : kGreen))));
    canvas.Image("Dot", {.at = {i * 10 - 60, 0}, .size = {10, 10}}, {.sprite = pictures.back()});
  }
  RunFrames();
  const auto started = std::ranges::count_if(pictures, [](const TextureRef& each) { return each->gpuSize().x > 0; });
  EXPECT_EQ(started, 3);
  EXPECT_EQ(display->shown, 0);
  RunFrames(5);
  EXPECT_EQ(display->shown, 1);
  EXPECT_EQ(Seen({{-60, 0}, {-50, 0}, {40, 0}, {50, 0}}), "grgr");
}

// A picture decoded for a frame that no longer shows it, as a scene that moved on does, does not keep its pixels for
// ever: they are let go once it has been left out a while, and read again if it comes back.
TEST_F(Drawing, ADecodeThatNoFrameTakesIsLetGo) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  canvas.Image("Dot", {.size = {2, 2}}, {.color = kGreen});
  RunFrames();
  const TextureRef art = *Texture::FromFileBytes(EncodePng(Bitmap(40, 20, kRed)));
  const auto image = canvas.Image("Art", {.size = {40, 20}}, {.sprite = art});
  RunFrames();
  ASSERT_TRUE(art->decoding() || art->decoded());
  image.node().SetActive(false);
  art->AwaitDecoding();
  RunFrames(5);
  EXPECT_TRUE(art->decoded()) << "a picture left out for a moment keeps its decode";
  RunFrames(40);
  EXPECT_FALSE(art->decoded());
  EXPECT_FALSE(display->Holds(*art));

  image.node().SetActive(true);
  RunFrames(5);
  EXPECT_TRUE(display->Holds(*art));
  EXPECT_EQ(Seen({{0, 0}}), "r");
}

// Out of sight, a small picture stays uploaded for the frames that bring it back, as a pressed face or a hint does, but
// a large one goes at once: one the size of a backdrop would take the room of dozens of small ones, and seldom comes
// back.
TEST_F(Drawing, OnlySmallPicturesStayUploadedOutOfSight) {
  const auto display = std::make_shared<ShownFrames>(OpenHeadlessDisplay(6 << 20));
  engine.Provide(std::make_shared<Renderer>(display));
  canvas.Image("Dot", {.size = {2, 2}}, {.color = kBlue});
  const TextureRef small = *Texture::FromFileBytes(EncodePng(Bitmap(40, 40, kRed)));
  const TextureRef large = *Texture::FromFileBytes(EncodePng(Bitmap(800, 800, kGreen)));
  const auto face = canvas.Image("Face", {.at = {-50, 0}, .size = {40, 40}}, {.sprite = small});
  const auto backdrop = canvas.Image("Backdrop", {.at = {400, 0}, .size = {800, 800}}, {.sprite = large});
  RunFrames(5);
  ASSERT_TRUE(display->Holds(*small));
  ASSERT_TRUE(display->Holds(*large)) << "a texel a pixel: " << large->gpuSize().x;

  face.node().SetActive(false);
  backdrop.node().SetActive(false);
  RunFrames(2);
  EXPECT_TRUE(display->Holds(*small));
  EXPECT_FALSE(display->Holds(*large));

  // Each comes back as it was.
  face.node().SetActive(true);
  backdrop.node().SetActive(true);
  RunFrames(5);
  EXPECT_EQ(Seen({{-50, 0}, {50, 0}}), "rg");
}

// An opaque sheet over the whole screen, as a story's page is over its map, hides all beneath it: that is left out of
// the frame, and a large picture there leaves the GPU once it has been hidden a while, but not for a curtain's moment.
TEST_F(Drawing, WhatASheetOverTheWholeScreenHidesLeavesTheGpuAfterAWhile) {
  const auto display = std::make_shared<ShownFrames>(OpenHeadlessDisplay(6 << 20));
  engine.Provide(std::make_shared<Renderer>(display));
  const TextureRef large = *Texture::FromFileBytes(EncodePng(Bitmap(800, 800, kGreen)));
  canvas.Image("Backdrop", {.size = {800, 800}}, {.sprite = large});
  const auto sheet = canvas.Image("Sheet", kFill, {.color = kBlue});
  // Something moves on the sheet, so that every frame is drawn.
  const auto dot = canvas.Image("Dot", {.size = {2, 2}}, {.color = kRed});
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      dot.node().position.x = dot.node().position.x > 0 ? -10.f : 10.f;
      RunFrames();
    }
  };
  const auto drawn = [&] {
    DrawList list;
    list.Clear(ScreenSize(), kBlack);
    View().Draw(list);
    const auto binds = [&](const DrawList::Batch& batch) {
      return std::ranges::any_of(batch.textures, [&](const auto& each) { return each.texture == large; });
    };
    return std::ranges::any_of(list.batches(), binds);
  };

  sheet.node().SetActive(false);
  run(5);
  ASSERT_TRUE(display->Holds(*large));
  sheet.node().SetActive(true);
  EXPECT_FALSE(drawn());
  run(5);
  EXPECT_TRUE(display->Holds(*large)) << "a moment's curtain";
  run(40);
  EXPECT_FALSE(display->Holds(*large));

  // A sheet that lets some of it through, or leaves a strip of the screen, hides nothing.
  for (const auto& [alpha, scale] : {std::pair{0.5f, 1.f}, {1.f, 0.99f}}) {
    sheet->color = Color{0, 0, 1, alpha};
    sheet.node().scale = Vec2(scale);
    EXPECT_TRUE(drawn()) << alpha << " " << scale;
  }
  sheet.node().SetActive(false);
  run(5);
  EXPECT_EQ(Seen({{-100, 0}}), "g");

  // On a sheet that nothing moves on the frames are not drawn again, and they count all the same.
  sheet->color = kBlue;
  sheet.node().scale = Vec2(1);
  sheet.node().SetActive(true);
  RunFrames(5);
  EXPECT_TRUE(display->Holds(*large)) << "a moment's curtain";
  RunFrames(40);
  EXPECT_FALSE(display->Holds(*large));
}

// Software OpenGL keeps its own copy of every picture: one made in memory that can be made again, as a video's frame
// can, is let go here once it is up, and made afresh only when it is wanted again, to be read or to go up after the
// GPU let go of it out of sight.
TEST_F(Drawing, PixelsThatCanBeMadeAgainAreLetGoOnceTheyAreUp) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  int made = 0;
  const auto frame = std::make_shared<Texture>();
  frame->SetPixels(Bitmap(40, 20, kRed), [&made] {
    ++made;
    return Bitmap(40, 20, kRed);
  });
  EXPECT_EQ(frame->heldBytes(), size_t{40} * 20 * 4);
  const auto image = canvas.Image("Frame", {.size = {40, 20}}, {.sprite = frame});
  RunFrames();
  EXPECT_EQ(Seen({{0, 0}}), "r");
  EXPECT_EQ(frame->heldBytes(), 0u);
  EXPECT_EQ(made, 0);

  image.node().SetActive(false);
  RunFrames(2);
  ASSERT_FALSE(display->Holds(*frame));
  image.node().SetActive(true);
  RunFrames();
  EXPECT_EQ(Seen({{0, 0}}), "r");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(frame->ReadPixels().Sample({0, 0}), kRed);
  EXPECT_EQ(frame->heldBytes(), 0u);

  // Pixels that cannot be made again stay.
  frame->SetPixels(Bitmap(40, 20, kBlue));
  RunFrames();
  EXPECT_EQ(Seen({{0, 0}}), "b");
  EXPECT_EQ(frame->heldBytes(), size_t{40} * 20 * 4);
}

// A video's frame changes every frame at one size: each is written into the room its texture has on the GPU, and
// only a frame of another size is given new room.
TEST_F(Drawing, AFrameOfTheSameSizeIsWrittenIntoTheRoomThatThePictureHas) {
  const auto display = std::make_shared<ShownFrames>();
  engine.Provide(std::make_shared<Renderer>(display));
  const auto frame = std::make_shared<Texture>();
  frame->SetPixels(Bitmap(96, 54, kRed));
  canvas.Image("Frame", {.size = {96, 54}}, {.sprite = frame});
  RunFrames();
  const size_t first = display->StoragesMade();
  for (const Color color : {kBlue, kRed, kBlue, kRed}) {
    frame->SetPixels(Bitmap(96, 54, color));
    RunFrames();
    EXPECT_EQ(Seen({{0, 0}}), color == kRed ? "r" : "b");
  }
  EXPECT_EQ(display->StoragesMade(), first);
  frame->SetPixels(Bitmap(48, 54, kBlue));
  RunFrames();
  EXPECT_EQ(Seen({{0, 0}}), "b");
  EXPECT_EQ(display->StoragesMade(), first + 1);
}

// A picture taken of the screen decodes what a panel hides too, and keeps none of it.
TEST_F(Drawing, APictureOfTheScreenKeepsNoDecodeOfWhatAPanelHides) {
  const TextureRef hidden = *Texture::FromFileBytes(EncodePng(Bitmap(40, 20, kRed)));
  canvas.Image("Art", {.size = {40, 20}}, {.sprite = hidden});
  canvas.Image("Panel", kFill, {.color = kBlue});
  EXPECT_EQ(Seen({{0, 0}}), "b");
  EXPECT_FALSE(hidden->decoded());
}

// A figure of the process's memory, in bytes: "VmRSS" now, "RssAnon" its private part, or "VmHWM" at most since
// `ResetPeak`.
size_t Memory(std::string_view figure) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(figure)) return std::stoul(line.substr(figure.size() + 1)) * 1024;
  }
  return 0;
}
void ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Software OpenGL keeps the pictures in the process: one that is wanted at once for a picture of the screen goes up as
// it is decoded, and is never held whole beside its copy there.
TEST_F(Drawing, APictureOfTheScreenHoldsEachPictureOnce) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps what is freed in quarantine, so the process's peak says nothing";
#endif
  constexpr int kSide = 2048;
  Bitmap stripes(kSide, kSide, kRed);
  for (int y = 0; y < kSide; y += 2) std::fill_n(stripes.At(0, y), kSide * 4, uint8_t{255});
  const TextureRef art = *Texture::FromFileBytes(EncodePng(stripes));
  stripes = {};
  // OpenGL and its shaders are made for the first picture, of a small one drawn the same way.
  const auto small = canvas.Image("Small", kFill, {.sprite = *Texture::FromFileBytes(EncodePng(Bitmap(8, 8, kRed)))});
  EXPECT_EQ(Seen({{0, 0}}), "r");
  small.node().SetActive(false);
  // A texel a pixel: the picture goes up whole, though the screen shows a part of it.
  canvas.Image("Art", {.at = {kSide / 2 - 100, 0}, .size = {kSide, kSide}}, {.sprite = art});
  ResetPeak();
  const size_t before = Memory("VmRSS");
  Get<Renderer>().CaptureScreen([](const Bitmap&) {});
  const size_t picture = size_t{kSide} * kSide * 4;
  EXPECT_EQ(art->gpuSize(), Vec2(kSide, kSide));
  EXPECT_LT(Memory("VmHWM") - before, picture * 3 / 2) << "a picture of " << picture / 1024 / 1024 << " MiB";
}

// A poster is written as a JPEG on a worker while the screen may be taken: the encoder reads the picture a row at a
// time and never makes a copy of it in its own colours.
TEST(Jpeg, WritingOneHoldsNoCopyOfThePicture) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps what is freed in quarantine, so the process's peak says nothing";
#endif
  constexpr int kWidth = 2048, kHeight = 1536;
  Bitmap picture(kWidth, kHeight, kRed);
  for (int y = 0; y < kHeight; ++y) std::fill_n(picture.At(kWidth / 2, y), kWidth * 2, uint8_t{200});
  EXPECT_FALSE(EncodeJpeg(Bitmap(16, 16, kRed)).empty());
  ResetPeak();
  const size_t before = Memory("VmRSS");
  const std::string jpeg = EncodeJpeg(picture, 75);
  const size_t held = Memory("VmHWM") - before, colours = size_t{kWidth} * kHeight * 3;
  EXPECT_LT(held, colours / 4) << held / 1024 << " KiB beside a picture of " << colours / 1024 << " KiB of colours";
  const Bitmap back = *DecodePicture(jpeg);
  ASSERT_EQ(Vec2(back.width, back.height), Vec2(kWidth, kHeight));
  EXPECT_NEAR(back.Sample({100, 100}).r, 1, 0.05);
  EXPECT_NEAR(back.Sample({100, 100}).g, 0, 0.05);
  EXPECT_NEAR(back.Sample({2000, 100}).g, 200 / 255.0f, 0.05);
}

// The graphics driver keeps what compiled the shaders, software OpenGL's whole library of built-in functions, for as
// long as its context lives unless it is told to let it go; a window then costs several MiB more than its pictures.
TEST_F(Drawing, TheShaderCompilerIsLetGoOnceTheShadersAreMade) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps what is freed in quarantine, so the process's memory says nothing";
#endif
  const auto dot = canvas.Image("Dot", {.size = {20, 20}}, {.color = kRed});
  // The first renderer opens OpenGL for the whole program, and what it compiles goes with its context.
  Renderer().CaptureScreen();
  Renderer fresh;
  dot.node().SetActive(false);
  // An empty screen makes no shader.
  fresh.CaptureScreen();
  dot.node().SetActive(true);
  malloc_trim(0);
  const size_t before = Memory("RssAnon");
  EXPECT_EQ(fresh.CaptureScreen().Sample(ScreenSize() / 2.f), kRed);
  malloc_trim(0);
  EXPECT_LT(Memory("RssAnon"), before + (4u << 20)) << "making the shaders of a fresh context";
}

TEST_F(Drawing, AFrameRunEarlyForNewsIsNotDrawnAndTheNextOnTimeShowsIt) {
  const TextureRef picture = Paint({"r"});
  canvas.Image("Flag", kFill, {.sprite = picture});
  Renderer& renderer = Get<Renderer>();
  renderer.measuring = true;
  RunFrames();
  const int drawn = renderer.framesDrawn();

  picture->SetPixels(Bitmap(1, 1, kBlue));
  engine.Post("Nobody", "look", "");
  ASSERT_TRUE(engine.WaitForNews(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
  RunFrames();
  EXPECT_EQ(renderer.framesDrawn(), drawn);
  RunFrames();
  EXPECT_EQ(renderer.framesDrawn(), drawn + 1);
  EXPECT_EQ(Seen({{0, 0}}), "b");
}

TEST_F(Drawing, APartOfTheScreenSurvivesPngAndJpeg) {
  canvas.Image("Flag", kFill, {.sprite = Paint({"rg", "bw"})});
  const Bitmap right = Get<Renderer>().CaptureScreen().Crop({{100, 50}, {100, 150}});
  EXPECT_EQ(DecodePicture(EncodePng(right))->rgba, right.rgba);
  const Bitmap jpeg = *DecodePicture(EncodeJpeg(right));
  EXPECT_NEAR(jpeg.Sample({50, 100}).r, 0, 0.05);
  EXPECT_NEAR(jpeg.Sample({50, 100}).g, 1, 0.05);
  EXPECT_NEAR(jpeg.Sample({50, 20}).r, 1, 0.05);
}

// The first write to a page that is new to the process costs more than copying into it, and a poster of most of the
// screen is megabytes: those are made off the thread that takes it, which only copies the screen into them.
TEST_F(Drawing, APartOfTheScreenIsTakenIntoMemoryThatAWorkerMade) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps what is freed, so no page is new";
#endif
  // As the module does: large pictures are memory of their own, given back when they go.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  constexpr int kSide = 1600;
  engine.SetScreenSize({kSide, kSide});
  canvas->FitScreen();
  canvas.Image("Flag", kFill, {.sprite = Paint({"rg", "bw"})});
  Renderer& renderer = Get<Renderer>();
  const Rect area{{100, 50}, {kSide - 200, kSide - 100}};
  EXPECT_EQ(renderer.CaptureScreen(area).rgba, renderer.CaptureScreen().Crop(area).rgba);

  const auto faults = [] {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    return used.ru_minflt;
  };
  long drawing = faults();
  renderer.CaptureScreen([](const Bitmap&) {});
  drawing = faults() - drawing;
  long taking = faults();
  const Bitmap part = renderer.CaptureScreen(area);
  taking = faults() - taking;
  const long pages = static_cast<long>(part.rgba.size() / 4096);
  EXPECT_LT(taking - drawing, pages / 4) << "this thread wrote to " << taking - drawing << " new pages for a part of "
                                         << pages;
}

bool ImageLibraryIsLoaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* loaded, size_t, void* seen) {
        *static_cast<bool*>(seen) |=
            std::string_view(loaded->dlpi_name).find("libSDL2_image") != std::string_view::npos;
        return 0;
      },
      &found);
  return found;
}

// A JPEG is written with the library that reads them: SDL_image, which brings one for every format it reads, is never
// loaded for it. A process of its own, so that nothing an earlier test did is counted.
TEST(Jpeg, WritingOneLoadsNoLibraryOfEveryFormat) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto write = [] {
    const auto red = DecodePicture(EncodeJpeg(Bitmap(32, 32, Color{1, 0, 0, 1})));
    const bool written = red && std::abs(red->Sample({16, 16}).r - 1) < 0.05f && red->Sample({16, 16}).g < 0.05f;
    std::fprintf(stderr, "%s%s\n", ImageLibraryIsLoaded() ? "SDL_image is loaded; " : "",
                 written ? "" : "the picture was not written");
    std::exit(written && !ImageLibraryIsLoaded() ? 0 : 1);
  };
  EXPECT_EXIT(write(), testing::ExitedWithCode(0), "");
}

TEST_F(Drawing, TheScreenWrittenBandByBandIsTheWholePicture) {
  canvas.Image("Flag", kFill, {.sprite = Paint({"rg", "bw"})});
  const Bitmap whole = Get<Renderer>().CaptureScreen();
  PngWriter png;
  int bands = 0, rows = 0;
  Get<Renderer>().CaptureScreen([&](const Bitmap& band) {
    EXPECT_EQ(band.width, whole.width);
    EXPECT_EQ(band.rgba, whole.Crop({{0, whole.height - rows - band.height}, {whole.width, band.height}}).rgba);
    rows += band.height;
    ++bands;
    png.Add(band);
  });
  EXPECT_GT(bands, 1);
  EXPECT_EQ(rows, whole.height);
  EXPECT_EQ(DecodePicture(png.Finish())->rgba, whole.rgba);
  EXPECT_EQ(png.Finish(), "");
  // A part cut out as the bands come is that part of the whole, across bands, within one, past the edges or empty.
  for (const Rect& area : {Rect{{10.4f, 20.6f}, {150.2f, 170.5f}}, Rect{{30, 150}, {20, 30}}, Rect{{-5, -5}, {50, 300}},
                           Rect{{0, 0}, {200, 200}}, Rect{{100, 100}, {0, 10}}}) {
    const Bitmap part = Get<Renderer>().CaptureScreen(area), expected = whole.Crop(area);
    EXPECT_EQ(Vec2(part.width, part.height), Vec2(expected.width, expected.height));
    EXPECT_TRUE(part.rgba == expected.rgba);
  }
}

TEST_F(Drawing, ABrokenPictureIsAnErrorValue) {
  const std::string png = EncodePng(Bitmap(32, 32, kRed)), jpeg = EncodeJpeg(Bitmap(32, 32, kRed));
  for (const std::string& whole : {png, jpeg}) {
    for (size_t length = 0; length < whole.size(); ++length) {
      EXPECT_FALSE(Texture::FromFileBytes(whole.substr(0, length))) << length;
    }
  }
  EXPECT_TRUE(Logged("cannot read a picture"));
  EXPECT_FALSE(Texture::FromFileBytes(EncodePng(Bitmap(20000, 1))));
  EXPECT_FALSE(Texture::FromFileBytes(std::string(png).replace(png.find("IDAT") + 6, 8, "nonsense")));
}

}  // namespace
}  // namespace tumbo
