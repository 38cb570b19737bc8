#include "games/letter/penalty_rules.h"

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
  if (pool.pictures.size() > kUnused) pool.pictures.erase(pool.pictures.begin() + kUnused);
  if (pool.sounds.size() > kUnused) pool.sounds.erase(pool.sounds.begin() + kUnused);
  return pool;
}

void DropUnused(GlobalControlLetter& letters, const QuesContent& content) {
  if (content.penaltyLetterList.size() <= kUnused) return;
  const std::string unused(content.penaltyLetterList[kUnused].localPath);
  const auto drop = [&](auto& pictures, auto& sounds, std::string_view walked, std::string_view removed) {
    for (size_t i = 0; i < pictures.size(); ++i) {
      Log("{}{}", walked, std::string_view(pictures[i].name));
      if (std::string(pictures[i].localPath) != unused) continue;
      Log("{}", removed);
      pictures.erase(pictures.begin() + static_cast<ptrdiff_t>(i));
      if (i < sounds.size()) sounds.erase(sounds.begin() + static_cast<ptrdiff_t>(i));
      return;
    }
  };
  drop(letters.airnoletterlist, letters.airnosoundlist, "字母图片的名字===", "移除字母N");
  drop(letters.airletterlist, letters.airsoundlist, "airletterlist的名字", "继续学习飞船学过的字母移除字母N");
}

bool Playable(const QuesContent& content, const GlobalControlLetter* hub) {
  if (!hub) return bridge::PairedPool::Of(content.penaltyLetterList, content.penaltyLetterAudioList).size() >= kOptions;
  if (LetterPool(content).size() < kOptions) return false;
  return LettersLeft(*hub) >= size_t{kRounds};
}

}  // namespace tumbo::penalty
