// How a motion speeds up and slows down.
#pragma once

namespace tumbo {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

// The share of the way covered after the share `progress` of the time. Exactly 0 at the start and 1 at the end.
float Eased(Ease ease, float progress);

}  // namespace tumbo
