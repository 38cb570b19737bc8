/*
 * Steps the engine until a condition holds, while scripted children play whatever scene is loaded.
 * Once the children are started, a scene load stops their routines and starts those that fit the
 * new scene. Touches, script advances and scene loads count as progress, and a run that goes too
 * long without any fails, naming what the script waited for. Given a folder for pictures, it also
 * takes screenshots as the run goes on.
 */
#include "demo/players/driver.h"

#include "core/event_bus.h"
#include "core/level_progress.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"

namespace tumbo::demo {
namespace {

constexpr float kSceneSettles = 1.5f;
// A game that is touched for this long without an end will never have one.
constexpr double kLongestRun = 3600;

// A game event worth a picture, taken `settles` real seconds after the event is dispatched.
struct Moment {
  UIEventCode code;
  float settles;
  const char* label;
};

constexpr Moment kMoments[] = {
    {UIEventCode::AnswerOver, 0.4f, "verdict"},
    {UIEventCode::AnswerOver_2309, 0.4f, "verdict"},
    {UIEventCode::GameOverUIShow, 3, "end"},
    {UIEventCode::NetErrorQuit, 0.8f, "error"},
};

double Now() { return Get<Clock>().realTime(); }

}  // namespace

Driver::Driver(Module& module, std::function<bool()> step, std::filesystem::path shots)
    : module(module), step(std::move(step)), shots(std::move(shots)) {
  module.engine();
  Get<Script>().onTouch.Connect(*this, [this] { Progressed(); });
  Get<Script>().onMovedOn.Connect(*this, [this] { Progressed(); });
  Get<Scenes>().onLoaded.Connect(*this, [this] { Progressed(); });
  EventMgr::Instance().onDispatch.Connect(*this, [](UIEventCode code, const EventData&) {
    if (code == UIEventCode::NetErrorQuit || code == UIEventCode::ErrorForceQuit) Get<Script>().errorRaised = true;
  });
  // The parameter of the same name has been moved from, so only the member still holds the path.
  if (!this->shots.empty()) WatchForPictures();
}

void Driver::StartChildren(std::string wanted) {
  answers = std::move(wanted);
  Get<Scenes>().onLoaded.Connect(*this, [this] { SeatChildren(); });
  SeatChildren();
}

void Driver::SeatChildren() {
  for (const RoutineHandle& child : std::exchange(children, {})) child.Stop();
  // CurrQuesIndex counts from 1 and the answers from 0: question 3 is judged by answer 2.
  const auto question = static_cast<size_t>(LevelProgress::Instance().CurrQuesIndex - 1);
  Turn turn{.answers = answers};
  turn.right = turn.Right(question);
  Get<Script>().waitingFor = "the scene to move on";
  for (const Player& player : AllPlayers()) {
    // A player without a scene name, such as the one that confirms errors, is seated in every
    // scene.
    if (!player.scene.empty() && player.scene != Get<Scenes>().current()) continue;
    children.push_back(Get<Scheduler>().Start(*this, player.play(turn)));
  }
}

void Driver::Progressed() {
  // The gap has to be measured before lastProgress moves, or it would come out as zero.
  longestGap = std::max(longestGap, Now() - lastProgress);
  lastProgress = Now();
}

Result<> Driver::Do(Routine routine, double patience) {
  const RoutineHandle running = Get<Scheduler>().Start(*this, std::move(routine));
  auto outcome = RunUntil([&] { return running.IsDone(); }, patience);
  // After a timeout or a fault the routine may still be waiting, and must not act in a later run.
  running.Stop();
  return outcome;
}

Result<> Driver::RunToHandBack(double patience) {
  return RunUntil([] { return Get<Script>().done; }, patience);
}

Result<> Driver::RunUntil(const std::function<bool()>& done, double patience) {
  const auto& faults = module.engine().faults();
  const double start = lastProgress = Now();
  while (faults.empty() && !done() && running()) {
    // Progress renews the patience but not the limit on the whole run: with a patience of 60,
    // steady touches still end at 3600 seconds, while a patience of 5000 raises that limit to
    // 5000.
    if (Now() - lastProgress > patience || Now() - start > std::max(kLongestRun, patience)) {
      if (!shots.empty()) Shoot("stuck");
      return Failure{fmt::format("the scene {} stopped answering: waited for {}", Get<Scenes>().current(),
                                 Get<Script>().waitingFor)};
    }
    stopped = !step();
  }
  // Success means only that no fault was recorded: the loop also ends when running() turns false
  // before done() holds.
  if (faults.empty()) return {};
  return Failure{fmt::format("an engine fault in the scene {}: {}", Get<Scenes>().current(), faults.front())};
}

void Driver::WatchForPictures() {
  Get<Scenes>().onLoaded.Connect(*this, [this] {
    touchedInScene = false;
    // Drops pictures still pending from the scene before, which would otherwise show the new scene
    // under an old label.
    Get<Scheduler>().Stop(*this, FiberKind::Routine, "picture");
    Get<Scheduler>().Start(*this, ShootLater(kSceneSettles, "open"), "picture");
  });
  Get<Script>().onTouch.Connect(*this, [this] {
    if (!std::exchange(touchedInScene, true)) Shoot("ready");
  });
  Get<Script>().onSnapshot.Connect(*this, [this](std::string_view label) { Shoot(label); });
  EventMgr::Instance().onDispatch.Connect(*this, [this](UIEventCode code, const EventData&) {
    for (const Moment& moment : kMoments) {
      if (moment.code == code) Get<Scheduler>().Start(*this, ShootLater(moment.settles, moment.label), "picture");
    }
  });
}

Routine Driver::ShootLater(float seconds, std::string label) {
  co_await RealSeconds(seconds);
  co_await EndOfFrame();
  Shoot(label);
}

void Driver::Shoot(std::string_view label) {
  const auto saved =
      SaveScreenshot(shots / fmt::format("{:02}-{}-{}.png", ++shotCount, Get<Scenes>().current(), label));
  if (!saved) ReportFault(saved.failure().reason);
}

Result<> Driver::SaveScreenshot(const std::filesystem::path& file) {
  PngWriter png;
  Get<Renderer>().CaptureScreen([&](const Bitmap& rows) { png.Add(rows); });
  return WriteFile(file, png.Finish());
}

}  // namespace tumbo::demo
