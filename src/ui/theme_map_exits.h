// What every theme map shares: the record of a level that has been started, the way out to the points shop, and the
// advert strip over the map. Each map keeps its own codes, gates and moments, and passes them in.
#pragma once

#include <functional>

#include "core/screen.h"
#include "engine/ui/builder.h"

namespace tumbo {

// The form of "/commonGame/record", in the order the service expects.
struct LevelRecord {
  std::string gameId, passedLevel, locatedLevel;
};

// Sends the record, at most 5 s, and takes the child's points from the reply. A failure goes through NetErrorToken and
// then to `onFailure` with the status, which a map shows as a toast and a game only logs; an answer goes to `onReply`
// with its text before the points are read from it. Gives whether it arrived.
Task<bool> SubmitResult(LevelRecord record, std::function<void(long status)> onFailure,
                        std::function<void(const std::string& text)> onReply = {});

// The toast of a record that did not arrive.
std::string RecordFailureText(long status);

// Hands `message` to the host, which ends the module.
void ToShopApp(const std::string& message);

// The hand-back that opens the points shop.
std::string ShopMessage();

// How one map's strip differs from another's.
struct AdvertTerms {
  std::string showCode;  // The game named by the event sent when its picture loads.
  std::string gameName;  // Named by the event sent when the child follows it.
  // Whether a guest's touch leads somewhere too.
  bool guestsJump = true;
  // Whether that first event waits until the picture is shown, or goes as soon as it is asked for.
  bool showsOnArrival = false;
  // Whether a member who is not a guest is asked about by the kinds of membership that expire; else by none.
  bool namesExpiry = true;
};

// The strip's cbsNumber for an edition: "36" for 4 up to "41" for 9, else "0".
std::string AdvertEdition(std::string_view edition);

// The message that a touch on the strip restarts the module with, or nothing when it goes nowhere. Sets the Main
// fields that the new run starts from.
std::optional<std::string> AdvertJump(Main& main, const AdvertTerms& terms);

// An image with a button at the top of a map, hidden until ADMove. Its picture comes from the advert service.
class AdvertStrip : public ScreenBase {
 public:
  static Handle<AdvertStrip> Build(Builder parent, AdvertTerms terms);

  // Asks the service for the strip's picture.
  void PostRequest5();
  // Slides the strip down into view.
  void ADMove();
  // Follows the advert: restarts the module elsewhere, or does nothing.
  void ADToJump();

  Handle<Node> strip;
  Handle<Image> image;
  AdvertTerms terms;

 private:
  Routine Request();
};

}  // namespace tumbo
