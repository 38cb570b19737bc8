// The readers of what comes from outside, each as a function that a fuzzer can feed.
#pragma once

#include <string>
#include <vector>

namespace tumbo::hostile {

struct Target {
  const char* name;
  // Sound inputs to start from.
  std::vector<std::string> (*seeds)();
  // Says what harm the input did; empty for none.
  std::string (*attack)(const std::string& input);
};

std::vector<Target> Targets();
// The replies of the theme families, one target for each model; Targets holds them too.
std::vector<Target> ReplyTargets();

}  // namespace tumbo::hostile
