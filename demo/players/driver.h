// Plays a running module from inside, for autoplay, the console and the tests.
#pragma once

#include <filesystem>

#include "demo/players/players.h"
#include "engine/base/result.h"
#include "tumbo/tumbo.h"

namespace tumbo::demo {

class Driver : public Object {
 public:
  // The longest that a game may keep its player waiting.
  static constexpr double kPatience = 180;

  // `step` runs one frame of the module, and says whether to go on. With `shots`, a PNG of every screen once it has
  // settled, and of every verdict, goes into that folder.
  Driver(Module& module, std::function<bool()> step, std::filesystem::path shots = {});

  // Sets the scripted children to play this scene and those that follow. `answers` has an "r" or a "w" for each
  // question of a module in turn; those beyond it are answered right. A chained module starts it again.
  void StartChildren(std::string answers = {});

  // These run frames until they are done or the module has handed back. They fail on an engine fault, such as an
  // exception that escapes, or when the game stops answering, naming the scene and what was waited for.
  Result<> Do(Routine routine, double patience = kPatience);
  // Also ends when the children of a run that hands nothing back are done.
  Result<> RunToHandBack(double patience = kPatience);

  Result<> SaveScreenshot(const std::filesystem::path& file);
  // The longest that the game has kept its player waiting so far, in seconds of the module's clock.
  double longestWait() const { return longestGap; }
  // False once the module has handed back or `step` has called it a day.
  bool running() const { return !stopped && !module.finished(); }

 private:
  Result<> RunUntil(const std::function<bool()>& done, double patience);
  void SeatChildren();
  void Progressed();
  void WatchForPictures();
  Routine ShootLater(float seconds, std::string label);
  void Shoot(std::string_view label);

  Module& module;
  std::function<bool()> step;
  std::filesystem::path shots;
  std::string answers;
  std::vector<RoutineHandle> children;
  double lastProgress = 0, longestGap = 0;
  int shotCount = 0;
  bool touchedInScene = false, stopped = false;
};

}  // namespace tumbo::demo
