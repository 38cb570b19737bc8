// The blind box's paths and keys: its packaged skeletons, and the names under which its pages keep the child's marks.
// Every answer is worked out from Main when asked.
#pragma once

#include "core/screen.h"

namespace tumbo {

class BBLocal : public SingletonBaseUI<BBLocal> {
 public:
  static std::string BoxABPath();
  static std::string EffectsABPath();
  static std::string SpeakerABPath();

  // The day stamp: the server's day of the catalogue, compared only for equality.
  std::string BIStoreData() const;
  std::string blindbox_drawcard() const { return main.webID + "BlindBoxDrawCard"; }
  std::string blindbox_drawcardfinish() const { return main.webID + "BlindBoxDrawCardFinish"; }
  std::string blindbox_drawcardnotfinish() const { return main.webID + "BlindBoxDrawCardNotFinish"; }
  std::string blindbox_specifics(std::optional<int> temp = {}) const {
    return main.webID + "BlindBoxSpecifics" + (temp ? std::to_string(*temp) : "");
  }
  std::string mycard_front_guide() const { return main.webID + "MycardFrontGuide"; }
  std::string mycard_back_guide() const { return main.webID + "MycardBackGuide"; }
  std::string mycard_cardbook_guide() const { return main.webID + "MycardCardbookGuide"; }
  std::string mycard_versionswitch_guide() const { return main.webID + "MycardVersionswitchGuide"; }
  std::string upload_growth(const std::string& Version, const std::string& Month, const std::string& BasicId) const {
    return main.webID + Version + "_" + Month + "_" + BasicId;
  }
  std::string OnlyData() const { return main.webID; }

  // The once-a-day mark: true, having stored today's stamp under `key`, when it held another day's.
  bool OnceADay(const std::string& key) const;

 protected:
  void OnCreate() override { GetMainInfo(); }
};

}  // namespace tumbo
