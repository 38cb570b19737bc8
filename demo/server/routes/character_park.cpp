// What the character park's loaders ask for: the resources of a checkpoint, a month of the character test, and the
// list of a logical-thinking level.
//
// A lesson keeps a checkpoint under "checkpoints/<themeId>/<key>": its `type` (by default the one asked for) and its
// "resourceContent.json". The character test's months are under "characterTest/<type>", and the later thinking
// levels' questions under the module "logic", with the item to play as `reqNum` of the lesson's "data".
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

// The loaders trust their cache for as long as the version stays, so it follows the content.
std::string VersionOf(const Json& content) {
  constexpr size_t kVersions = 1'000'000'000;
  return std::to_string(std::hash<std::string>()(content.dump()) % kVersions);
}

Json Checkpoint(const Call& call, const std::string& type) {
  const Json checkpoint = At(call.lesson, "/checkpoints/" + call.Text("themeId") + "/" + call.Text("key"));
  if (checkpoint.is_null()) throw Refusal{404, "no such checkpoint"};
  Json data = {{"version", VersionOf(checkpoint)}, {"type", type.empty() ? "1" : type}};
  data.update(checkpoint);
  return data;
}

Json CharacterTest(const Call& call) {
  const Json month = At(call.lesson, "/characterTest/" + call.Text("type"));
  if (month.is_null()) throw Refusal{404, "no such test"};
  return {{"version", VersionOf(month)}, {"thinkResList", Json::array({month})}};
}

Json LogicThinkingLevel(const Call& call) {
  Json data = call.QuestionList("logic");
  if (!data.contains("reqNum")) data["reqNum"] = 1;
  return data;
}

}  // namespace

void AddCharacterParkRoutes(Api& api) {
  api.Get("/CommonGameCheckpoints/resource", [](const Call& call) { return Checkpoint(call, "1"); });
  api.Get("/CommonGameCheckpoints/resourceNew", [](const Call& call) { return Checkpoint(call, call.Text("type")); });
  api.Post("/CommonGameCheckpoints/queryResourceV4",
           [](const Call& call) { return Checkpoint(call, call.Text("type")); });
  api.Post("/CommonGameCheckpoints/queryResourceV3", CharacterTest);
  api.Post("/commonGame/queryLogicThink", LogicThinkingLevel);
}

}  // namespace tumbo::demo
