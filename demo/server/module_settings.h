// The settings of a module that talks to the stand-in server and shows the generated art.
#pragma once

#include "demo/server/server.h"
#include "tumbo/tumbo.h"

namespace tumbo::demo {

// Every service is at `url`.
inline Settings ModuleSettings(const std::string& url, const ServerOptions& options = {}) {
  const ServerAddresses addresses{.courseApi = url, .tokenHost = url};
  return {.production = addresses,
          .test = addresses,
          .acceptance = addresses,
          .productionDataHost = url,
          .testDataHost = url,
          .referer = "https://games.example",
          .shopUrl = url + "/shop",
          .cdnOrigin = url,
          .cdnPrivateKey = options.cdnPrivateKey,
          .cloudLog = {.endpoint = url, .accessKeyId = options.logKeyId, .accessKey = options.logKeySecret},
          .packagedFolder = GeneratedContent() / "packaged",
          .buildVersionNum = "demo"};
}

}  // namespace tumbo::demo
