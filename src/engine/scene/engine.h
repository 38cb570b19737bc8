// The frame loop, and the owner of every service and of all state that lives for a run.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace tumbo {

class Doorbell;

// The points of a frame at which services work, in order. Engine::Step shows what runs between them.
enum class Phase { Io, Pointer, FixedStep, Tweens, Skeletons, Media, Layout, Draw };

class Service : public Object {
 public:
  // Runs once per phase and frame; for FixedStep, once per step.
  virtual void Tick(Phase) {}
  // Runs when the engine closes: after the last node is gone, newest service first, while all services still exist.
  virtual void Close() {}
};

struct EngineConfig {
  Vec2 screenSize{2340, 1080};  // Pixels.
  bool virtualClock = false;    // Frames of exactly 1/60 s, as fast as they can run.
  uint32_t seed = 0;
  std::optional<int64_t> startUnixMillis;  // The date at the first frame; the system's when absent.
  std::filesystem::path dataFolder;        // Writable, and kept between runs.
  std::filesystem::path packagedFolder;    // Read-only files that ship with the program.
  // Besides the data folder, the one folder whose folders may be removed: a desktop editor's caches. Empty elsewhere.
  std::filesystem::path editorFolder;
  LogSink log;  // Standard error when empty.
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that this thread made, stepped or called MakeCurrent on last.
  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  // Runs one frame.
  void Step();

  // Sleeps between frames until `deadline`, or until there is news for the next frame to take up: a host's message, a
  // reply, a worker's result or a scene that has opened and has yet to start; true when it came before the deadline. A
  // frame run ahead of its time for it is not drawn, so that what is shown keeps the pace of the frames on time, and a
  // chain of calls need not sleep a frame at each link.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);
  // Whether this frame is one run ahead of its time, for news.
  bool early() const { return earlyFrame; }
  // What the threads that bring news ring.
  const std::shared_ptr<Doorbell>& doorbell() const { return news; }

  // Calls OnMessage on the components of the active node named `object`, at the start of the next frame.
  void Post(std::string object, std::string method, std::string text);
  // Calls OnFocus on every active component, at the start of the next frame.
  void SetFocus(bool focused);

  // This run's one T, made on first use. It may be of any type; a Service is ticked and closed as well.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return Provide<T>(std::make_shared<T>());
  }

  // Null when nobody has asked for a T yet.
  template <class T>
  T* Find() {
    return static_cast<T*>(Lookup(&kKey<T>));
  }

  // Installs this run's T before its first use, which is how a back end is chosen.
  template <class T>
  T& Provide(std::shared_ptr<T> instance) {
    Service* service = nullptr;
    if constexpr (std::is_base_of_v<Service, T>) service = instance.get();
    Install(&kKey<T>, instance, service);
    return *instance;
  }

  const EngineConfig& config() const { return settings; }
  Vec2 screenSize() const { return settings.screenSize; }
  void SetScreenSize(Vec2 pixels) { settings.screenSize = pixels; }

  // The exceptions that escaped game code so far, and other reported mistakes.
  const std::vector<std::string>& faults() const { return faultTexts; }
  std::vector<std::string> TakeFaults() { return std::exchange(faultTexts, {}); }

 private:
  friend void ReportFault(std::string_view what);

  template <class T>
  static constexpr char kKey = 0;

  void* Lookup(const void* key) const;
  void Install(const void* key, std::shared_ptr<void> instance, Service* service);
  void Tick(Phase phase);

  EngineConfig settings;
  std::unordered_map<const void*, void*> byType;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> owned;
  std::vector<Service*> services;
  std::vector<std::function<void()>> fromHost;
  std::vector<std::string> faultTexts;
  std::shared_ptr<Doorbell> news;
  bool wokenByNews = false, earlyFrame = false;
};

template <class T>
T& Get() {
  return Engine::Current().Get<T>();
}

inline Vec2 ScreenSize() { return Engine::Current().screenSize(); }

}  // namespace tumbo
