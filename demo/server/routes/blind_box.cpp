// The blind-box cards: the draws that the challenges earned, the card catalogue with what the child owns, the screens'
// shared files, and the saving of each card obtained. A lesson describes them under "blindbox":
//
//   draws    course month ("4_202409") to the draws earned there
//   cards    the catalogue as the API sends it, with what the child owns at the start
//   public   the members of the shared-resource reply
//
// Kept as progress.blindbox.<courseId>.{spent.<course month>, cards.<id>.{cardNum, monthInfo}}.
#include <set>

#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

constexpr char kDefaultDay[] = "2024-09-01";

int Number(const Json& value) { return value.is_number_integer() ? value.get<int>() : 0; }

Json& Kept(const Call& call) { return call.progress["blindbox"][call.Message("courseId")]; }
Json Owned(const Call& call) { return At(call.progress, "/blindbox/" + call.Message("courseId"), Json::object()); }

int Earned(const Call& call, const std::string& versionMonth) {
  return Number(At(call.lesson, "/blindbox/draws/" + versionMonth));
}

int Left(const Call& call, const std::string& versionMonth) {
  return Earned(call, versionMonth) - Number(At(Owned(call), "/spent/" + versionMonth));
}

// One list per course of the request, each course once.
Json DrawCounts(const Call& call) {
  const Json courses = call.Parsed("gameVersionDTOList");
  if (!courses.is_array()) throw Refusal{400, "no gameVersionDTOList"};
  Json lists = Json::array();
  std::set<std::string> seen;
  for (const Json& course : courses) {
    const std::string version = TextOf(At(course, "/version")), month = TextOf(At(course, "/month"));
    if (!seen.insert(version + "_" + month).second) continue;
    const std::string versionMonth = version + "_" + month;
    lists.push_back(Json::array({{{"version", version},
                                  {"monthInfo", month},
                                  {"obtainNum", Left(call, versionMonth)},
                                  {"maxNum", Earned(call, versionMonth)},
                                  {"reqNum", Number(At(call.lesson, "/blindbox/reqNum"))}}}));
  }
  return {{"LotteryList", lists}};
}

Json CardCatalogue(const Call& call) {
  const Json owned = Owned(call);
  Json cards = At(call.lesson, "/blindbox/cards", Json::array());
  for (Json& card : cards) {
    const Json kept = At(owned, "/cards/" + TextOf(At(card, "/id")), Json::object());
    if (kept.contains("cardNum")) card["cardNum"] = kept["cardNum"];
    if (kept.contains("monthInfo")) card["monthInfo"] = kept["monthInfo"];
  }
  return {{"cardGameList", cards}};
}

// The day of the service, which the lesson sets and the test moves on with progress.serverDay.
std::string Today(const Call& call) {
  const std::string day = TextOf(At(call.lesson, "/blindbox/nowTime", kDefaultDay));
  const int later = Number(At(call.progress, "/serverDay"));
  return later == 0 ? day : day + "+" + std::to_string(later);
}

Json SharedResources(const Call& call) {
  Json data = At(call.lesson, "/blindbox/public", Json::object());
  data["nowTime"] = Today(call);
  return data;
}

// A card obtained: the drawn one costs a draw of its course month, and the first copy keeps the moment it came.
Json SaveCard(const Call& call) {
  if (call.request.Header("Content-Type").find("application/x-www-form-urlencoded") == std::string::npos) {
    throw Refusal{415, "a form is expected"};
  }
  const std::string id = call.Text("cardId"), cardType = call.Text("cardType");
  Json card;
  for (const Json& each : At(call.lesson, "/blindbox/cards", Json::array())) {
    if (TextOf(At(each, "/id")) == id) card = each;
  }
  if (card.is_null() || (cardType != "0" && cardType != "1")) throw Refusal{400, "no such card"};
  if (TextOf(At(card, "/version")) != call.Text("version")) throw Refusal{400, "wrong version"};

  const std::string versionMonth = TextOf(At(card, "/version")) + "_" + TextOf(At(card, "/cardMonth"));
  if (cardType == "0" && Left(call, versionMonth) < 1) throw Refusal{400, "no draw left"};
  Json& kept = Kept(call)["cards"][id];
  const int owned = Number(kept.contains("cardNum") ? kept["cardNum"] : At(card, "/cardNum"));
  kept["cardNum"] = owned + 1;
  const std::string monthInfo = call.Text("monthInfo");
  if (!kept.contains("monthInfo") && !monthInfo.empty()) kept["monthInfo"] = monthInfo;
  if (cardType == "0") Kept(call)["spent"][versionMonth] = Number(At(Owned(call), "/spent/" + versionMonth)) + 1;
  return nullptr;
}

Json SaveChestRecord(const Call& call) {
  Kept(call)["chests"].push_back(
      {{"version", call.Text("version")}, {"basicId", call.Text("basicId")}, {"monthInfo", call.Text("monthInfo")}});
  return nullptr;
}

}  // namespace

void AddBlindBoxRoutes(Api& api) {
  api.Post("/CommonGameCard/lotteryNumber", DrawCounts);
  api.Post("/CommonGameCard/queryAll", CardCatalogue);
  api.Post("/CommonGameCard/queryPublicSource", SharedResources);
  api.Post("/CommonGameCard/saveCard", SaveCard);
  api.Post("/gameV2/saveChestRecord", SaveChestRecord);
}

}  // namespace tumbo::demo
