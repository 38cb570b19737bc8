/*
 * Answers the requests that no test override or fault has taken: the course API, files, token
 * renewal, behaviour records and log uploads. Answer picks the service by path and method. For the
 * API, the token or course number selects a lesson, and then the lesson's own replies or the
 * registered routes answer from it. Routes change the child's progress in place, and Run saves it
 * or puts it back. Nothing here locks, so callers must keep calls from overlapping.
 */
#include "demo/server/services.h"

#include <fstream>

#include "demo/server/content_host.h"
#include "demo/server/log_service.h"
#include "demo/server/tokens.h"

namespace tumbo::demo {
namespace {

constexpr std::string_view kFilesBase = "/files/";
// A picture host of old, whose addresses name the file below the content folder's "img".
constexpr std::string_view kPicturesBase = "/img/";

Reply NotFound() { return Reply::Error(404, "not found"); }

Reply Envelope(const Json& data) {
  // A route that returns null, as one that only stores does, gets an envelope without "data".
  if (data.is_null()) return {.body = R"({"code":"200","msg":"success"})"};
  return Reply::Data(ToWire(data).dump());
}

}  // namespace

Services::Services(ServerOptions given) : options(std::move(given)), catalogue(options.contentFolder) {
  for (const auto addRoutes : kRouteFiles) addRoutes(api);
  // A missing or unreadable file gives a value that is no object, and the progress then starts
  // fresh.
  const Json saved = Json::parse(std::ifstream(options.progressFile), nullptr, false);
  if (saved.is_object()) progress = saved;
}

bool Services::Admits(const Request& request) const {
  // Only paths under "/api/" need a token. The test is whether a lesson name was found, so a token
  // with an empty name passes too.
  return !request.path.starts_with("/api/") || TokenLesson(request);
}

Reply Services::Answer(const Request& request) {
  // Comes before the split by method, since API routes match their own method.
  if (request.path.starts_with(kApiBase)) return WithHost(CallApi(request));
  if (request.method != "POST") {
    const bool served = request.path.starts_with(kFilesBase) || request.path.starts_with(kPicturesBase);
    return served ? ServeFile(request) : NotFound();
  }
  if (request.path == "/oauth/token") return RenewToken(request);
  if (request.path == "/api/v1.0/lms/behavior/record") return Envelope(nullptr);
  if (request.Matches(kLogPutPath)) return AcceptLogPut(request, options.logKeyId, options.logKeySecret, logItems);
  return NotFound();
}

Reply Services::WithHost(Reply reply) const {
  constexpr std::string_view kHost = "{host}";
  // The search resumes at the text just put in, which holds no "{host}", so the loop ends.
  for (size_t at = 0; (at = reply.body.find(kHost, at)) != std::string::npos;)
    reply.body.replace(at, kHost.size(), url);
  return reply;
}

std::string Services::StartMessage(const std::string& name, const Fields& changes) {
  std::optional<Lesson> lesson = name.empty() ? Lesson() : catalogue.Find(name);
  if (!lesson) throw std::runtime_error("There is no lesson named " + name);
  Fields current = {{"TestToken", BearerToken(name, tokenGeneration)}};
  // With no stars earned, the lesson's own count stays.
  if (const int stars = StarsOf(progress, lesson->MessageValue("courseId"), lesson->MessageValue("gameType"))) {
    // Only the first count is this part's; a second one may follow a plus sign.
    const std::string counts = lesson->MessageValue("obtainStar");
    // With 5 stars, "3+2" becomes "5+2" and "3" becomes "5". Without the min, a text with no plus
    // sign would make substr throw.
    current.emplace_back("obtainStar",
                         std::to_string(stars) + counts.substr(std::min(counts.find('+'), counts.size())));
  }
  current.insert(current.end(), changes.begin(), changes.end());
  return lesson->StartMessage(current);
}

std::optional<std::string> Services::TokenLesson(const Request& request) const {
  // Compared with the current generation, so raising it turns away the tokens given out before.
  return LessonOfToken(request.Header("Authorization"), BearerToken("", tokenGeneration));
}

const Json& Services::LessonOf(const Request& request) {
  // Static, because a reference to it is returned.
  static const Json kNoLesson = Json::object();
  std::string name = TokenLesson(request).value_or("");
  // The course number counts only when the token names no lesson.
  if (name.empty() && !request.Field("courseId").empty()) name = catalogue.NameOfCourse(request.Field("courseId"));
  const Json* document = catalogue.Document(name);
  return document ? *document : kNoLesson;
}

Reply Services::RenewToken(const Request& request) const {
  const auto lesson = LessonOfToken(request.Field("refresh_token"), RenewalToken(""));
  if (!lesson || request.Field("grant_type") != "refresh_token" || request.Field("client_id") != "nd-btsac-dls") {
    return Reply::Error(401, "invalid_grant");
  }
  // The new token carries the current generation, so it works after earlier ones have expired.
  const Json grant = {{"access_token", AccessToken(*lesson, tokenGeneration)}, {"token_type", "bearer"}};
  return {.body = grant.dump()};
}

Reply Services::ServeFile(const Request& request) const {
  if (HasForgedSignature(request, options.cdnPrivateKey)) return Reply::Error(403, "wrong signature");
  const bool picture = request.path.starts_with(kPicturesBase);
  // "/files/a/b.zip" becomes "a/b.zip", while "/img/x.png" keeps its folder and becomes
  // "img/x.png".
  const std::string name = request.path.substr(picture ? 1 : kFilesBase.size());
  // A file added at run time wins over one of the same name on disk.
  auto bytes = files.contains(name) ? files.at(name) : ReadInside(options.contentFolder / "files", name);
  if (!bytes) return NotFound();
  return {.body = std::move(*bytes), .contentType = ContentTypeOf(name)};
}

Reply Services::CallApi(const Request& request) {
  const Json& stored = LessonOf(request);
  // Holds the changed copy until the route has answered, as `lesson` may refer to it.
  const std::optional<Json> reshaped = reshape ? reshape(stored) : std::nullopt;
  const Json& lesson = reshaped ? *reshaped : stored;
  if (const auto ownReplies = lesson.find("routes"); ownReplies != lesson.end() && ownReplies->is_object()) {
    for (const auto& [path, reply] : ownReplies->items()) {
      // Sent as the whole body, without the envelope that Run adds.
      if (request.Matches(path)) return {.body = ToWire(reply).dump()};
    }
  }
  for (const Route& route : api.routes) {
    if (route.method == request.method && request.Matches(route.path)) return Run(route, request, lesson);
  }
  return NotFound();
}

Reply Services::Run(const Route& route, const Request& request, const Json& lesson) {
  // Routes may change the progress before they refuse, so a copy is kept to undo that.
  const Json before = progress;
  try {
    const Json data = route.answer({request, lesson, progress, session});
    // A query can save as well: the first look at a thinking map creates the child's entry.
    if (progress != before) SaveProgress();
    return Envelope(data);
  } catch (const Refusal& refusal) {
    progress = before;
    return Reply::Error(refusal.status, refusal.message);
  }
}

// Written beside the file and then renamed, so that a killed server leaves the old progress or the new.
void Services::SaveProgress() const {
  if (options.progressFile.empty()) return;
  const std::filesystem::path draft = std::filesystem::absolute(options.progressFile) += ".new";
  std::filesystem::create_directories(draft.parent_path());
  // Run catches this refusal too, so progress that could not be written is also undone in memory.
  if (!(std::ofstream(draft) << progress.dump(1) << std::flush)) throw Refusal{500, "cannot save the progress"};
  std::filesystem::rename(draft, options.progressFile);
}

}  // namespace tumbo::demo
