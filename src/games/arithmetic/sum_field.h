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

// A sum as the child sees it: the typeface's hyphen is a short dash beside its "+" and "=", so each minus is shown as
// the en dash, which is as wide as they are. What the child typed keeps its hyphens.
std::string AsShown(std::string_view sum);

}  // namespace tumbo
