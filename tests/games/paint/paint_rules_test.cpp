/*
 * Checks the painting's rules as plain functions, without opening a lesson. Each test passes in
 * sizes, a pick record, a question or a list of points and compares what comes back with values
 * worked out by hand. They cover the poster's crop and place, the random pick, the sticker slots
 * and the smoothing of strokes.
 */
#include "games/paint/paint_rules.h"

#include "games/paint/engine/smoothing.h"
#include "games/paint/engine/tool.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using PaintRules = EngineTest;

TEST_F(PaintRules, ThePosterIsTheBandThatTheMaskCovers) {
  // The band is centred: (2340 - 1900) / 2 = 220. A mask taller than the screen, as in the third
  // case, is cut to the screen's height and starts at 0.
  EXPECT_EQ(PosterCrop({1900, 1080}, {2340, 1080}), (Rect{{220, 0}, {1900, 1080}}));
  EXPECT_EQ(PosterCrop({2048, 1164}, {2048, 1536}), (Rect{{0, 186}, {2048, 1164}}));
  EXPECT_EQ(PosterCrop({2048, 1700}, {2048, 1536}), (Rect{{0, 0}, {2048, 1536}}));
}

TEST_F(PaintRules, ThePaintingsPlaceFollowsThePad) {
  const struct {
    Vec2 screen, position;
    float scale, plainScale;
  } kPads[] = {
      {{2048, 1536}, {10, -130 * 1284 / 1536.f}, 0.95f, 0.475f},
      {{2732, 2048}, {10, -150}, 0.95f, 0.475f},
      {{2000, 1200}, {20, -110}, 1.19f, 0.75f},
      {{1920, 1200}, {10, -140}, 1.15f, 0.75f},
      {{2304, 1536}, {10, -130}, 0.95f, 0.5f},
  };
  for (const auto& pad : kPads) {
    const PaintingPlace place = PlaceBehindTopicOnPad({10, -130}, pad.screen);
    EXPECT_THAT(place.position, IsAt(pad.position.x, pad.position.y));
    EXPECT_FLOAT_EQ(place.scale, pad.scale);
    EXPECT_FLOAT_EQ(PlainPosterScale(0.5f, pad.screen), pad.plainScale);
  }
  // Text that is not wholly one ordinary number falls back to the given scale.
  for (const char* text : {"", "big", "1,2", "nan"}) EXPECT_EQ(ZoomScale(text, 0.8f), 0.8f) << text;
  EXPECT_EQ(ZoomScale("1.2", 0.8f), 1.2f);
}

TEST_F(PaintRules, APositionFromALongerQuestionIsSkippedButKept) {
  PickRecord record{2, "4,0"};
  // Picture 0 has been used and 4 lies beyond the three there are, so 1 or 2 is left.
  const int picked = PickPicture(record, 3);
  EXPECT_TRUE(picked == 1 || picked == 2);
  EXPECT_EQ(record.used, fmt::format("4,0,{}", picked));
}

TEST_F(PaintRules, StickersWithoutPicturesAreLeftOut) {
  QuesContent question;
  for (const auto& [key, answer] : {std::pair{1, 1}, {2, 1}, {0, 2}, {4, 3}, {3, 4}}) {
    auto& choice = question.choiceList.emplace_back();
    choice.key = key;
    choice.answer = answer;
  }
  question.answerList.resize(3);
  // The key counts from 1 into three pictures, so keys 0 and 4 have none and their slots, 2 and 3,
  // drop out.
  EXPECT_THAT(StickerSlots(question), ElementsAre(1, 4));
  EXPECT_THAT(StickersOfSlot(question, 1), ElementsAre(0, 1));
}

TEST_F(PaintRules, SmoothingRoundsACornerAndSpendsNoPointsOnAStraight) {
  const std::vector<Vec2> corner{{0, 0}, {1, 0}, {1, 1}};
  const auto rounded = painting::SmoothStroke(corner);
  EXPECT_GT(rounded.size(), 6u);
  EXPECT_THAT(rounded, testing::IsSupersetOf({corner[0], corner[2]}));
  // The curve swings out below the first leg before it turns the corner.
  EXPECT_TRUE(std::ranges::any_of(rounded, [](Vec2 point) { return point.y < -0.05f; }));

  const std::vector<Vec2> thereAndBack{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}};
  // The doubled start and the points along the straight vanish; the start, the turn at 3 and the
  // end remain.
  EXPECT_THAT(painting::SmoothStroke(thereAndBack), ElementsAre(IsAt(0, 0), IsAt(3, 0), IsAt(1, 0)));
}

}  // namespace
}  // namespace tumbo
