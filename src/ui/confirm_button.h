// The tick with which a child hands in an answer of several parts. It is grey and dead until the answer is complete.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

class ConfirmButton : public Button {
 public:
  void SetReady(bool ready);
};

Built<ConfirmButton> BuildConfirmButton(Builder parent, std::string name, Place place);

}  // namespace tumbo
