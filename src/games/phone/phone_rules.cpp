#include "games/phone/phone_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/io/json.h"

namespace tumbo::phone {
namespace {

// A screen at least this much taller than wide is a phone held upright.
constexpr float kPhoneRatio = 1.7f;
constexpr float kColumnWidth = 9, kColumnHeight = 16;

bool IsPhonePortrait(Vec2 screen) { return screen.y / screen.x >= kPhoneRatio; }

}  // namespace

int RateOfWinner(float probability) {
  // A chance beyond what an int holds, 2147483648 or 1e300, made no sense as a cast and left the child never winning:
  // it is clamped first, to values that still decide as 100 or more and as a negative chance do.
  constexpr float kAlways = 101, kNever = -1;
  if (std::isnan(probability)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(probability, kNever, kAlways)));
}

Outcome Decide(int rateOfWinner, int winDraw, int drawOrLoss) {
  if (winDraw <= rateOfWinner) return Outcome::ChildWins;
  return drawOrLoss == 0 ? Outcome::TumboWins : Outcome::Draw;
}

Guess TumboHand(Guess child, Outcome outcome) {
  constexpr int kHands = 3;
  // Scissors beat paper, rock beats scissors, paper beats rock: each hand beats the one two after it.
  const int hand = static_cast<int>(child);
  switch (outcome) {
    case Outcome::ChildWins:
      return Guess((hand + 2) % kHands);
    case Outcome::TumboWins:
      return Guess((hand + 1) % kHands);
    case Outcome::Draw:
      return child;
  }
  return child;
}

std::optional<int> MatchingAnswer(std::vector<int> chosen, const std::vector<std::optional<std::vector<int>>>& sets) {
  std::ranges::sort(chosen);
  for (int i = 0; i < std::ssize(sets); ++i) {
    if (!sets[i] || sets[i]->size() != chosen.size()) continue;
    std::vector<int> set = *sets[i];
    std::ranges::sort(set);
    if (set == chosen) return i;
  }
  return std::nullopt;
}

std::optional<std::vector<int>> ReadAnswerSet(const std::string& text) {
  const auto json = Json::Parse(text);
  if (!json || !json->isArray()) return std::nullopt;
  std::vector<int> set;
  for (const Json& item : json->items()) {
    if (!item.isNumber()) return std::nullopt;
    set.push_back(static_cast<int>(item.integer()));
  }
  return set;
}

std::vector<Bar> LetterboxBars(Vec2 screen) {
  if (IsPhonePortrait(screen)) {
    const float height = (screen.y - screen.x / kColumnWidth * kColumnHeight) / 2;
    return {{"up", {screen.x, height}, {0.5f, 1}, {0, -height / 2}},
            {"bottom", {screen.x, height}, {0.5f, 0}, {0, height / 2}}};
  }
  const float width = (screen.x - screen.y / kColumnHeight * kColumnWidth) / 2;
  return {{"left", {width, screen.y}, {0, 0.5f}, {width / 2, 0}},
          {"right", {width, screen.y}, {1, 0.5f}, {-width / 2, 0}}};
}

float LoadingScale(Vec2 screen) {
  constexpr float kPhoneWidth = 1080, kPhoneScale = 1.27f, kPadWidth = 1536, kPadScale = 1.4f;
  return IsPhonePortrait(screen) ? screen.x / kPhoneWidth * kPhoneScale : screen.x / kPadWidth * kPadScale;
}

}  // namespace tumbo::phone
