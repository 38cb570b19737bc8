// The level list of a theme map, the record of a finished level and the letter song's take. Progress is kept per
// edition and theme, as progress.themes.<version>_<themeId>.{passedLevel, locatedLevel}; until the first record, the
// lesson's own data stands for what the service knew before.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

std::string ThemeKey(const Call& call) { return call.Text("version") + "_" + call.Text("themeId"); }

Json LevelList(const Call& call) {
  Json data = call.QuestionList("theme");
  const Json kept = At(call.progress, "/themes/" + ThemeKey(call));
  if (kept.is_object()) data.update(kept);
  return data;
}

// A record never lowers the levels passed: a replay of an old level sends what the child has anyway.
Json KeepLevel(const Call& call) {
  Json& kept = call.progress["themes"][ThemeKey(call)];
  const int passed = std::max(call.Number("passedLevel"), std::stoi(TextOf(At(kept, "/passedLevel", "0"))));
  kept["passedLevel"] = std::to_string(passed);
  kept["locatedLevel"] = call.Text("locatedLevel");
  return {{"integral", At(call.lesson, "/data/integral", 0)}};
}

// The letter song's take is kept under the edition and theme, and shared by its address.
Json KeepSong(const Call& call) {
  if (call.request.uploads.empty() || call.request.uploads[0].field != "file") throw Refusal{400, "no file"};
  call.progress["themes"][ThemeKey(call)]["songBytes"] = call.request.uploads[0].bytes.size();
  return nullptr;
}

Json SongAddress(const Call& call) { return "{host}/songs/" + ThemeKey(call) + "/music.mp3"; }

}  // namespace

void AddThemeLevelRoutes(Api& api) {
  api.Get("/commonGame/queryCommonGame", LevelList);
  api.Post("/commonGame/record", KeepLevel);
  api.Post("/commonGameLetter/upload", KeepSong);
  api.Post("/commonGameLetter/read", SongAddress);
  // No advert, unless a lesson's own routes give one.
  api.Post("/advertManage/advertCombine", [](const Call&) { return Json::array(); });
}

}  // namespace tumbo::demo
