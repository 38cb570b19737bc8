/*
 * Keeps the run's server addresses and reminder times in one RunValues; the accessors return
 * references, so a value assigned through one is what later callers read.
 */
#include "core/defines.h"

#include "core/host.h"

namespace tumbo::Defines {
namespace {

// The addresses are copied from the host settings when this struct is made; baseUrl already
// includes ApiRoot, tokenUrl is the bare host.
struct RunValues {
  std::string baseUrl = host::settings().production.courseApi + ApiRoot;
  std::string tokenUrl = host::settings().production.tokenHost;
  int remindTime = 30;
  float firstShowTime = 10;
};

}  // namespace

std::string& BaseUrl() { return Get<RunValues>().baseUrl; }
std::string& ToeknUrl() { return Get<RunValues>().tokenUrl; }
int& RemindTime() { return Get<RunValues>().remindTime; }
float& FirstShowTime() { return Get<RunValues>().firstShowTime; }

}  // namespace tumbo::Defines
