// The penalty kick's rules: how a kick to a side goes, which keeper stands in the goal, and which letters a round
// may ask.
#pragma once

#include <array>
#include <string_view>

#include "core/sound_enum.h"
#include "core/theme_state.h"
#include "games/letter/bridge_rules.h"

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

// The round's pool of the letter kick: the question's letters with their sounds, without the unused one.
bridge::PairedPool LetterPool(const QuesContent& content);
// Takes the unused letter out of the airship's lists, found by its picture's place in the question.
void DropUnused(GlobalControlLetter& letters, const QuesContent& content);
// Whether the three rounds can be played: three letters with their sounds in the pool, and for the letter kick three
// letters left by the airship apart from the unused one.
bool Playable(const QuesContent& content, const GlobalControlLetter* hub);

}  // namespace tumbo::penalty
