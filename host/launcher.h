// The window's first screen: a picture tile for each demo lesson.
#pragma once

#include "demo/server/lesson.h"
#include "tumbo/tumbo.h"

namespace tumbo::desktop {

class Launcher {
 public:
  Launcher(std::vector<demo::Lesson> lessons, Settings settings)
      : lessons(std::move(lessons)), settings(std::move(settings)) {}

  // Shows the tiles, and `news` under them, until one is picked. Empty when the window is closed instead.
  std::optional<std::string> Pick(const std::string& news);

 private:
  std::vector<demo::Lesson> lessons;
  Settings settings;
  float scrolled = 0;
};

}  // namespace tumbo::desktop
