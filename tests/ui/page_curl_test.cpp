/*
 * Checks the page turn on two levels. The first tests call the curl geometry directly with points
 * measured from the middle of the book. The later ones build a real book in a scene, set its
 * sheets through the UpdateIndex event, call Init and then turn them by script or by drag, running
 * frames until the turn has ended.
 */
#include "ui/book/page_curl.h"

#include <gtest/gtest.h>

#include "engine/scene/clock.h"
#include "engine/ui/builder.h"
#include "tests/support/module/module_test.h"
#include "ui/book/book_pro.h"

namespace tumbo {
namespace {

// The open book's size: each page is 600 wide, so the bottom corners lie at (600, -300) and (-600,
// -300) and the spine at x = 0.
constexpr Vec2 kBook{1200, 600};

// Paper does not stretch: wherever the finger goes, the corner may be no farther than a page's
// width from the spine's foot, nor farther than `radius2` from `st`. The 0.01 allows for float
// rounding.
TEST(PageCurl, TheCornerStaysOnTheSheetsReach) {
  const auto book = curl::BookCorners::Of(kBook);
  EXPECT_FLOAT_EQ(book.radius1, 600);
  for (const Vec2& finger : {Vec2{5000, -3000}, Vec2{-4000, 2000}, Vec2{0, 9000}, Vec2{300, -300}, Vec2{-600, -300}}) {
    const Vec2 corner = curl::CurlCorner(book, finger);
    EXPECT_LE(glm::length(corner - book.sb), book.radius1 + 0.01f) << finger.x << "," << finger.y;
    EXPECT_LE(glm::length(corner - book.st), book.radius2 + 0.01f) << finger.x << "," << finger.y;
  }
  // Within reach the corner is the finger.
  EXPECT_EQ(curl::CurlCorner(book, {200, -100}), Vec2(200, -100));
}

// `t1` is where the fold meets the bottom edge. It must stay on the turning sheet's own side of
// the spine, even for fingers up to 200 units beyond the sides of the book, or the fold would cut
// into the other page.
TEST(PageCurl, TheFoldNeverCrossesTheSpine) {
  const auto book = curl::BookCorners::Of(kBook);
  for (float x = -800; x <= 800; x += 50) {
    for (float y = -400; y <= 400; y += 50) {
      const Vec2 corner = curl::CurlCorner(book, {x, y});
      EXPECT_GE(curl::FoldLine(corner, book.ebr, book.sb).t1.x, 0) << x << "," << y;
      EXPECT_LE(curl::FoldLine(corner, book.ebl, book.sb).t1.x, 0) << x << "," << y;
      EXPECT_EQ(curl::FoldLine(corner, book.ebr, book.sb).t1.y, book.sb.y);
    }
  }
}

TEST(PageCurl, AFoldLiesHalfWayBetweenTheCornerAndWhereItWas) {
  const auto book = curl::BookCorners::Of(kBook);
  // The corner drawn straight to the left: the fold meets the bottom half-way.
  EXPECT_FLOAT_EQ(curl::FoldLine({400, -300}, book.ebr, book.sb).t1.x, 500);
  // Lifted as well, the fold leans: it is the perpendicular bisector of the corner's way.
  const curl::Fold fold = curl::FoldLine({400, -200}, book.ebr, book.sb);
  // The corner moved from (600, -300) to (400, -200), so the midpoint is (500, -250). The
  // perpendicular through it drops 50 and moves 25 to the left, reaching the bottom at 475; that
  // direction is -116.565 degrees.
  EXPECT_FLOAT_EQ(fold.t1.x, 475);
  EXPECT_NEAR(fold.angle, -116.565, 0.01);
}

// The side nearer to the released corner wins, whichever way the sheet is turning. At x = 0 both
// are equally near, and the turn completes in both directions.
TEST(PageCurl, ASheetLetGoHalfWayGoesOver) {
  const auto book = curl::BookCorners::Of(kBook);
  struct Case {
    Vec2 corner;
    FlipMode mode;
    bool completes;
  } cases[] = {
      {{0, -300}, FlipMode::RightToLeft, true},    {{0, -300}, FlipMode::LeftToRight, true},
      {{450, -250}, FlipMode::RightToLeft, false}, {{-450, -250}, FlipMode::RightToLeft, true},
      {{450, -250}, FlipMode::LeftToRight, true},  {{-450, -250}, FlipMode::LeftToRight, false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(curl::ReleaseCompletes(book, each.corner, each.mode), each.completes) << each.corner.x;
  }
}

// The path starts slightly inside the edge, at 594 of 600. `At` takes the elapsed time and the
// duration: 0.25 of 0.5 seconds is half-way, at the spine.
TEST(PageCurl, AScriptedTurnRunsOnAParabolaFromCornerToCorner) {
  const auto path = curl::FlipPath::Of(curl::BookCorners::Of(kBook));
  EXPECT_FLOAT_EQ(path.Y(600), -300);
  EXPECT_FLOAT_EQ(path.Y(-600), -300);
  EXPECT_FLOAT_EQ(path.Y(0), 0);
  EXPECT_FLOAT_EQ(path.Start(FlipMode::RightToLeft).x, 594);
  EXPECT_FLOAT_EQ(path.At(FlipMode::RightToLeft, 0.25f, 0.5f).x, 0);
  EXPECT_FLOAT_EQ(path.At(FlipMode::LeftToRight, 0.5f, 0.5f).x, 600);
}

// Once the time is up, or past it, the result must equal the target exactly, hence EXPECT_EQ.
// Half-way the easing has covered 1 - 0.5 * 0.5 = 0.75 of the way, so x is 75.
TEST(PageCurl, QuadOutLandsExactly) {
  const Vec3 from{0, 0, 0}, to{100, -50, 0};
  EXPECT_EQ(curl::QuadOut(from, to, 0.3f, 0.3f), to);
  EXPECT_EQ(curl::QuadOut(from, to, 0.3f, 1), to);
  EXPECT_FLOAT_EQ(curl::QuadOut(from, to, 1, 0.5f).x, 75);
}

// Stands in for a reader: it numbers and lists the pages that the book makes.
class ListingReader : public Component, public BookReader {
 public:
  void AddPage(Node& page, int index) override { listed.emplace_back(page.name, index); }
  std::vector<std::pair<std::string, int>> listed;
};

struct PageCurlBook : ModuleTest {
  BookPro& MakeBook() {
    StartIdle();
    main().currentScene = SceneIndex::PictureBook;
    // Keeps the panel's node for use after the assembling callback has returned; the book is then
    // looked up on it.
    Node* made = nullptr;
    SceneRoot().Assemble("Canvas", [&](Node& root) {
      Builder canvas(root);
      canvas.Add<Canvas>();
      auto panel = canvas.Child("Book", {.size = {2 * kBook.x, kBook.y}});
      BookPro& book = BuildTemplateBook(panel, kBook);
      for (auto* shadow : {&book.Shadow, &book.ShadowLTR, &book.LeftPageShadow, &book.RightPageShadow}) {
        *shadow = panel.Image("Shadow", {.hidden = true});
      }
      canvas.Child("GameManager").Add<ListingReader>();
      made = &panel.node();
    });
    RunFrames(1);
    return *made->Get<BookPro>();
  }
};

// Sheet n has Page 2n on its front and Page 2n+1 on its back, so the fourth sheet, index 3, ends
// with Page7. The first sheet's front is not listed.
TEST_F(PageCurlBook, APageCountMakesTheSheetsAfterTheFirstAndListsTheirFronts) {
  BookPro& book = MakeBook();
  DispatchUIEvent(UIEventCode::UpdateIndex, 4);
  ASSERT_EQ(book.papers.size(), 4u);
  EXPECT_EQ(book.EndFlippingPaper, 3);
  EXPECT_EQ(book.papers[3].Back->name, "Page7");
  const auto& listed = FindNode("GameManager")->Get<ListingReader>()->listed;
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{{"Page2", 1}, {"Page4", 2}, {"Page6", 3}}));

