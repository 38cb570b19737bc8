// What a routes file works with. A family adds `routes/<family>.cpp` with one function, and names it at the end here.
#pragma once

#include <functional>

#include "demo/server/catalogue.h"

namespace tumbo::demo {

// One request whose token was good. Calls run one at a time.
struct Call {
  const Request& request;
  // The file of the lesson being played (see lesson.h); an empty object when there is none.
  const Json& lesson;
  // What the service remembers of the child. Each family keeps its part under a key of its own.
  Json& progress;
  // What the service keeps while it runs and never saves, such as how many requests of a kind it has answered.
  Json& session;

  std::string Text(std::string_view field) const { return request.Field(field); }
  // 0 when the field is not an integer.
  int Number(std::string_view field) const;
  // A list or object in a JSON body; null when it is missing.
  Json Parsed(std::string_view field) const;
  // The lesson's start-message value.
  std::string Message(std::string_view key) const;
  // The reply's data for the lesson's questions of one game type. Refuses with 404 when there are none.
  Json QuestionList(const std::string& gameType) const;
};

// Thrown by a route to answer with an error.
struct Refusal {
  int status;
  std::string message;
};

struct Route {
  std::string method;
  // As in Request::Matches, below the course API's base.
  std::string path;
  // Gives the envelope's `data`, or null for an envelope without one.
  std::function<Json(const Call&)> answer;
};

struct Api {
  void Get(std::string path, std::function<Json(const Call&)> answer);
  void Post(std::string path, std::function<Json(const Call&)> answer);

  std::vector<Route> routes;
};

// The answer of a route that only has to take note, which the record of requests does for it.
Json Acknowledge(const Call& call);

// The best stars of one part of a course; 0 before it was finished.
int StarsOf(const Json& progress, const std::string& courseId, const std::string& gameType);

void AddCourseRoutes(Api& api);
void AddResultRoutes(Api& api);
void AddReportingRoutes(Api& api);
void AddThemeLoadingRoutes(Api& api);
void AddPhoneRoutes(Api& api);
void AddThemeRoutes(Api& api);
void AddCharacterParkRoutes(Api& api);
void AddBlindBoxRoutes(Api& api);
void AddBookRoutes(Api& api);
void AddLetterSongRoutes(Api& api);
void AddThinkingRoutes(Api& api);

// One line for each family's routes.
// clang-format off
inline constexpr void (*kRouteFiles[])(Api&) = {
    AddCourseRoutes,
    AddResultRoutes,
    AddReportingRoutes,
    AddThemeLoadingRoutes,
    AddThemeRoutes,
    AddCharacterParkRoutes,
    AddPhoneRoutes,
    AddBlindBoxRoutes,
    AddBookRoutes,
    AddLetterSongRoutes,
    AddThinkingRoutes,
};
// clang-format on

}  // namespace tumbo::demo
