// What the theme maps ask for and report: the level list with the child's progress, the stories and skins, their
// records, the level record and the advert strip. A lesson describes its theme under "theme":
//
//   stories   [{id, guideSort, "reducedCartoon.json": {name, url, size}, details: {audioList, cartoonList}}]
//   skins     [{id, unlockLevel, "gameSkin.json": {name, url, size}}]
//   cards     the books' cards, sent as they stand
//   adverts   [{picture}]
//   avatar    the child's picture address
//   start     the progress of a child who has never played: {passedLevel, locatedLevel, integral, lastSkin}
//   fails     what this service answers with 500: a path pattern, or {path, fields, after}, which fails only the
//             requests whose fields have those values, once `after` of them have been answered since it started
//
// Progress is kept per child, edition and theme as progress.themes."<webID>/<version>/<themeId>": the levels, the
// stories seen (by guideSort, with their record ids) and the skins won (by level).
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

// What a story's record is known by; the service numbers them apart from the stories.
constexpr int kFirstStoryRecord = 700;

void RefuseWhereTold(const Call& call) {
  for (const Json& fault : At(call.lesson, "/theme/fails", Json::array())) {
    if (fault.is_string()) {
      if (call.request.Matches(TextOf(fault))) throw Refusal{500, "told to fail"};
      continue;
    }
    if (!call.request.Matches(TextOf(At(fault, "/path")))) continue;
    const Json fields = At(fault, "/fields", Json::object());
    if (!std::ranges::all_of(fields.items(),
                             [&](const auto& field) { return call.Text(field.key()) == TextOf(field.value()); })) {
      continue;
    }
    // The service counts those it answered while it runs, so that a later request of the same kind is the one that
    // fails, in every run of the lesson.
    Json& answered = call.session["themeFaultsPassed"][fault.dump()];
    if (answered.is_null()) answered = 0;
    if (answered.get<int>() >= At(fault, "/after", 0).get<int>()) throw Refusal{500, "told to fail"};
    answered = answered.get<int>() + 1;
  }
}

Json& ThemeProgress(const Call& call, const std::string& version, const std::string& theme) {
  RefuseWhereTold(call);
  const std::string key = call.Message("webID") + "/" + version + "/" + theme;
  Json& kept = call.progress["themes"][key];
  // What a test or an older file left out starts as it does for a new child.
  Json start = {{"passedLevel", "0"}, {"locatedLevel", "0"}, {"integral", 0}, {"lastSkin", "0"}};
  start.update(At(call.lesson, "/theme/start", Json::object()));
  start["stories"] = Json::object();
  start["skins"] = Json::object();
  for (const auto& [field, value] : start.items()) {
    if (!kept.contains(field)) kept[field] = value;
  }
  return kept;
}

Json& ThemeProgress(const Call& call) { return ThemeProgress(call, call.Text("version"), call.Text("themeId")); }

int LevelOf(const Json& value) { return std::atoi(TextOf(value).c_str()); }

// The last pieces of a path such as "/commonGame/queryGuideDetails/6/14/2".
std::vector<std::string> Pieces(const Call& call) {
  std::vector<std::string> pieces;
  std::string_view path = call.request.path;
  for (size_t slash; (slash = path.rfind('/')) != std::string_view::npos; path = path.substr(0, slash)) {
    pieces.insert(pieces.begin(), std::string(path.substr(slash + 1)));
  }
  return pieces;
}

Json Skins(const Call& call, const Json& progress, bool onlyWon) {
  Json list = Json::array();
  for (const Json& skin : At(call.lesson, "/theme/skins", Json::array())) {
    const std::string level = TextOf(At(skin, "/unlockLevel"));
    const bool won = progress["skins"].contains(level);
    if (onlyWon && !won) continue;
    Json entry = skin;
    entry["recordId"] = won ? At(skin, "/id", 0) : Json(0);
    list.push_back(entry);
  }
  return list;
}

Json Stories(const Call& call, const Json& progress) {
  Json list = Json::array();
  for (const Json& story : At(call.lesson, "/theme/stories", Json::array())) {
    Json entry = story;
    entry.erase("details");
    entry["recordId"] = At(progress, "/stories/" + TextOf(At(story, "/guideSort")), 0);
    list.push_back(entry);
  }
  return list;
}

