// The reads of the course API that every theme's loader and router starts with.
#pragma once

#include "engine/net/http_call.h"
#include "engine/scene/routine.h"

namespace tumbo {

// Waits until the token has been renewed, then asks for `path` below the API's base.
Task<HttpReply> GetWithFreshToken(std::string path);

// "?version=...&themeId=..." for the current theme.
std::string ThemeQuery();

}  // namespace tumbo
