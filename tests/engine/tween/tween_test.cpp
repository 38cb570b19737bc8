/*
 * Moves a node and a label with tweens on a simulated clock of sixty frames a second and checks
 * values midway and at the end. Callbacks append letters to calls, which shows which of them ran
 * and in what order. Midway values are compared with a tolerance, while many end values are
 * compared exactly, because a finished tween has to land on its target.
 */
#include "engine/tween/tween.h"

#include "engine/graphics/text.h"
#include "engine/scene/clock.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

class TweenTest : public EngineTest {
 protected:
  Node& node = SceneRoot().AddChild("Card");
  std::string calls;

  std::function<void()> Note(char letter) {
    return [this, letter] { calls += letter; };
  }
};

TEST_F(TweenTest, EasesOutByDefaultAndLandsExactlyOnTime) {
  tween::Move(node, {100, 0.3f}, 1).OnComplete(owner, Note('c'));
  RunFor(0.5);
  // At half time the default curve has covered 1 - 0.5 * 0.5 = 0.75 of the way.
  EXPECT_THAT(node.position, IsAt(75, 0.225));
  RunFrames(29);
  EXPECT_EQ(calls, "");
  RunFrames(1);
  EXPECT_EQ(node.position, Vec2(100, 0.3f));
  RunFor(1);
  EXPECT_EQ(calls, "c");
}

TEST_F(TweenTest, ReadsItsStartWhenTheDelayIsOverAndYoyosBack) {
  const Tween bob = tween::MoveY(node, 30, 1).Ease(Ease::Linear).Delay(1).Loops(2, Yoyo);
  RunFor(0.5);
  node.position = {5, 10};
  RunFor(1.75);
  // The start is read at 1 second, when y is already 10. At 2.25 the way back is a quarter done:
  // 30 - 0.25 * 20 = 25.
  EXPECT_THAT(node.position, IsAt(5, 25));
  RunFor(0.75);
  EXPECT_EQ(node.position, Vec2(5, 10));
  EXPECT_TRUE(bob.IsDone());
}

TEST_F(TweenTest, RelativeTurnsAddUpAndAbsoluteOnesTakeTheShortWay) {
  tween::RotateBy(node, {0, 90, 0}, 0.2f);
  tween::RotateBy(node, {0, 260, 0}, 0.5f);
  RunFor(0.5);
  EXPECT_NEAR(node.rotation.y, 350, 1e-3);

  tween::Rotate(node, {0, 10, 0}, 1).Ease(Ease::Linear);
  RunFor(0.5);
  // From 350 the short way to 10 is 20 upwards, so half time is at 360, which remainder turns into
  // 0. The end is then exactly 10, not 370.
  EXPECT_NEAR(std::remainder(node.rotation.y, 360), 0, 1e-2);
  RunFor(0.5);
  EXPECT_EQ(node.rotation.y, 10);
}

TEST_F(TweenTest, NoDurationCompletesOnTheFirstTick) {
  tween::Scale(node, 2, 0).OnComplete(owner, Note('a'));
  // Endless passes of no length could not be played out, so the tween completes instead.
  tween::MoveX(node, 7, -1).Loops(kForever).OnComplete(owner, Note('b'));
  tween::Sequence(owner).OnComplete(owner, Note('c'));
  RunFrames();
  EXPECT_EQ(calls, "abc");
  EXPECT_EQ(node.scale, Vec2(2));
  EXPECT_EQ(node.position.x, 7);
}

TEST_F(TweenTest, PausesByTargetOrIdAndUnderTimeScaleZero) {
  tween::MoveX(node, 60, 1).Ease(Ease::Linear).Id("slide").OnComplete(owner, Note('c'));
  RunFrames(10);
  tween::Pause(node);
  RunFrames(10);
  // Node and id reach the same tween. Of the forty frames the first and last ten count: 60 * 20 /
  // 60 = 20.
  tween::Resume("slide");
  SetTimeScale(0);
  RunFrames(10);
  SetTimeScale(1);
  RunFrames(10);
  tween::Kill(Handle<Node>(node));
  RunFor(2);
  EXPECT_THAT(node.position, IsAt(20, 0));
  EXPECT_EQ(calls, "");
}

Routine AwaitTween(Tween tween, bool* resumed) {
  // Goes on when the tween is over, whether it completed or died with its target.
  co_await tween;
  *resumed = true;
}

TEST_F(TweenTest, DiesWithItsTargetWhichReleasesWhoeverWaits) {
  bool resumed = false;
  const Tween slide = tween::MoveX(node, 60, 5).OnComplete(owner, Note('c'));
  SceneRoot().AddChild("Waiter").Add<Component>().StartRoutine(AwaitTween(slide, &resumed));
  RunFrames(5);
  EXPECT_FALSE(resumed);
  node.Destroy();
  RunFrames(2);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(calls, "");
}

