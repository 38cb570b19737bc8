/*
 * Checks the page rules of the memory and pair games through direct calls, with no scene or
 * fixture. The card count fixes the grid and order of appearance; the game and card type decide
 * whether cards lie face down. Playability and finds are checked separately, because a refused
 * page can still have finds.
 */
#include "games/thinking/card_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tumbo::thinking {
namespace {

using testing::ElementsAre;

TEST(CardRules, CardsAppearColumnByColumnInTheirGrid) {
  // Indices run row by row: with three columns, 0 and 3 form the first column.
  EXPECT_THAT(AppearanceOrder(6), ElementsAre(0, 3, 1, 4, 2, 5));
  EXPECT_THAT(AppearanceOrder(4), ElementsAre(0, 2, 1, 3));
  const auto six = CardGridFor(6), four = CardGridFor(4);
  // Stops before the dereferences below if either grid is empty.
  ASSERT_TRUE(six && four);
  EXPECT_EQ(six->columns, 3);
  EXPECT_EQ(six->spacing, Vec2(150, 100));
  EXPECT_EQ(four->columns, 2);
  EXPECT_EQ(four->spacing, Vec2(200, 100));
  EXPECT_FALSE(CardGridFor(8));
}

TEST(CardRules, TheMemoryGameTurnsDownAlwaysAndThePairGameByItsCardType) {
  EXPECT_EQ(PlaysFaceDown(kMemoryGame, ""), true);
  EXPECT_EQ(PlaysFaceDown(kMemoryGame, "1"), true);
  EXPECT_EQ(PlaysFaceDown(kPairGame, "1"), false);
  EXPECT_EQ(PlaysFaceDown(kPairGame, "2"), true);
  // An unknown type gives no answer, which is distinct from false.
  EXPECT_EQ(PlaysFaceDown(kPairGame, "3"), std::nullopt);
  EXPECT_EQ(PlaysFaceDown(kPairGame, ""), std::nullopt);
}

TEST(CardRules, APageThatCannotBeFinishedIsRefused) {
  const CardFacts target{.isTarget = true}, other{};
  const auto pairOf = [](int number) { return CardFacts{.pairNumber = number}; };
  const struct {
    const CardGameRow& game;
    std::vector<CardFacts> cards;
    bool playable;
    // For pairs, half the cards rounded down, matched or not: 1, 2, 3, 1 gives 2.
    int finds;
  } cases[] = {
      {kMemoryGame, {target, other, other, target}, true, 2},
      {kMemoryGame, {other, other, other, other, other, target}, true, 1},
      {kMemoryGame, {other, other, other, other}, false, 0},
      {kMemoryGame, {target, other, other}, false, 1},
      {kMemoryGame, {}, false, 0},
      {kPairGame, {pairOf(1), pairOf(2), pairOf(2), pairOf(1)}, true, 2},
      {kPairGame, {pairOf(3), pairOf(3), pairOf(3), pairOf(3), pairOf(5), pairOf(5)}, true, 3},
      {kPairGame, {pairOf(1), pairOf(2), pairOf(3), pairOf(1)}, false, 2},
      {kPairGame, {pairOf(1), pairOf(1), pairOf(1)}, false, 1},
      // Targets mean nothing to pairs.
      {kPairGame, {target, target}, true, 1},
  };
  for (const auto& c : cases) {
    // The message identifies the failing row by game and card count.
    EXPECT_EQ(IsPlayablePage(c.game, c.cards), c.playable) << c.game.subType << " of " << c.cards.size();
    EXPECT_EQ(FindsOnPage(c.game, c.cards), c.finds) << c.game.subType << " of " << c.cards.size();
  }
}

}  // namespace
}  // namespace tumbo::thinking
