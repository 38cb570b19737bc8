// What the character park's loaders ask for: the first park's themes, the resources of a checkpoint, a month of the
// character test, and the list of a logical-thinking level.
//
// A lesson keeps the first park's themes under "park/themes/<themeId>", each the `data` of its reply, and the server's
// day under "park/today" (yyyyMMdd). Progress of {"serverDay": {"shift": n}} moves that day on by n days. The
// revamped park's reply is "revampedPark" (its `monthCartoonList` and "annualResource.json"), with the words learned
// by month in its `wordMonList`.
//
// A lesson keeps a checkpoint under "checkpoints/<themeId>/<key>": its `type` (by default the one asked for) and its
// "resourceContent.json". The character test's months are under "characterTest/<type>", and the later thinking
// levels' questions under the module "logic<themeId>" or else "logic", with the item to play as `reqNum` of the
// lesson's "data". A route level's resources are the list "logicRoutes/<themeId>".
//
// The character test's question is the module "27". Its learned list is the `finishCharact` last posted for its game,
// kept under "characterTest/<gameId>".
//
// What the first park's child earns is kept as progress.park."<webID>/<version>": by theme the day's best stars and
// that day, the stage and the cup by the first theme, and the month's stars by month; each theme's reply shows them
// beside what the lesson gives. The revamped park keeps the stage by month and the learned words.
#include <chrono>
#include <cstdio>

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

std::string ServerDay(const Call& call) {
  const std::string day = At(call.lesson, "/park/today", "20240903");
  const int shift = At(call.progress, "/serverDay/shift", 0);
  using namespace std::chrono;
  const year_month_day date{year(std::stoi(day.substr(0, 4))), month(std::stoi(day.substr(4, 2))),
                            std::chrono::day(std::stoi(day.substr(6, 2)))};
  const year_month_day moved{sys_days(date) + days(shift)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                static_cast<unsigned>(moved.day()));
  return text;
}

int NumberAt(const Json& document, const std::string& pointer) {
  const Json value = At(document, pointer, 0);
  return value.is_number() ? value.get<int>() : 0;
}

Json& ParkProgress(const Call& call) {
  return call.progress["park"][call.Message("webID") + "/" + call.Text("version")];
}

Json ParkTheme(const Call& call) {
  const std::string theme = call.Text("themeId");
  Json data = At(call.lesson, "/park/themes/" + theme);
  if (data.is_null()) throw Refusal{404, "no such theme"};
  const std::string today = ServerDay(call);
  data["today"] = today;
  const Json& kept = ParkProgress(call);
  if (At(kept, "/days/" + theme, std::string()) == today) {
    data["content"]["stars"] = NumberAt(kept, "/stars/" + theme);
  }
  data["starsMonth"] = NumberAt(data, "/starsMonth") + NumberAt(kept, "/months/" + today.substr(0, 6));
  data["stage"] = std::max(NumberAt(data, "/stage"), NumberAt(kept, "/stages/" + theme));
  return data;
}

Json SaveStars(const Call& call) {
  Json& kept = ParkProgress(call);
  const std::string theme = call.Text("themeId"), today = ServerDay(call);
  const int before = At(kept, "/days/" + theme, std::string()) == today ? NumberAt(kept, "/stars/" + theme) : 0;
  const int stars = std::max(before, call.Number("stars"));
  kept["days"][theme] = today;
  kept["stars"][theme] = stars;
  Json& month = kept["months"][today.substr(0, 6)];
  month = NumberAt(month, "") + stars - before;
  return nullptr;
}

Json SaveStage(const Call& call) {
  Json& stage = ParkProgress(call)["stages"][call.Text("themeId")];
  stage = std::max(NumberAt(stage, ""), call.Number("stage"));
  return nullptr;
}

Json RevampedPark(const Call& call) {
  Json data = At(call.lesson, "/revampedPark", Json::object());
  data.erase("wordMonList");
  // A month's stage is what the lesson gives or what the child has unlocked since, whichever is further.
  const Json stages = At(call.progress, "/revampedPark/" + call.Message("webID") + "/stages", Json::object());
  for (Json& month : data.contains("monthCartoonList") ? data["monthCartoonList"] : data) {
    if (!month.is_object() || !month.contains("stage") || !month.contains("levelMonth")) continue;
    month["stage"] = std::max(NumberAt(month, "/stage"), NumberAt(stages, "/" + TextOf(At(month, "/levelMonth", ""))));
  }
  data["today"] = ServerDay(call);
  if (!data.contains("gameDetailsVOList")) data["gameDetailsVOList"] = Json::array();
  return data;
}

