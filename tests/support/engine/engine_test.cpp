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

void EngineTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step();
}

void EngineTest::RunFor(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / Clock::kVirtualFrame))); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (double passed = 0; passed < seconds && !condition(); passed += Clock::kVirtualFrame) engine.Step();
  return condition();
}

bool EngineTest::Logged(std::string_view text) const {
  return std::ranges::any_of(log, [&](const std::string& line) { return line.find(text) != line.npos; });
}

}  // namespace tumbo
