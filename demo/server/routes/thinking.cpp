// The second-generation thinking map: its art and the child's months, and the report of a finished level. A lesson
// describes the map under "thinking":
//
//   list    the map's question record, with its resourceContent (background, music, tips, the months' pictures)
//   start   the progress of a child who has never played: {levelNumberList, AllLevelNumberList}
//
// Progress is kept per child, edition and theme as progress.thinking."<webID>/<version>/<themeId>".
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

constexpr int kMonths = 7;

Json& MonthProgress(const Call& call) {
  const std::string key = call.Message("webID") + "/" + call.Text("version") + "/" + call.Text("themeId");
  Json& kept = call.progress["thinking"][key];
  if (kept.is_null()) {
    kept = {{"levelNumberList", Json::array()}, {"AllLevelNumberList", Json::array()}};
    kept.update(At(call.lesson, "/thinking/start", Json::object()));
  }
  return kept;
}

Json MonthList(const Call& call) {
  const Json list = At(call.lesson, "/thinking/list");
  if (list.is_null()) throw Refusal{404, "no such lesson"};
  Json data = MonthProgress(call);
  data["thinkGameV2List"] = Json::array({list});
  return data;
}

// "M_n" as its month and digit; {0, 0} when it is not one.
std::pair<int, int> LevelOf(const std::string& level) {
  if (level.size() != 3 || level[1] != '_' || level[0] < '1' || level[0] > '0' + kMonths) return {0, 0};
  return {level[0] - '0', level[2] - '0'};
}

// A month only ever moves on; a finished month opens the next. The best stars of a sub-level are kept.
Json KeepMonth(const Call& call) {
  Json& progress = MonthProgress(call);
  const auto [month, reached] = LevelOf(call.Text("reportLevel"));
  if (month == 0) throw Refusal{400, "no such level"};
  Json& months = progress["levelNumberList"];
  const auto raise = [&months](int number, int digit) {
    while (static_cast<int>(months.size()) < number) months.push_back(std::to_string(months.size() + 1) + "_1");
    const std::string& kept = months[number - 1].get_ref<const std::string&>();
    if (digit > kept.back() - '0') months[number - 1] = std::to_string(number) + "_" + std::to_string(digit);
  };
  raise(month, reached);
  if (reached >= 4 && month < kMonths) raise(month + 1, 1);

  const Json won = call.Parsed("obtainStar");
  const std::string finished = TextOf(At(won, "/finishLevel"));
  if (LevelOf(finished).first == 0) return nullptr;
  const int stars = At(won, "/starOwn", 0);
  Json& all = progress["AllLevelNumberList"];
  for (Json& entry : all) {
    if (TextOf(At(entry, "/finishLevel")) != finished) continue;
    if (stars > At(entry, "/obtainStar", 0)) entry["obtainStar"] = stars;
    return nullptr;
  }
  all.push_back({{"finishLevel", finished}, {"obtainStar", stars}});
  return nullptr;
}

}  // namespace

void AddThinkingRoutes(Api& api) {
  api.Get("/commonGameThinkV2/queryResource", MonthList);
  api.Post("/commonGameThinkV2/saveThinkV2Game", KeepMonth);
}

}  // namespace tumbo::demo
