#include <gmock/gmock.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/server/server.h"

namespace tumbo::demo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTheme = R"({
  "message": {"isSpecialTheme": "1", "versionName": "6", "themeId": "14", "webID": "u1"},
  "modules": {"14": [{"id": 1}, {"id": 2}, {"id": 3}]},
  "theme": {
    "stories": [{"id": 5, "guideSort": 1, "reducedCartoon.json": {"name": "c.png"}, "details": {"audioList": []}},
                {"id": 6, "guideSort": 2, "reducedCartoon.json": {"name": "d.png"}, "details": {"cartoonList": []}}],
    "skins": [{"id": 8, "unlockLevel": 0, "gameSkin.json": {"name": "free.png", "size": 3}},
              {"id": 9, "unlockLevel": 6, "gameSkin.json": {"name": "six.png", "size": 4}}],
    "adverts": [{"picture": "{host}/files/ad.png"}]}})";

class ThemeRoutes : public testing::Test {
 protected:
  ThemeRoutes() {
    fs::create_directories(content / "lessons");
    std::ofstream(content / "lessons/logic.json") << kTheme;
    client.set_default_headers({{"Authorization", server.Token("logic")}});
  }
  ~ThemeRoutes() override { fs::remove_all(content); }

  json Get(const std::string& path) { return json::parse(client.Get("/api/v2.0" + path)->body)["data"]; }
  int Post(const std::string& path, const httplib::Params& form) {
    return client.Post("/api/v2.0" + path, form)->status;
  }
  json Levels() { return Get("/commonGame/queryCommonGame?version=6&themeId=14"); }

  const fs::path content = fs::temp_directory_path() / ("tumbo-themes-" + std::to_string(getpid()));
  Server server{{.contentFolder = content, .progressFile = content / "progress.json"}};
  httplib::Client client{server.Url()};
};

TEST_F(ThemeRoutes, ARecordOnlyEverRaisesTheLevelsOfItsOwnEditionAndTheme) {
  EXPECT_EQ(Levels()["passedLevel"], "0");
  EXPECT_EQ(Levels()["levelNumber"], "3");
  const struct {
    const char *version, *passed, *located, *expectPassed, *expectLocated;
  } kCases[] = {
      {"6", "4", "5", "4", "5"},
      {"6", "2", "3", "4", "5"},
      {"7", "9", "9", "4", "5"},
      {"6", "4", "6", "4", "6"},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(Post("/commonGame/record", {{"version", row.version},
                                          {"themeId", "14"},
                                          {"gameId", "2"},
                                          {"passedLevel", row.passed},
                                          {"locatedLevel", row.located},
                                          {"integral", "0"}}),
              200);
    EXPECT_EQ(Levels()["passedLevel"], row.expectPassed) << row.passed;
    EXPECT_EQ(Levels()["locatedLevel"], row.expectLocated) << row.located;
  }
  EXPECT_EQ(json::parse(std::ifstream(content / "progress.json"))["themes"]["u1/7/14"]["passedLevel"], "9");
}

TEST_F(ThemeRoutes, AFinishedThinkingLevelMovesItsMonthOnOpensTheNextAndKeepsTheBestStars) {
  std::ofstream(content / "lessons/months.json") << R"({
    "message": {"isSpecialTheme": "2", "versionName": "4", "themeId": "151", "webID": "u1"},
    "thinking": {"list": {"id": 1, "resourceContent": "{}"},
                 "start": {"levelNumberList": ["1_3"], "AllLevelNumberList": [{"finishLevel": "1_1", "obtainStar": 2}]}}})";
  client.set_default_headers({{"Authorization", server.Token("months")}});
  const auto months = [this] { return Get("/commonGameThinkV2/queryResource?version=4&themeId=151&key=1"); };
  EXPECT_EQ(months()["thinkGameV2List"][0]["id"], 1);
  const auto report = [this](const char* level, const char* finished, int stars) {
    const json body = {{"version", 4},
                       {"themeId", 151},
                       {"reportLevel", level},
                       {"obtainStar", {{"finishLevel", finished}, {"starOwn", stars}}}};
    return client.Post("/api/v2.0/commonGameThinkV2/saveThinkV2Game", body.dump(), "application/json")->status;
  };
  EXPECT_EQ(report("1_4", "1_3", 2), 200);
  EXPECT_EQ(report("1_2", "1_1", 3), 200);
  EXPECT_EQ(report("1_4", "1_1", 2), 200);
  EXPECT_EQ(months()["levelNumberList"], json({"1_4", "2_1"}));
  EXPECT_EQ(months()["AllLevelNumberList"],
            json::parse(R"([{"finishLevel": "1_1", "obtainStar": 3}, {"finishLevel": "1_3", "obtainStar": 2}])"));
  EXPECT_EQ(report("9_9", "9_9", 3), 400);
}

