// The window's first screen: a picture tile for each demo lesson.
#pragma once

#include "demo/server/lesson.h"
#include "tumbo/tumbo.h"

namespace tumbo::desktop {

// What the launcher calls a lesson.
std::string TitleOf(const demo::Lesson& lesson);
// The hand-back in a few words, for a person: stars and accuracy, or how the lesson was left.
std::string HandBackLine(std::string_view handBack);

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
