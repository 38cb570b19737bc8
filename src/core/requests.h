// What every request of the module carries, the access token's renewal, and the upload of a child's work.
#pragma once

#include <optional>
#include <string>

#include "engine/net/http.h"
#include "engine/scene/routine.h"

namespace tumbo {

enum class Headers {
  Referer,     // Content hosts.
  Authorised,  // Adds the access token.
  JsonPost,    // KivTool's posts to the course API.
  FormPost,    // The forms that screens post to the course API themselves.
  Token,       // The token host.
};

// Sets the profile's headers on the call, in place of any of the same name.
HttpCall WithHeaders(Headers profile, HttpCall call);

// Gives the new Main::TestToken. A failure raises NetErrorQuit and gives nothing.
Task<std::optional<std::string>> RefreshToken();
// Gives the token to go on with: the host's own when the token host lets us down.
Task<std::string> FirstLaunchAppRefreshToken();

// Raises NetErrorQuit for an answer of 401, where the host has asked for that. Says whether it did.
bool NetErrorToken(const HttpReply& reply);

// `code` is "1" for a recording, "2" for a painting and "3" for a read-aloud recording. A failure is shown as a toast,
// also when the scene has changed meanwhile; awaiting the result is optional.
RoutineHandle UploadFile(std::string bytes, std::string code, std::string recordTime, std::string fileName);

}  // namespace tumbo
