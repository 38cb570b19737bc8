// tumbo-fuzz TARGET CORPUS [libFuzzer's options]: seeds the corpus folder and searches. With no arguments it lists the
// targets.
#include <fmt/format.h>

#include <cstdlib>

#include "engine/io/files.h"
#include "tests/fuzz/hostile/targets.h"

namespace {

// libFuzzer's callbacks carry no context.
tumbo::hostile::Target chosen;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char** words = *argv;
  for (const auto& target : tumbo::hostile::Targets()) {
    if (*argc < 3) fmt::print("{}\n", target.name);
    if (*argc >= 3 && std::string_view(words[1]) == target.name) chosen = target;
  }
  if (!chosen.name) std::exit(*argc == 1 ? 0 : 2);

  // A file in place of the folder is a finding to replay, and takes no seeds.
  for (int number = 0; const std::string& seed : chosen.seeds()) {
    (void)tumbo::WriteFile(fmt::format("{}/seed-{}", words[2], number++), seed);
  }
  words[1] = words[0];
  --*argc;
  ++*argv;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string harm = chosen.attack({reinterpret_cast<const char*>(data), size});
  if (harm.empty()) return 0;
  fmt::print(stderr, "{}\n", harm);
  std::abort();
}
