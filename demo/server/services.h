// The well-behaved half of the server: which service a request is for, and what that service answers.
#pragma once

#include "demo/server/api.h"
#include "demo/server/server.h"

namespace tumbo::demo {

// Not thread-safe; the server calls it under its lock.
class Services {
 public:
  explicit Services(ServerOptions options);

  // False for a request that needs a token and lacks a valid one.
  bool Admits(const Request& request) const;
  Reply Answer(const Request& request);
  // Replaces "{host}" in the body.
  Reply WithHost(Reply reply) const;
  std::string StartMessage(const std::string& lesson, const Fields& changes);

  // The lesson that an API call reads as a hostile service would change it, or nothing when it stands as stored.
  std::function<std::optional<Json>(const Json& lesson)> reshape;
  const ServerOptions options;
  std::string url;
  int tokenGeneration = 0;
  Catalogue catalogue;
  std::map<std::string, std::string> files;
  std::vector<LogItem> logItems;
  Json progress = Json::object();
  Json session = Json::object();

 private:
  std::optional<std::string> TokenLesson(const Request& request) const;
  // The stored document, read in place: copying a long lesson for every request is what a host would wait for.
  const Json& LessonOf(const Request& request);
  Reply RenewToken(const Request& request) const;
  Reply ServeFile(const Request& request) const;
  Reply CallApi(const Request& request);
  Reply Run(const Route& route, const Request& request, const Json& lesson);
  void SaveProgress() const;

  Api api;
};

}  // namespace tumbo::demo
