// The result of a big challenge. Whoever ends one, or lets the child leave it, submits through this.
#pragma once

#include <string>
#include <string_view>

#include "core/main.h"
#include "engine/scene/engine.h"

namespace tumbo {

class challengeSubmit : public Object {
 public:
  static constexpr std::string_view kLeftEarly = "1", kFinished = "2";

  static challengeSubmit& Instance() { return Get<challengeSubmit>(); }

  // The answers of the module being played, and how many of them were right.
  JsonList<model::Challengeresult> challengeresultList;
  int questrueindex = 0;
  // False only while a submission waits for the server's answer.
  bool isCalculate = true;

  // Sends the stars and the answers, once. A challenge that is left early loses its stars.
  void CalculateResults(std::string_view ChallengesynthStatus);
  // The report of an upgrade activity, which takes the result's place.
  void CalculateResultsFestival();
  // The quit dialog of the scene's alert panel, with the cancel button hidden. Only when the module is set to show
  // token failures, and only in a scene that has that panel.
  void NetErrorQuit(const std::string& text);
};

// A big challenge made of ordinary course questions, as opposed to the race.
bool IsTemplateChallenge(const Main& main);
// The same, told by the course rather than by the age band, as the intro and the behaviour records do.
bool IsTemplateChallengeCourse(const Main& main);
// The stars are enough for a blind-box card, and one is left to draw.
bool EarnedDraw(const Main& main);

}  // namespace tumbo
