// The routers' reads of the course API.
#pragma once

#include "engine/net/http_call.h"
#include "engine/scene/routine.h"

namespace tumbo {

// Waits until the token has been renewed, then asks for `path` below the API's base.
Task<HttpReply> GetWithFreshToken(std::string path);

// "?version=...&themeId=..." for the current theme.
std::string ThemeQuery();

void LogRequestFailure(const HttpReply& reply);

// Whether the request for a question list brought anything to read. If not, the run ends in the error dialog.
bool ListArrived(const HttpReply& reply);

}  // namespace tumbo
