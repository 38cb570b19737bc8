// The fixture of tests that need an engine but no module: the virtual clock, scratch folders and a kept log.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace tumbo {

// A fresh folder that is removed with all it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return folder; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return folder / name; }

 private:
  std::filesystem::path folder;
};

// Steps the current engine, and keeps its log.
class FrameTest : public testing::Test {
 protected:
  void RunFrames(int frames = 1);
  void RunFor(double seconds);
  // False when `seconds` pass first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 60);
  bool Logged(std::string_view text) const;
  LogSink KeepLog();

  std::vector<std::string> log;
  // Owns the test's callbacks.
  Object owner;
};

class EngineTest : public FrameTest {
 protected:
  // Fails the test when an exception escaped; a test that expects one takes it with engine.TakeFaults().
  ~EngineTest() override;

  ScratchFolder data, packaged;
  Engine engine{{.virtualClock = true,
                 .seed = 1,
                 .dataFolder = data.path(),
                 .packagedFolder = packaged.path(),
                 .log = KeepLog()}};
};

MATCHER_P2(IsAt, x, y, "") { return glm::distance(arg, Vec2(x, y)) < 0.01f; }

}  // namespace tumbo

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ')'; }
}  // namespace glm
