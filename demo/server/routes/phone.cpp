// The mascot's phone calls. A lesson lists them under "phone", each with its `flag`, `subType`, `quesID` and
// `quesContent`; the course's reply names them, and each call's content comes on its own.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

Json Calls(const Call& call) {
  const Json calls = At(call.lesson, "/phone");
  if (!calls.is_array()) throw Refusal{404, "no phone calls"};
  Json list = Json::array();
  for (const Json& each : calls) {
    const Json value = {{"id", each.value("id", 0)},
                        {"flag", each.value("flag", "1")},
                        {"quesType", each.value("quesType", "21")},
                        {"subType", each.value("subType", "1")},
                        {"version", call.Text("version")},
                        {"themeID", ""},
                        {"quesContent", ""},
                        {"quesID", each.value("quesID", "")}};
    list.push_back({{"key", list.size()}, {"value", value}});
  }
  return {{"courseId", call.Number("courseId")}, {"phoneType", "1"}, {"phoneContentList", list.dump()}};
}

Json Content(const Call& call) {
  const std::string id = call.request.path.substr(call.request.path.rfind('/') + 1);
  for (const Json& each : At(call.lesson, "/phone", Json::array())) {
    if (each.value("quesID", "") == id) return each.value("quesContent", Json::object()).dump();
  }
  throw Refusal{404, "no such call"};
}

}  // namespace

void AddPhoneRoutes(Api& api) {
  api.Post("/seniorCourse/queryCourseSynth", Calls);
  api.Get("/commonGame/queryContent/*", Content);
}

}  // namespace tumbo::demo
