// Looking into the records that the host gets back.
#pragma once

#include "engine/io/json.h"

namespace tumbo {

inline std::vector<std::string> KeysOf(const Json& record) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.members()) keys.push_back(key);
  return keys;
}

}  // namespace tumbo