TEST_F(TweenTest, ASequencePlaysInOrderAndTakesNothingOnceStarted) {
  // The scale ends at 0.5 (a), the wait runs from 1 to 2 (c), and the last move from 2 to 3 (d).
  // CallAt counts from the start of the sequence, so b comes at 1.5, before c, though it is added
  // last.
  const auto sequence = tween::Sequence(owner)
                            .Append(tween::MoveX(node, 10, 1))
                            .Join(tween::Scale(node, 3, 0.5f).OnComplete(owner, Note('a')))
                            .Wait(1)
                            .Call(Note('c'))
                            .Append(tween::MoveX(node, 30, 1).Ease(Ease::Linear))
                            .CallAt(1.5f, Note('b'));
  sequence.OnComplete(owner, Note('d'));
  RunFor(2.5);
  EXPECT_THAT(node.position, IsAt(20, 0));
  sequence.Call(Note('x'));
  RunFor(0.5);
  EXPECT_EQ(calls, "abcd");
  EXPECT_EQ(node.scale, Vec2(3));
}

TEST_F(TweenTest, ALoopingSequenceStartsEachPassAfresh) {
  const auto twoSteps = [&](int passes, LoopMode mode) {
    node.position = {};
    calls.clear();
    tween::Sequence(owner)
        .Call(Note('s'))
        .Append(tween::MoveX(node, 10, 1).Ease(Ease::Linear))
        .Append(tween::MoveBy(node, {20, 0}, 1).Ease(Ease::Linear))
        .Loops(passes, mode);
  };
  twoSteps(3, FromStart);
  RunFor(4.5);
  // Half a second into the third pass, 5 shows that it began at 0 again; from 30 the node would be
  // at 20.
  EXPECT_THAT(node.position, IsAt(5, 0));
  RunFor(2);
  EXPECT_THAT(node.position, IsAt(30, 0));
  EXPECT_EQ(calls, "sss");

  twoSteps(2, Yoyo);
  RunFor(2.5);
  EXPECT_THAT(node.position, IsAt(20, 0));
  RunFor(2);
  EXPECT_THAT(node.position, IsAt(0, 0));
}

TEST_F(TweenTest, ACallMayKillItsOwnSequence) {
  // KillAll runs while its own sequence is being played, and the next call, due at the same
  // moment, must not follow.
  tween::Sequence(owner).Call(tween::KillAll).Call(Note('x')).Append(tween::MoveX(node, 10, 1)).Loops(kForever);
  RunFor(1);
  EXPECT_EQ(calls, "");
  EXPECT_EQ(node.position.x, 0);
}

TEST_F(TweenTest, OverlappingWobblesEndWhereTheFirstBegan) {
  node.position = {7, 8};
  tween::PunchPosition(node, {30, 0}, 1);
  RunFor(0.1);
  EXPECT_THAT(node.position, IsAt(37, 8));
  // Starts while the node is 30 off its place. Were (37, 8) taken as the place to return to, the
  // node would end there.
  tween::PunchPosition(node, {30, 0}, 1);
  RunFor(0.5);
  tween::Shake(node, 20, 1);
  RunFor(0.8);
  // At 1.4 the punches, which move x alone, are over, and the shake lasts until 1.6.
  EXPECT_NE(node.position.y, 8);
  RunFor(1);
  EXPECT_EQ(node.position, Vec2(7, 8));
}

TEST_F(TweenTest, APathPassesItsPointsAtEvenSpeed) {
  tween::Path(node, {{100, 100}, {200, 0}}, 2, {.lookAhead = 0.05f}).Ease(Ease::Linear);
  RunFor(1);
  EXPECT_LT(glm::distance(node.position, Vec2(100, 100)), 0.1f);
  RunFor(1);
  EXPECT_EQ(node.position, Vec2(200, 0));
  // The last two points lie on a fall of 45 degrees, and the curve ends a little steeper.
  EXPECT_NEAR(node.rotation.z, -48, 6);
}

TEST_F(TweenTest, TypesWholeCharactersAndWholeTagsWhileFading) {
  Text& label = node.Add<Text>();
  tween::Type(label, "小<color=#ff0000>红花</color>开", 1).Ease(Ease::Linear);
  tween::Fade(label, 0, 1).Ease(Ease::Linear);
  RunFor(0.5);
  // Four characters are typed and tags do not count, so half time shows two, with the opening tag
  // whole.
  EXPECT_EQ(label.text, "小<color=#ff0000>红");
  EXPECT_NEAR(label.color.a, 0.5, 1e-4);
  RunFor(0.5);
  EXPECT_EQ(label.text, "小<color=#ff0000>红花</color>开");
}

}  // namespace
}  // namespace tumbo
