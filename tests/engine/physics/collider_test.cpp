/*
 * Two box colliders, a fixed Zone and a movable Piece, are brought together and apart by setting
 * positions and running time. Zone's enter and exit signals are logged in `heard` and its stays
 * are counted, and the tests compare these after the fixed steps have run. Overlaps and
 * CollidersAt are asked directly, with no frame in between, for turned boxes and partly
 * transparent sprites.
 */
#include "engine/physics/collider.h"

#include "engine/scene/clock.h"
#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ColliderTest : EngineTest {
  // The members below are initialised before this body runs, so `zone` already exists when its
  // signals are connected.
  ColliderTest() {
    zone->onEnter.Connect(owner, [this](Collider& other) { heard.push_back("enter " + other.node().name); });
    zone->onExit.Connect(owner, [this](Collider& other) { heard.push_back("exit " + other.node().name); });
    zone->onStay.Connect(owner, [this] { ++stays; });
  }

  Builder scene{SceneRoot()};
  Built<BoxCollider> zone = scene.With<BoxCollider>("Zone", {.size = {100, 100}});
  Built<BoxCollider> piece = scene.With<BoxCollider>("Piece", {.at = {200, 0}}, Vec2{20, 20});
  std::vector<std::string> heard;
  int stays = 0;
};

TEST_F(ColliderTest, EntersStaysEveryFixedStepAndExits) {
  RunFor(0.1);
  EXPECT_THAT(heard, IsEmpty());
  // Zone reaches 50 from its centre and Piece 10, so they overlap while their centres are less
  // than 60 apart: 59 is inside, 61 is outside.
  piece.node().position.x = 59;
  RunFor(1);
  // One second holds 50 fixed steps of 0.02 s, give or take one at the edges. With the time scale
  // at 0 no step runs and the count stands still.
  EXPECT_NEAR(stays, 50, 1);
  SetTimeScale(0);
  RunFor(1);
  EXPECT_NEAR(stays, 50, 1);
  SetTimeScale(1);
  piece.node().position.x = 61;
  RunFor(0.1);
  EXPECT_THAT(heard, ElementsAre("enter Piece", "exit Piece"));
}

TEST_F(ColliderTest, DisablingOrDestroyingExitsOnce) {
  piece.node().position = {};
  RunFor(0.1);
  // Switched off and on with no step in between, the zone must still report an exit and then enter
  // anew.
  zone->SetEnabled(false);
  zone->SetEnabled(true);
  RunFor(0.1);
  piece.node().Destroy();
  RunFor(0.1);
  EXPECT_THAT(heard, ElementsAre("enter Piece", "exit Piece", "enter Piece", "exit Piece"));
}

TEST_F(ColliderTest, AListenerMaySwitchOffWhatEntered) {
  // Connected after the fixture's listener, so "enter Piece" is already noted when the piece is
  // switched off.
  zone->onEnter.Connect(owner, [](Collider& other) { other.SetEnabled(false); });
  piece.node().position = {};
  RunFor(0.1);
  EXPECT_THAT(heard, ElementsAre("enter Piece", "exit Piece"));
  EXPECT_EQ(stays, 0);
}

TEST_F(ColliderTest, ATurnedBoxIsNotItsUprightBounds) {
  // Turned by 45 degrees, the box reaches 50 * 1.414 = 70.7 along each axis. Its upright bounds
  // would cover the piece at (55, 55), but the nearest corner (45, 45) lies beyond the slanted
  // edge, where x + y is 70.7. At (75, 0) the piece begins at 65 and overlaps the tip.
  zone.node().rotation.z = 45;
  piece.node().position = {55, 55};
  EXPECT_FALSE(zone->Overlaps(*piece));
  piece.node().position = {75, 0};
  EXPECT_TRUE(zone->Overlaps(*piece));
  EXPECT_THAT(CollidersAt({68, 0}), ElementsAre(&*piece, &*zone));
}

TEST_F(ColliderTest, ASpriteCollidesOnlyWhereItIsPainted) {
  Bitmap leftHalf(2, 1);
  // Sets the alpha of the left pixel only. Stretched over 400 to 600, the painted half ends at
  // 500, so a piece spanning 505 to 525 misses it and one spanning 495 to 515 touches it.
  leftHalf.At(0, 0)[3] = 255;
  const auto region =
      scene.With<SpriteCollider>("Region", {.at = {500, 0}, .size = {200, 100}}, Texture::FromBitmap(leftHalf));
  EXPECT_THAT(CollidersAt({450, 0}), ElementsAre(&*region));
  EXPECT_THAT(CollidersAt({550, 0}), IsEmpty());
  piece.node().position = {515, 0};
  EXPECT_FALSE(piece->Overlaps(*region));
  piece.node().position = {505, 0};
  EXPECT_TRUE(piece->Overlaps(*region));
}

}  // namespace
}  // namespace tumbo