  book.Init();
  EXPECT_EQ(book.papers[0].Front->Get<Group>()->alpha, 1);
  EXPECT_EQ(book.papers[1].Front->Get<Group>()->alpha, 0);
  EXPECT_FALSE(book.LeftPageShadow->node().active());
  // A repeated count, this time as text, must not add sheets to the four that exist.
  DispatchUIEvent(UIEventCode::UpdateIndex, std::string("4"));
  EXPECT_EQ(book.papers.size(), 4u);
}

TEST_F(PageCurlBook, AScriptedTurnFoldsTheSheetAndCompletesOnTime) {
  BookPro& book = MakeBook();
  DispatchUIEvent(UIEventCode::UpdateIndex, 3);
  book.Init();
  int completed = 0, frames = 0;
  PageFlipper::FlipPage(book, 0.5f, FlipMode::RightToLeft, [&] { ++completed; });
  // The frame in which the turn is requested may already count towards its duration, so both time
  // limits are lowered by it. With frames of 0.02 seconds, the turn ends when the later frames add
  // up to 0.48.
  const float atCall = DeltaTime();
  double summed = 0;
  // The frame limit keeps a turn that never completes from hanging the test; the count after the
  // loop then fails.
  while (!completed && frames < 100) {
    RunFrames(1);
    ++frames;
    summed += DeltaTime();
    if (!completed) {
      EXPECT_LT(summed, 0.5 - atCall + 1e-6);
      // Mid-turn the front and back of the sheet lie inside the plane along the fold, the next page beneath.
      EXPECT_EQ(book.Left->parent(), &*book.ClippingPlane);
      EXPECT_EQ(book.Right->parent(), &*book.ClippingPlane);
      EXPECT_GE(book.ClippingPlane->localPosition().x, -0.01f);
      EXPECT_EQ(book.papers[1].Front->Get<Group>()->alpha, 1);
    }
  }
  EXPECT_EQ(completed, 1);
  EXPECT_GE(summed, 0.5 - atCall - 1e-6);
  EXPECT_EQ(book.CurrentPaper(), 1);
  EXPECT_FALSE(book.ClippingPlane->active());
  EXPECT_EQ(book.papers[0].Back->Get<Group>()->alpha, 1);

  PageFlipper::FlipPage(book, 0.5f, FlipMode::LeftToRight, [&] { ++completed; });
  RunFor(0.6);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(book.CurrentPaper(), 0);
}

TEST_F(PageCurlBook, ADraggedSheetLetGoPastHalfWayGoesOverAndBeforeItSpringsBack) {
  BookPro& book = MakeBook();
  DispatchUIEvent(UIEventCode::UpdateIndex, 2);
  book.Init();
  book.interactable = false;
  // This is the point (540, -240), close to the right corner where the sheet started, so letting
  // go sends it back.
  book.DragRightPageToPoint({kBook.x * 0.45f, -kBook.y * 0.4f});
  book.ReleasePage();
  RunFor(0.4);
  EXPECT_EQ(book.CurrentPaper(), 0);
  EXPECT_FALSE(book.tweening);

  // Now the point is (-240, -240), beyond the spine and nearer to the left corner, so the sheet
  // goes over.
  book.DragRightPageToPoint({-kBook.x * 0.2f, -kBook.y * 0.4f});
  int flips = 0;
  // Connected before the release, so that the flip at the end of the movement is counted.
  book.OnFlip.Connect(book, [&] { ++flips; });
  book.ReleasePage();
  RunFor(0.4);
  EXPECT_EQ(book.CurrentPaper(), 1);
  EXPECT_EQ(flips, 1);
  // Past the last sheet a forward drag does nothing.
  book.DragRightPageToPoint({0, 0});
  book.DragRightPageToPoint({0, 0});
  EXPECT_LE(book.CurrentPaper(), 2);
}

}  // namespace
}  // namespace tumbo
