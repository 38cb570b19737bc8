#include "tests/support/engine/engine_test.h"

#include <cstdlib>

#include "engine/scene/clock.h"

namespace tumbo {

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tumbo-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  folder = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

EngineTest::~EngineTest() { EXPECT_THAT(engine.faults(), testing::IsEmpty()); }

void FrameTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Current().Step();
}

void FrameTest::RunFor(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / Clock::kVirtualFrame))); }

bool FrameTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (double passed = 0; passed < seconds && !condition(); passed += Clock::kVirtualFrame) Engine::Current().Step();
  return condition();
}

bool FrameTest::Logged(std::string_view text) const {
  return std::ranges::any_of(log, [&](const std::string& line) { return line.find(text) != line.npos; });
}

LogSink FrameTest::KeepLog() {
  return [this](LogLevel, std::string_view line) { log.emplace_back(line); };
}

}  // namespace tumbo
