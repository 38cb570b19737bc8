/*
 * Logs every requested code before checking any, so the log is complete even when the check stops
 * early.
 */
#include "core/game_type_collection.h"

#include <algorithm>

#include "engine/base/log.h"

namespace tumbo {

bool GameTypeCollection::AllRegistered(std::span<const std::string> codes, std::span<const std::string_view> known) {
  for (const std::string& code : codes) Log("{}", code);
  for (const std::string& code : codes) {
    if (std::ranges::count(known, code) > 0) continue;
    LogError("{}模板当前未登记", code);
    return false;
  }
  // An empty list of codes passes too.
  return true;
}

}  // namespace tumbo
