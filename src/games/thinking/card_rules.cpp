/*
 * Works out, from a game's row and plain facts about the cards, which way a page's cards lie,
 * whether it can be finished, how it is laid out and how many finds end it, without keeping any
 * state.
 */
#include "games/thinking/card_rules.h"

#include <algorithm>

namespace tumbo::thinking {

std::optional<bool> PlaysFaceDown(const CardGameRow& game, std::string_view cardType) {
  if (!game.judgesPairs) return true;
  if (cardType == "1") return false;
  if (cardType == "2") return true;
  return std::nullopt;
}

bool IsPlayablePage(const CardGameRow& game, std::span<const CardFacts> cards) {
  if (cards.empty() || cards.size() % 2 != 0) return false;
  if (!game.judgesPairs) return std::ranges::any_of(cards, &CardFacts::isTarget);
  return std::ranges::all_of(cards, [cards](const CardFacts& card) {
    // An even count is enough, so four cards may share one number: 1, 1, 1, 1 passes, and 1, 1, 1,
    // 2 does not.
    return std::ranges::count(cards, card.pairNumber, &CardFacts::pairNumber) % 2 == 0;
  });
}

std::optional<CardGrid> CardGridFor(int cards) {
  if (cards == 6) return CardGrid{.columns = 3, .spacing = {150, 100}};
  if (cards == 4) return CardGrid{.columns = 2, .spacing = {200, 100}};
  return std::nullopt;
}

std::vector<int> AppearanceOrder(int cards) {
  std::vector<int> order;
  // Six cards give 0, 3, 1, 4, 2, 5. Five would give 0, 2, 1, 3 and leave out the last.
  for (int i = 0, half = cards / 2; i < half; ++i) {
    order.push_back(i);
    order.push_back(i + half);
  }
  return order;
}

int FindsOnPage(const CardGameRow& game, std::span<const CardFacts> cards) {
  if (game.judgesPairs) return static_cast<int>(cards.size()) / 2;
  return static_cast<int>(std::ranges::count(cards, true, &CardFacts::isTarget));
}

}  // namespace tumbo::thinking
