// tumbo-fuzz TARGET CORPUS [libFuzzer's options]: seeds the corpus folder and searches. With no arguments it lists the
// targets.
#include <fmt/format.h>

#include <algorithm>

#include "engine/io/files.h"
#include "tests/fuzz/hostile/targets.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const uint8_t* data, size_t size));

namespace {

// libFuzzer's callback carries no context.
tumbo::hostile::Target chosen;

int Run(const uint8_t* data, size_t size) {
  const std::string harm = chosen.attack({reinterpret_cast<const char*>(data), size});
  if (harm.empty()) return 0;
  fmt::print(stderr, "{}\n", harm);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& target : tumbo::hostile::Targets()) {
    if (argc < 3) fmt::print("{}\n", target.name);
    if (argc >= 3 && std::string_view(argv[1]) == target.name) chosen = target;
  }
  if (!chosen.name) return argc == 1 ? 0 : 2;

  // A file in place of the folder is a finding to replay.
  for (int number = 0; const std::string& seed : chosen.seeds()) {
    (void)tumbo::WriteFile(fmt::format("{}/seed-{}", argv[2], number++), seed);
  }
  argv[1] = argv[0];
  --argc, ++argv;
  return LLVMFuzzerRunDriver(&argc, &argv, Run);
}
