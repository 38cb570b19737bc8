#include "engine/scene/engine.h"

#include "engine/base/limits.h"

#include <mutex>

#include "engine/base/doorbell.h"
#include "engine/scene/clock.h"
#include "engine/scene/fault.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"

namespace tumbo {
namespace {

// The one mutable static: every Instance() and Get<T>() resolves through it.
thread_local Engine* current = nullptr;

// Enough to see what went wrong, without growing for ever when an update throws in every frame.
constexpr size_t kFaultsKept = 100;

}  // namespace

Engine::Engine(EngineConfig config) : settings(std::move(config)), news(std::make_shared<Doorbell>()) {
  if (!settings.log) settings.log = StandardErrorLog();
  MakeCurrent();
  Get<Clock>();
  Get<Scheduler>();
  Get<SceneTree>();
}

Engine::~Engine() {
  Engine* const other = current == this ? nullptr : current;
  MakeCurrent();
  Get<SceneTree>().DestroyEverything();
  Get<Scheduler>().StopEverything();
  for (size_t i = services.size(); i-- > 0;) Guarded([&] { services[i]->Close(); });
  Get<SceneTree>().DestroyEverything();
  Get<Scheduler>().StopEverything();
  while (!owned.empty()) {
    auto [key, instance] = std::move(owned.back());
    owned.pop_back();
    instance.reset();
    byType.erase(key);
  }
  current = other;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine runs on this thread");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::MakeCurrent() { current = this; }

void Engine::Step() {
  const HeldLog held;
  MakeCurrent();
  auto& clock = Get<Clock>();
  auto& tree = Get<SceneTree>();
  auto& scheduler = Get<Scheduler>();

  // Whatever rang so far is taken up in this frame's I/O.
  news->Answer();
  earlyFrame = std::exchange(wokenByNews, false);
  clock.BeginFrame();
  for (const auto& deliver : std::exchange(fromHost, {})) deliver();
  Tick(Phase::Io);
  tree.RunStarts();
  Tick(Phase::Pointer);
  while (clock.TakeFixedStep()) {
    tree.RunFixedUpdates();
    Tick(Phase::FixedStep);
  }
  tree.RunUpdates();
  tree.RunStarts();
  scheduler.Resume(WakeAt::Routines);
  for (const Phase phase : {Phase::Tweens, Phase::Skeletons, Phase::Media, Phase::Layout, Phase::Draw}) Tick(phase);
  scheduler.Resume(WakeAt::EndOfFrame);
  tree.RunDestroys();
  Get<Scenes>().SwitchIfAsked();
}

bool Engine::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  // News that finds the deadline passed leaves the frame on time, so that frames are drawn however much comes in.
  wokenByNews = news->WaitUntil(deadline) && std::chrono::steady_clock::now() < deadline;
  return wokenByNews;
}

void Engine::Post(std::string object, std::string method, std::string text) {
  fromHost.push_back([=, this] { Get<SceneTree>().Deliver(object, method, text); });
  news->Ring();
}

void Engine::SetFocus(bool focused) {
  fromHost.push_back([=, this] { Get<SceneTree>().RunFocus(focused); });
  news->Ring();
}

void* Engine::Lookup(const void* key) const {
  const auto found = byType.find(key);
  return found == byType.end() ? nullptr : found->second;
}

void Engine::Install(const void* key, std::shared_ptr<void> instance, Service* service) {
  if (!byType.emplace(key, instance.get()).second) throw std::logic_error("a service was provided after its first use");
  owned.emplace_back(key, std::move(instance));
  if (service) services.push_back(service);
}

void Engine::Tick(Phase phase) {
  // By index, since a tick may be the first use of another service.
  for (size_t i = 0; i < services.size(); ++i) Guarded([&] { services[i]->Tick(phase); });
}

namespace detail {
extern thread_local LogSink threadSink;
}  // namespace detail

LogSink CurrentLogSink() { return current ? current->config().log : detail::threadSink; }

void WriteLog(LogLevel level, std::string_view line) {
  // A line that quotes a service's answer may be megabytes long: its start tells what it was, and its length the rest.
  std::string shortened;
  if (line.size() > limits::kLongestLogLine) {
    size_t cut = limits::kLongestLogLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    shortened = fmt::format("{}……（共{}字节）", line.substr(0, cut), line.size());
    line = shortened;
  }
  // A sink need not take lines from two threads at once.
  static std::mutex oneAtATime;
  const LogSink& sink = current ? current->config().log : detail::threadSink;
  const std::scoped_lock lock(oneAtATime);
  (sink ? sink : StandardErrorLog())(level, line);
}

void ReportFault(std::string_view what) {
  LogError("fault: {}", what);
  if (current && current->faultTexts.size() < kFaultsKept) current->faultTexts.emplace_back(what);
}

void ReportCaughtException() {
  try {
    throw;
  } catch (const std::exception& exception) {
    ReportFault(exception.what());
  } catch (...) {
    ReportFault("unknown exception");
  }
}

}  // namespace tumbo
