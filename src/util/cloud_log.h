// The client of the cloud log service: one item per put, signed with the account in the host's settings.
#pragma once

#include <cstdint>
#include <string>

#include "engine/net/http_call.h"
#include "tumbo/tumbo.h"

namespace tumbo {

// The topic under which the app's items are stored.
inline constexpr char kCloudLogTopic[] = "dotnet_topic";

struct LogPut {
  std::string project;
  std::string logstore;
  std::string topic = kCloudLogTopic;
  Pairs contents;
};

// The put as it goes on the wire at that time.
HttpCall SignedLogPut(const CloudLogAccount& account, const LogPut& put, int64_t unixSeconds);

// Returns at once. A put that fails costs one error line and is not tried again.
void PutLog(const LogPut& put);

}  // namespace tumbo
