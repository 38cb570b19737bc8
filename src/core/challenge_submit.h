// The result of a big challenge, as the screens that end one see it. The race does the submitting.
#pragma once

#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/signal.h"

namespace tumbo {

struct challengeSubmit {
  static challengeSubmit& Instance() { return Get<challengeSubmit>(); }

  // `status` is "1" for a challenge that was left before its end, "2" for a finished one.
  void CalculateResults(const std::string& status) { onCalculate.Emit(status); }
  Signal<const std::string&> onCalculate;
};

}  // namespace tumbo
