// What --stats measures.
#pragma once

#include <string>
#include <vector>

#include "tumbo/tumbo.h"

namespace tumbo::desktop {

class Stats {
 public:
  // Runs one frame of the module, and notes what it cost this thread, rasterising aside.
  void Step(Module& module);
  std::string Summary() const;

 private:
  std::vector<double> frameMillis;
  int mostDrawCalls = 0;
};

}  // namespace tumbo::desktop
