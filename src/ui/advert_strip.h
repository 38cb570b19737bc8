// The advert strip of the theme maps: it asks the course service for the map's advert, shows its picture, and a touch
// on it opens the app's other module. Each map gives its own codes and the game its touch names.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"

namespace tumbo {

struct AdvertCodes {
  std::vector<std::string> positions;  // "positionList".
  std::string game;                    // Named in the touch's usage event, such as "字母游戏".
};

// The edition's "cbsNumber": "36" to "41" for editions 4 to 9, else "0".
std::string CbsNumber(std::string_view edition);

class AdvertStrip : public ScreenBase {
 public:
  AdvertCodes codes;
  bool hasAdvert = false;  // A picture arrived.

  // Posts the request; a picture in the reply goes on the strip and is reported as shown.
  Routine PostRequest5();
  // Slides the strip in from above.
  void ADMove();
  void ADToJump();

 protected:
  void OnCreate() override;
};

}  // namespace tumbo
