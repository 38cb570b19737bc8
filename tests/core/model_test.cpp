#include <gmock/gmock.h>

#include "core/game_type_collection.h"
#include "core/model/game_json_model.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

TEST(Model, KeysAreCaseSensitiveAndNullDiffersFromEmpty) {
  const auto content = ReadJson<QuesContent>(
      R"({"AudioList":[{"url":"a"}],"audioList":[],"answer":"","Formula":"1","topic":{"size":5000000000}})");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->AudioList.size(), 1u);
  EXPECT_EQ(content->topic.size, 5000000000);

  const Json written = ToJson(*content);
  EXPECT_EQ(written.members().size(), 385u);
  EXPECT_EQ(written["answer"].Dump() + written["formula"].Dump(), R"(""null)");
  EXPECT_EQ(written["audioList"].Dump() + written["soundList"].Dump(), "[]null");
  EXPECT_EQ(written["sound"].Dump(), R"({"name":null,"url":null,"localPath":null,"size":0})");
  EXPECT_EQ(ToJson(*ReadJson<QuesContent>(written.Dump(2))), written);
}

TEST(Model, OnlyTheGeneralReaderLeavesRecordsAbsent) {
  constexpr auto kReply = R"({"code":200,"data":{"LotteryList":[[{"obtainNum":-1}],[]]}})";
  const auto typed = ReadJson<GameJsonModel>(kReply), general = ReadJson<GameJsonModel>(kReply, JsonReader::General);
  EXPECT_FALSE(typed->data.studyInfo.absent);
  EXPECT_TRUE(general->data.studyInfo.absent);
  EXPECT_EQ(general->data.LotteryList.at(0).at(0).obtainNum, -1);
  EXPECT_EQ(typed->data.isUpdate, "0");
  EXPECT_EQ(typed->code, "200");
}

TEST(Model, TheWalkFindsFilesAtEveryDepth) {
  auto content = ReadJson<QuesContent>(
      R"({"pageList":[{"hotResList":[{"url":"b","hotPic":{"url":"c"}}]}],"choiceList":[{"url":"a"}]})");
  std::vector<std::string> found;
  ForEachFile(*content, [&](std::string_view field, FileRecord& file) {
    if (!file.url.empty()) found.push_back(std::string(field) + "=" + file.url);
  });
  EXPECT_THAT(found, ElementsAre("choiceList=a", "hotResList=b", "hotPic=c"));
}

TEST(Model, HostileJsonIsAnErrorOrIgnored) {
  for (const std::string& text :
       {std::string(), std::string("[]"), std::string("{\"data\":"), std::string(100000, '[')}) {
    EXPECT_FALSE(ReadJson<GameJsonModel>(text));
  }
  const auto odd = ReadJson<GameJsonModel>(R"({"data":{"gameDetailsVOList":[7,{"id":1e300}],"content":[]}})");
  EXPECT_EQ(odd->data.gameDetailsVOList.size(), 2u);
}

TEST(GameTypeCollection, OneUnknownTemplateFailsThePackage) {
  const auto passes = [](std::vector<std::string> codes) {
    return GameTypeCollection::AllRegistered(codes, GameTypeCollection::gameTypeList);
  };
  EXPECT_TRUE(passes({"2_2_3", "_22_1"}));
  EXPECT_FALSE(passes({"2_2_3", "2_2_12"}));
}

}  // namespace
}  // namespace tumbo