// Type "4" asks for the resources of a route level: the lesson's list under "logicRoutes/<themeId>".
Json CharacterTest(const Call& call) {
  if (call.Text("type") == "4") {
    const Json list = At(call.lesson, "/logicRoutes/" + call.Text("themeId"));
    if (list.is_null()) throw Refusal{404, "no such route level"};
    return {{"version", VersionOf(list)},
            {"levelNumber", At(call.lesson, "/data/levelNumber", "4")},
            {"thinkResList", list}};
  }
  const Json month = At(call.lesson, "/characterTest/" + call.Text("type"));
  if (month.is_null()) throw Refusal{404, "no such test"};
  return {{"version", VersionOf(month)}, {"thinkResList", Json::array({month})}};
}

Json CharacterTestQuestion(const Call& call) {
  Json data = call.QuestionList("27");
  for (Json& question : data["gameDetailsVOList"]) {
    const Json learned = At(call.progress, "/characterTest/" + std::to_string(question.value("id", 0)));
    if (learned.is_string()) question["finishCharact"] = learned;
  }
  return data;
}

Json KeepLearnedCharacters(const Call& call) {
  const int gameId = call.Number("gameId");
  if (gameId == 0) throw Refusal{400, "no game"};
  call.progress["characterTest"][std::to_string(gameId)] = call.Text("finishCharact");
  return nullptr;
}

Json LogicThinkingLevel(const Call& call) {
  const std::string own = "logic" + call.Text("themeId");
  Json data = call.QuestionList(At(call.lesson, "/modules/" + own).is_null() ? "logic" : own);
  if (!data.contains("reqNum")) data["reqNum"] = 1;
  return data;
}

}  // namespace

void AddCharacterParkRoutes(Api& api) {
  api.Post("/CommonGameCheckpoints/queryAll", ParkTheme);
  api.Post("/CommonGameCheckpoints/queryAllTest", ParkTheme);
  api.Post("/CommonGameCheckpoints/saveStars", SaveStars);
  api.Post("/CommonGameCheckpoints/saveIntegral", [](const Call&) { return Json(nullptr); });
  api.Post("/CommonGameCheckpoints/saveStage", SaveStage);
  api.Post("/CommonGameCheckpoints/saveTrophyV2", [](const Call& call) {
    ParkProgress(call)["trophies"][call.Text("monthInfo")] = call.Number("trophy");
    return Json(nullptr);
  });
  api.Post("/CommonGameCheckpoints/queryAllV2", RevampedPark);
  // The revamped park's query is its body too; the stage of a month only rises.
  api.Post("/CommonGameCheckpoints/saveStageV2", [](const Call& call) {
    Json& stage = call.progress["revampedPark"][call.Message("webID")]["stages"][call.Text("stageMonth")];
    stage = std::max(NumberAt(stage, ""), call.Number("stage"));
    return Json(nullptr);
  });
  api.Post("/commonGame/saveWordGameRecord", [](const Call& call) {
    const Json body = Json::parse(call.request.body, nullptr, false);
    if (!body.is_object()) throw Refusal{400, "not a record"};
    Json& learned = call.progress["revampedPark"][call.Message("webID")]["words"][TextOf(At(body, "/monthInfo", ""))];
    if (!learned.is_array()) learned = Json::array();
    for (const Json& record : At(body, "/wordRecordList", Json::array()))
      learned.push_back(At(record, "/finishedWord", ""));
    return Json(nullptr);
  });
  api.Post("/commonGame/queryWordGameDetails", [](const Call& call) {
    Json months = At(call.lesson, "/revampedPark/wordMonList", Json::array());
    const Json learned = At(call.progress, "/revampedPark/" + call.Message("webID") + "/words", Json::object());
    for (Json& month : months) {
      const Json words = At(learned, "/" + TextOf(At(month, "/monthInfo", "")), Json::array());
      const int total = NumberAt(month, "/wordCount");
      month["finishedWordCount"] =
          std::min(total, NumberAt(month, "/finishedWordCount") + static_cast<int>(words.size()));
    }
    return Json{{"wordMonList", months}};
  });
  api.Get("/CommonGameCheckpoints/resource", [](const Call& call) { return Checkpoint(call, "1"); });
  api.Get("/CommonGameCheckpoints/resourceNew", [](const Call& call) { return Checkpoint(call, call.Text("type")); });
  api.Post("/CommonGameCheckpoints/queryResourceV4",
           [](const Call& call) { return Checkpoint(call, call.Text("type")); });
  api.Post("/CommonGameCheckpoints/queryResourceV3", CharacterTest);
  api.Post("/commonGame/queryLogicThink", LogicThinkingLevel);
  api.Get("/commonGame/queryCharactGame/*", CharacterTestQuestion);
  api.Post("/commonGame/saveCharacterGame", KeepLearnedCharacters);
  // The revamped park's bank of a level is the module of its theme.
  api.Post("/commonGame/queryForWordGame", [](const Call& call) { return call.QuestionList(call.Text("themeId")); });
}

}  // namespace tumbo::demo
