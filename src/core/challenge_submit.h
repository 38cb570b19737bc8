// The result of a big challenge, as the screens that end one see it. The race does the submitting.
#pragma once

#include <string>

#include "core/model/game_json_model.h"
#include "engine/scene/engine.h"
#include "engine/scene/signal.h"

namespace tumbo {

struct challengeSubmit {
  static challengeSubmit& Instance() { return Get<challengeSubmit>(); }

  // The answers of the module being played, and how many of them were right.
  JsonList<model::Challengeresult> challengeresultList;
  int questrueindex = 0;
  // False only while a submission waits for the server's answer.
  bool isCalculate = true;

  // `status` is "1" for a challenge that was left before its end, "2" for a finished one.
  void CalculateResults(const std::string& status) { onCalculate.Emit(status); }
  Signal<const std::string&> onCalculate;
  // The report of an upgrade activity, which takes the result's place.
  void CalculateResultsFestival() { onCalculateFestival.Emit(); }
  Signal<> onCalculateFestival;
};

}  // namespace tumbo