TEST_F(ThemeRoutes, StoriesAndSkinsCarryTheChildsRecords) {
  const auto recordIds = [&](const std::string& path) {
    std::vector<int> ids;
    const json list = Get(path)["guideSkinList"];
    for (const json& entry : list) ids.push_back(entry["recordId"]);
    return ids;
  };
  const std::string stories = "/commonGame/queryGuideAndSkinNewest?version=6&themeId=14&dataFlag=1";
  const std::string allSkins = "/commonGame/queryGuideAndSkinV3?version=6&themeId=14&dataFlag=2";
  const std::string wonSkins = "/commonGame/queryGuideAndSkinNewest?version=6&themeId=14&dataFlag=2";
  EXPECT_THAT(recordIds(stories), testing::ElementsAre(0, 0));
  EXPECT_THAT(recordIds(allSkins), testing::ElementsAre(0, 0));
  EXPECT_THAT(recordIds(wonSkins), testing::IsEmpty());
  EXPECT_EQ(Get(stories)["guideSkinList"][0]["reducedCartoon"], R"({"name":"c.png"})");

  Post("/commonGame/guideSkinRecord", {{"version", "6"}, {"themeId", "14"}, {"dataFlag", "1"}, {"guideSort", "2"}});
  Post("/commonGame/guideSkinRecord", {{"version", "6"}, {"themeId", "14"}, {"dataFlag", "2"}, {"unlockLevel", "6"}});
  EXPECT_THAT(recordIds(stories), testing::ElementsAre(0, testing::Gt(0)));
  EXPECT_THAT(recordIds(allSkins), testing::ElementsAre(0, 9));
  EXPECT_THAT(recordIds(wonSkins), testing::ElementsAre(9));
  EXPECT_EQ(Levels()["finishedGuide"], json::array({2}));

  EXPECT_TRUE(Get("/commonGame/queryGuideDetails/123/14/2").contains("cartoonList"));
  EXPECT_EQ(client.Get("/api/v2.0/commonGame/queryGuideDetails/123/14/7")->status, 404);
  EXPECT_EQ(Post("/commonGame/guideSkinRecord", {{"version", "6"}, {"themeId", "14"}, {"dataFlag", "5"}}), 400);
}

TEST_F(ThemeRoutes, TheAvatarAnswersWithTheSkinItsPathNamesAndRemembersIt) {
  const json player = Get("/commonGame/queryUserAvatar/6/14/6");
  EXPECT_EQ(json::parse(player["gameSkin"].get<std::string>())["name"], "six.png");
  EXPECT_EQ(Levels()["lastSkin"], "6");
  EXPECT_EQ(Get("/commonGame/queryUserAvatar/6/14/3")["gameSkin"], "");
  EXPECT_EQ(Levels()["gameSkin2"][1]["unlockSkin"], "6");
  const auto advert = client.Post("/api/v2.0/advertManage/advertCombine", "{}", "application/json");
  EXPECT_EQ(json::parse(advert->body)["data"][0]["picture"], server.Url() + "/files/ad.png");
}

}  // namespace
}  // namespace tumbo::demo
