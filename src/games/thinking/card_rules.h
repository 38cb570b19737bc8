// The rules of the two card games of the map of months: the memory game, where the child turns cards to find the
// page's targets, and the pair game, where two picked cards of one pair are found. They are one game; what differs
// is a row of the table below.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tumbo::thinking {

// How a judged choice ends, and what is left of a page's found cards.
struct CardGameRow {
  std::string_view subType;       // The level's `subType`.
  std::string_view cardTemplate;  // The built-in card template.
  bool judgesPairs = false;       // Two picked cards are judged together; else each card at once.
  bool blockEveryPage = false;    // RayCastMask is shown at every page's card set-up, else once at the start.
  bool backOnlyFaceDown = false;  // Face and back pictures only when present, the back only when face down.
  bool stopsMusicAtEnd = false;   // All sounds stop at the end, music included; else those that do not loop.
  // Every pick is logged, and every page's end with the pages done; else only a page that another follows is.
  bool logsPicksAndPages = false;
};

inline constexpr CardGameRow kMemoryGame{
    .subType = "2", .cardTemplate = "ThinkGmaeV2/thinkmemoryOption", .blockEveryPage = true};
inline constexpr CardGameRow kPairGame{.subType = "3",
                                       .cardTemplate = "ThinkGmaeV2/thinkpairOption",
                                       .judgesPairs = true,
                                       .backOnlyFaceDown = true,
                                       .stopsMusicAtEnd = true,
                                       .logsPicksAndPages = true};

// Whether the cards are turned face down after the first topic voice: always in the memory game, for `cardType` "2"
// in the pair game. Empty for a `cardType` that the pair game does not know.
std::optional<bool> PlaysFaceDown(const CardGameRow& game, std::string_view cardType);

// What a page's card needs to be judged.
struct CardFacts {
  bool isTarget = false;  // `isTransition`
  int pairNumber = 0;     // `connectNum`
};

// Whether a page can be played to its end: the memory game needs a target, the pair game cards that all pair up;
// both show their cards two at a time, so an odd count leaves one unseen.
bool IsPlayablePage(const CardGameRow& game, std::span<const CardFacts> cards);

// The grid of a page of four or six cards; other counts keep the grid as it is.
struct CardGrid {
  int columns = 0;
  Vec2 spacing;
};
std::optional<CardGrid> CardGridFor(int cards);

// The order in which the cards appear: card i, then card i + n/2, so that a grid of two rows fills column by column,
// upper card first.
std::vector<int> AppearanceOrder(int cards);

// Finds needed to finish a page: its targets, or half its cards.
int FindsOnPage(const CardGameRow& game, std::span<const CardFacts> cards);

}  // namespace tumbo::thinking
