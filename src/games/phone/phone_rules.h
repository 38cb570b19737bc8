// The rules of the mascot's phone calls, apart from any screen: the throw's outcome, the judging of chosen tiles, and
// the upright layout.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace tumbo::phone {

// The grey that dims a call under its overlay, and under the exit panel too, so that one call has one dim.
inline constexpr Color kCallDim{38 / 255.f, 34 / 255.f, 34 / 255.f, 120 / 255.f};

// The hand buttons, by the value that each one passes.
enum class Guess { jiandao = 0, shitou = 1, bu = 2 };
enum class Outcome { Draw = 0, TumboWins = 1, ChildWins = 2 };

// The child's win rate in percent: `probability` to the nearest integer, a half going to the even neighbour.
int RateOfWinner(float probability);
// `winDraw` is uniform over 0 to 100, both included; `drawOrLoss` over 0 and 1, asked only when the child does not win.
Outcome Decide(int rateOfWinner, int winDraw, int drawOrLoss);
Guess TumboHand(Guess child, Outcome outcome);
// The animation of both throw skeletons: paper, rock, scissors.
inline int ThrowAnimation(Guess hand) { return 2 - static_cast<int>(hand); }

// The position of the first answer set that equals the chosen tiles, in any order; nothing when none does. Tiles are
// numbered from 1. A set that is no list of integers matches nothing.
std::optional<int> MatchingAnswer(std::vector<int> chosen, const std::vector<std::optional<std::vector<int>>>& sets);
// `theAnswerList`, a JSON list of integers.
std::optional<std::vector<int>> ReadAnswerSet(const std::string& text);

// The two black bars that frame a centred 9:16 column.
struct Bar {
  std::string name;
  Vec2 size, anchor, offset;
};
std::vector<Bar> LetterboxBars(Vec2 screen);
// The scale of the loading animation.
float LoadingScale(Vec2 screen);

}  // namespace tumbo::phone