Json LevelList(const Call& call) {
  Json data = call.QuestionList(call.Text("themeId"));
  const Json& progress = ThemeProgress(call);
  for (const char* field : {"passedLevel", "locatedLevel", "integral", "lastSkin"}) data[field] = progress[field];
  if (!data.contains("levelNumber")) data["levelNumber"] = std::to_string(data["gameDetailsVOList"].size());
  Json skins = Json::array();
  for (const Json& skin : At(call.lesson, "/theme/skins", Json::array())) {
    skins.push_back({{"unlockSkin", TextOf(At(skin, "/unlockLevel"))},
                     {"gameSkin2.json", At(skin, "/gameSkin.json", Json::object())}});
  }
  data["gameSkin2"] = skins;
  Json seen = Json::array();
  for (const auto& [sort, record] : progress["stories"].items()) seen.push_back(std::atoi(sort.c_str()));
  data["finishedGuide"] = seen;
  return data;
}

// dataFlag 1: the stories with the child's records; 2: the skins the child has won.
Json Newest(const Call& call) {
  const Json& progress = ThemeProgress(call);
  Json list = call.Text("dataFlag") == "1" ? Stories(call, progress) : Skins(call, progress, true);
  return {{"guideSkinList", list}};
}

// dataFlag 2: every skin, won or not; 3: the books' cards.
Json AllSkins(const Call& call) {
  if (call.Text("dataFlag") == "3") return {{"guideSkinList", At(call.lesson, "/theme/cards", Json::array())}};
  return {{"guideSkinList", Skins(call, ThemeProgress(call), false)}};
}

Json StoryDetails(const Call& call) {
  RefuseWhereTold(call);
  const std::vector<std::string> pieces = Pieces(call);
  if (pieces.size() < 3) throw Refusal{404, "no such story"};
  for (const Json& story : At(call.lesson, "/theme/stories", Json::array())) {
    if (TextOf(At(story, "/guideSort")) == pieces.back()) return At(story, "/details", Json::object());
  }
  throw Refusal{404, "no such story"};
}

Json KeepGuideOrSkin(const Call& call) {
  Json& progress = ThemeProgress(call);
  if (call.Text("dataFlag") == "1") {
    const std::string sort = call.Text("guideSort");
    if (!progress["stories"].contains(sort)) progress["stories"][sort] = kFirstStoryRecord + LevelOf(sort);
  } else if (call.Text("dataFlag") == "2") {
    progress["skins"][call.Text("unlockLevel")] = true;
  } else {
    throw Refusal{400, "no such record"};
  }
  return nullptr;
}

// Levels are only ever reached, never lost.
Json KeepLevel(const Call& call) {
  Json& progress = ThemeProgress(call);
  for (const char* field : {"passedLevel", "locatedLevel"}) {
    const int given = call.Number(field);
    if (given > LevelOf(progress[field])) progress[field] = std::to_string(given);
  }
  return {{"integral", progress["integral"]}};
}

// The route levels report to the map's theme, which is the one the lesson starts on.
Json KeepRouteLevel(const Call& call) {
  Json& progress = ThemeProgress(call, call.Text("version"), call.Message("themeId"));
  for (const char* field : {"passedLevel", "locatedLevel"}) {
    const int given = LevelOf(call.Text(field));
    if (given > LevelOf(progress[field])) progress[field] = std::to_string(given);
  }
  return nullptr;
}

// The path ends in the chosen skin's level, which the service remembers as the last one chosen.
Json PlayerPictures(const Call& call) {
  const std::vector<std::string> pieces = Pieces(call);
  if (pieces.size() < 3) throw Refusal{404, "no such player"};
  Json& progress = ThemeProgress(call, pieces[pieces.size() - 3], pieces[pieces.size() - 2]);
  progress["lastSkin"] = pieces.back();
  Json picture;
  for (const Json& skin : At(call.lesson, "/theme/skins", Json::array())) {
    if (TextOf(At(skin, "/unlockLevel")) == pieces.back()) picture = At(skin, "/gameSkin.json");
  }
  return {{"userAvatar", At(call.lesson, "/theme/avatar", "")}, {"gameSkin", picture.is_null() ? "" : picture.dump()}};
}

}  // namespace

void AddThemeRoutes(Api& api) {
  api.Get("/commonGame/queryCommonGame", LevelList);
  api.Get("/commonGame/queryGuideAndSkinNewest", Newest);
  api.Get("/commonGame/queryGuideAndSkinV3", AllSkins);
  api.Get("/commonGame/queryGuideDetails/*", StoryDetails);
  api.Post("/commonGame/guideSkinRecord", KeepGuideOrSkin);
  api.Post("/commonGame/record", KeepLevel);
  api.Post("/commonGame/saveLogicThink", KeepRouteLevel);
  api.Post("/advertManage/advertCombine",
           [](const Call& call) { return At(call.lesson, "/theme/adverts", Json::array()); });
  api.Get("/commonGame/queryUserAvatar/*", PlayerPictures);
}

}  // namespace tumbo::demo
