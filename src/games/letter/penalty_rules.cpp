/*
 * Turns the tapped side and the verdict into the two animations of a kick, and supplies the
 * letters a round asks about, with the unused one kept out. Playable only counts and changes no
 * list, while TakeRoundLetter edits the airship's lists it is given. LetterPool works on a pool of
 * its own and leaves the question's content as it was.
 */
#include "games/letter/penalty_rules.h"

#include <algorithm>

namespace tumbo::penalty {

Kick KickOf(Side side, bool right) {
  switch (side) {
    case Side::left:
      return right ? Kick{"tizuo", "zuopu", Facing::mirrored} : Kick{"tizuopu", "zuopuzhu", Facing::asTapped};
    case Side::middle:
      return right ? Kick{"tizheng", "zuopu", Facing::either} : Kick{"tizhengpu", "shangpuzhu", Facing::asTapped};
    case Side::right:
      return right ? Kick{"tiyou", "zuopu", Facing::unmirrored} : Kick{"tiyoupu", "zuopuzhu", Facing::asTapped};
  }
  return {};
}

bridge::PairedPool LetterPool(const QuesContent& content) {
  bridge::PairedPool pool = bridge::PairedPool::Of(content.penaltyLetterList, content.letterAudioList);
  // The two lists are cut at the same position, so each picture keeps its own sound: in a pool of
  // eight, index 6 goes and index 7 moves to 6 in both. A list of six or fewer has nothing at that
  // place and stays whole.
  if (pool.pictures.size() > kUnused) pool.pictures.erase(pool.pictures.begin() + kUnused);
  if (pool.sounds.size() > kUnused) pool.sounds.erase(pool.sounds.begin() + kUnused);
  return pool;
}

namespace {

constexpr std::string_view kUnusedName = "Penalty6";

// Takes the unused letter out of one of the airship's lists, walking it in order and logging each name on the way.
template <class Pictures>
void DropUnusedFrom(Pictures& pictures, std::vector<std::string>& sounds, std::string_view walked,
                    std::string_view removed) {
  for (size_t i = 0; i < pictures.size(); ++i) {
    Log("{}{}", walked, std::string_view(pictures[i].name));
    if (std::string_view(pictures[i].name) != kUnusedName) continue;
    // Erasing moves the later entries down by one, so the loop ends here; one call removes at most
    // one entry, with the sound at the same index.
    pictures.erase(pictures.begin() + static_cast<ptrdiff_t>(i));
    if (i < sounds.size()) sounds.erase(sounds.begin() + static_cast<ptrdiff_t>(i));
    Log("{}", removed);
    return;
  }
}

size_t UnusedIn(const std::vector<model::LetterBiscuitsList>& pictures) {
  return static_cast<size_t>(std::ranges::count_if(
      pictures, [](const auto& picture) { return std::string_view(picture.name) == kUnusedName; }));
}

}  // namespace

std::optional<LetterPick> TakeRoundLetter(GlobalControlLetter& letters) {
  Log("未学习的数量=========={}", letters.airnoletterlist.size());
  if (!letters.airnoletterlist.empty()) {
    DropUnusedFrom(letters.airnoletterlist, letters.airnosoundlist, "字母图片的名字===", "移除字母N");
  }
  // The letters the airship left come first; once they are gone, the ones it asked.
  if (letters.airnoletterlist.empty() || letters.airnosoundlist.empty()) {
    DropUnusedFrom(letters.airletterlist, letters.airsoundlist, "airletterlist的名字",
                   "继续学习飞船学过的字母移除字母N");
  }
  return TakeLetter(letters);
}

bool Playable(const QuesContent& content, const GlobalControlLetter* hub) {
  if (!hub) return bridge::PairedPool::Of(content.penaltyLetterList, content.penaltyLetterAudioList).size() >= kOptions;
  if (LetterPool(content).size() < kOptions) return false;
  return LettersLeft(*hub) - UnusedIn(hub->airnoletterlist) - UnusedIn(hub->airletterlist) >= size_t{kRounds};
}

}  // namespace tumbo::penalty
