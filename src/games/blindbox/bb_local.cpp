/*
 * Builds the package paths of the skeletons under the blind box root, and keeps a stored day stamp
 * per key so that a once-a-day step can ask whether it is due.
 */
#include "games/blindbox/bb_local.h"

#include "core/paths.h"
#include "engine/io/store.h"

namespace tumbo {

std::string BBLocal::BoxABPath() { return Tools::BlindBoxABPath() + "BlindBox/blindbox_box/spine.blindbox_box"; }

std::string BBLocal::EffectsABPath() {
  return Tools::BlindBoxABPath() + "BlindBox/blindbox_effects/spine.blindbox_effects";
}

std::string BBLocal::SpeakerABPath() { return Tools::BlindBoxABPath() + "PeiYinLaBa/spine.record_yellowplay"; }

std::string BBLocal::BIStoreData() const { return main.BlindBoxPublicData.data.nowTime; }

bool BBLocal::OnceADay(const std::string& key) const {
  const std::string today = BIStoreData();
  // A repeat on the same day leaves the store untouched.
  if (Prefs().GetString(key) == today) return false;
  Prefs().SetString(key, today);
  return true;
}

}  // namespace tumbo
