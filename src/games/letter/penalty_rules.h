// The penalty kick's rules: how a kick to a side goes, which keeper stands in the goal, and which letters a round
// may ask.
#pragma once

#include <array>
#include <string_view>

#include "core/sound_enum.h"
#include "core/theme_state.h"
#include "games/letter/bridge_rules.h"
#include "games/letter/letter_draw.h"

namespace tumbo::penalty {

enum class Side { left, middle, right };
inline constexpr int kRounds = 3, kOptions = 3;
// The letter at this place of the question's list is never asked or shown.
inline constexpr size_t kUnused = 6;

// What the kicker and the keeper play for a kick to a side. A facing of "either" is drawn at random.
enum class Facing { asTapped, mirrored, unmirrored, either };
struct Kick {
  std::string_view kick, dive;
  Facing facing;
};
Kick KickOf(Side side, bool right);

struct Keeper {
  std::string_view bundle, letterAsset, pinyinAsset;
  SoundEnum voice;
};
inline constexpr std::array<Keeper, 3> kKeepers{{
    {"action_goalkeeperhema", "pomsy  4 _SkeletonData", "pelmo  4 _SkeletonData", SoundEnum::soccer_hemapu},
    {"action_goalkeeperhexiang", "grelda 6_SkeletonData", "varnu 6_SkeletonData", SoundEnum::soccer_xiangpu},
    {"action_goalkeeperlu", "vintel 4_SkeletonData", "ruskel 4_SkeletonData", SoundEnum::soccer_lupu},
}};

// The keeper of a choice; none for a value outside the table, which leaves the goal as the scene has it.
inline const Keeper* KeeperOf(goalkeeperPerson person) {
  const auto index = static_cast<size_t>(person);
  return index < kKeepers.size() ? &kKeepers[index] : nullptr;
}

// The round's pool of the letter kick: the question's letters with their sounds, without the unused one.
bridge::PairedPool LetterPool(const QuesContent& content);
// The right letter of a round, from the letters the airship left or else from those it asked. The airship names the
// unused letter "Penalty6"; it is taken out of the list that the round draws from, before the draw.
std::optional<LetterPick> TakeRoundLetter(GlobalControlLetter& letters);
// Whether the three rounds can be played: three letters with their sounds in the pool, and for the letter kick three
// letters left by the airship apart from the unused one. A round short of a letter would have nothing to ask.
bool Playable(const QuesContent& content, const GlobalControlLetter* hub);

}  // namespace tumbo::penalty
