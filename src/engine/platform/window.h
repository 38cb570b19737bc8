// A desktop window that shows the engine's screen, scaled to fit, and turns mouse, fingers and keys into input.
#pragma once

#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/graphics/display.h"

namespace tumbo {

class Window : public Display {
 public:
  static Result<std::shared_ptr<Window>> Open(const std::string& title, Vec2 screenSize);

  // The user asked to close it.
  virtual bool closed() const = 0;
};

}  // namespace tumbo
