// The demo's tokens. They guard nothing; they name their lesson, as a real token names its user, so that a request
// without parameters still tells the server what is being played.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>

namespace tumbo::demo {

// The server accepts one generation at a time, starting with 0.
inline std::string AccessToken(std::string_view lesson, int generation) {
  return fmt::format("demo-access.{}.{}", generation, lesson);
}

inline std::string BearerToken(std::string_view lesson, int generation) {
  return "Bearer " + AccessToken(lesson, generation);
}

inline std::string RenewalToken(std::string_view lesson) { return fmt::format("demo-refresh.{}", lesson); }

// The lesson that `token` names, if it is of the same kind and generation as `blank`, a token with no lesson.
inline std::optional<std::string> LessonOfToken(std::string_view token, std::string_view blank) {
  if (!token.starts_with(blank)) return std::nullopt;
  return std::string(token.substr(blank.size()));
}

}  // namespace tumbo::demo
