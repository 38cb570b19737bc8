#include "games/letter/bridge_rules.h"

#include "engine/scene/random.h"

namespace tumbo::bridge {

PlankPool PlankPool::Of(const std::vector<model::LetterBiscuitsList>& pictures,
                        const std::vector<model::SoundData>& sounds) {
  PlankPool pool{.pictures = pictures};
  for (const model::SoundData& sound : sounds) pool.sounds.emplace_back(sound.localPath);
  return pool;
}

std::optional<LetterPick> PlankPool::Draw() {
  if (size() == 0) return std::nullopt;
  const int r = RandomInt(0, size());
  LetterPick pick{pictures[r], sounds[r]};
  pictures.erase(pictures.begin() + r);
  sounds.erase(sounds.begin() + r);
  return pick;
}

void PlankPool::Remove(const LetterPick& letter) {
  const std::string path(letter.picture.localPath);
  auto at = std::ranges::find_if(pictures, [&](const auto& picture) { return std::string(picture.localPath) == path; });
  int index = static_cast<int>(at - pictures.begin());
  if (index >= size()) index = static_cast<int>(std::ranges::find(sounds, letter.sound) - sounds.begin());
  if (index >= size()) return;
  pictures.erase(pictures.begin() + index);
  sounds.erase(sounds.begin() + index);
}

bool EnoughPlanks(const PlankPool& question, const GlobalControlLetter* hub) {
  if (question.size() < kPlanks) return false;
  if (!hub) return true;
  const auto left = [](const auto& letters, const auto& sounds) { return std::min(letters.size(), sounds.size()); };
  return left(hub->airnoletterlist, hub->airnosoundlist) + left(hub->airletterlist, hub->airsoundlist) >=
         size_t{kStages};
}

}  // namespace tumbo::bridge
