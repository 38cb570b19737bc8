// The cloud log service: checks a put as the real one would, and decodes its items.
#pragma once

#include "demo/server/exchange.h"

namespace tumbo::demo {

inline constexpr std::string_view kLogPutPath = "/logstores/*/shards/lb";

// Appends the put's items to `store` unless the reply is an error.
Reply AcceptLogPut(const Request& put, std::string_view keyId, std::string_view secret, std::vector<LogItem>& store);

}  // namespace tumbo::demo
