/*
 * Draws random letters out of the airship's lists, each together with the sound at the same index.
 * The lists of pictures and the lists of names are paired with the same two sound lists. The
 * undrawn pair is used up before the other is touched, and the counting functions add up both
 * pairs by the same rule as the draws.
 */
#include "games/letter/letter_draw.h"

#include <algorithm>

#include "engine/scene/random.h"

namespace tumbo {
namespace {

template <class T>
std::optional<std::pair<T, std::string>> Take(std::vector<T>& items, std::vector<std::string>& sounds) {
  const int count = static_cast<int>(std::min(items.size(), sounds.size()));
  if (count == 0) return std::nullopt;
  const int r = RandomInt(0, count);
  std::pair<T, std::string> pick{items[r], sounds[r]};
  items.erase(items.begin() + r);
  sounds.erase(sounds.begin() + r);
  return pick;
}

template <class T>
size_t Paired(const std::vector<T>& items, const std::vector<std::string>& sounds) {
  return std::min(items.size(), sounds.size());
}

}  // namespace

size_t LettersLeft(const GlobalControlLetter& letters) {
  // Each pair counts by its shorter list: two letters with three sounds and four letters with one
  // sound make 2 + 1 = 3.
  return Paired(letters.airnoletterlist, letters.airnosoundlist) + Paired(letters.airletterlist, letters.airsoundlist);
}

size_t NamedLettersLeft(const GlobalControlLetter& letters) {
  return Paired(letters.Bairnoletterlist, letters.airnosoundlist) +
         Paired(letters.Bairletterlist, letters.airsoundlist);
}

std::optional<LetterPick> TakeLetter(GlobalControlLetter& letters) {
  auto pick = Take(letters.airnoletterlist, letters.airnosoundlist);
  if (!pick) pick = Take(letters.airletterlist, letters.airsoundlist);
  if (!pick) return std::nullopt;
  return LetterPick{std::move(pick->first), std::move(pick->second)};
}

std::optional<NamedPick> TakeNamedLetter(GlobalControlLetter& letters) {
  auto pick = Take(letters.Bairnoletterlist, letters.airnosoundlist);
  if (!pick) pick = Take(letters.Bairletterlist, letters.airsoundlist);
  if (!pick) return std::nullopt;
  return NamedPick{std::move(pick->first), std::move(pick->second)};
}

}  // namespace tumbo
