// What a course lesson asks before it plays: the download switches, its questions and the child's profile.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

Json Configuration(const Call& call) {
  if (At(call.lesson, "/config/fails") == true) throw Refusal{500, "no configuration"};
  Json switches = {{"everyLevelDownloadFixed", "1"}, {"isThemeGameDownloadFixed", "1"}};
  switches.update(At(call.lesson, "/config", Json::object()));
  return switches;
}

// The race's first request, with `sourceType` "1", asks for the settings and art that the list and the race share.
Json Questions(const Call& call) {
  const bool shared = call.Text("sourceType") == "1" && !At(call.lesson, "/modules/raceSettings").is_null();
  return call.QuestionList(shared ? "raceSettings" : call.Text("gameType"));
}

}  // namespace

void AddCourseRoutes(Api& api) {
  api.Get("/gameUplode/queryConfigure", Configuration);
  api.Get("/games/queryTestGame", Questions);
  api.Post("/gameV[23]/queryGameInfo", Questions);
  // "0" is the older challenge, whose questions are ordinary templates.
  api.Get("/gameV[23]/queryCvv[23]SynthType/*", [](const Call&) { return Json("0"); });
  api.Get("/userInfo/details", [](const Call&) { return Json{{"nickName", "豆豆"}, {"picture", ""}}; });
}

}  // namespace tumbo::demo
