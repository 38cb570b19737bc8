// The white field in which typed arithmetic appears, and is marked.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

struct SumField {
  Handle<Node> root;
  Handle<Text> text;
  Handle<Image> frame, mark;

  // A wrong answer also shakes it.
  void ShowVerdict(bool right) const;
  void ClearVerdict() const;
  void Shake() const;

  static constexpr float kShakeSeconds = 1;
};

SumField BuildSumField(Builder parent, std::string name, const Place& place);

// The large figures of a formula, shrunk where they would not fit.
Built<Text> BuildFigures(Builder parent, std::string name, const Place& place, std::string text = {});

}  // namespace tumbo
