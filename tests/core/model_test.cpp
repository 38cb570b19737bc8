#include <gmock/gmock.h>

#include <utility>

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

// A question's content is held on the heap: the list's reader and writer still see it as a nested record, a move takes
// it whole, a copy is its own, and a shared copy reads the original's until it is changed itself.
TEST(Model, AQuestionsContentIsReadWrittenMovedCopiedAndSharedLikeARecordOfItsOwn) {
  auto list = ReadJson<GameJsonModel>(
      R"({"data":{"gameDetailsVOList":[{"id":1,"quesContents":{"bookTitle":"Moon","bookCover":{"url":"c"}}},{"id":2}]}})");
  ASSERT_TRUE(list);
  std::vector<TestDetails>& books = list->data.gameDetailsVOList;
  EXPECT_EQ(books[0].quesContents->bookTitle, "Moon");
  EXPECT_EQ(books[0].quesContents->bookCover.url, "c");
  const TestDetails& unread = books[1];
  EXPECT_EQ(unread.quesContents->bookTitle, "");
  EXPECT_EQ(ToJson(unread)["quesContents"], ToJson(QuesContent()));
  EXPECT_EQ(ToJson(books[0])["quesContents"]["bookTitle"].text(), "Moon");

  const QuesContent* held = &*books[0].quesContents;
  TestDetails moved = std::move(books[0]);
  EXPECT_EQ(&*moved.quesContents, held);

  TestDetails copy = moved;
  copy.quesContents->bookTitle = "Sun";
  EXPECT_EQ(moved.quesContents->bookTitle, "Moon");

  TestDetails shared = SharedCopy(moved);
  EXPECT_EQ(shared.id, 1);
  EXPECT_EQ(&*std::as_const(shared).quesContents, held);
  moved.quesContents->bookCover.localPath = "here";
  EXPECT_EQ(std::as_const(shared).quesContents->bookCover.localPath, "here");
  shared.quesContents->bookTitle = "Star";
  EXPECT_EQ(moved.quesContents->bookTitle, "Moon");
  EXPECT_EQ(shared.quesContents->bookCover.localPath, "here");
  EXPECT_EQ(&*moved.quesContents, held);
  TestDetails outlived = SharedCopy(copy);
  copy = TestDetails();
  EXPECT_EQ(std::as_const(outlived).quesContents->bookTitle, "Sun");

  copy = moved;
  EXPECT_EQ(copy.quesContents->bookCover.localPath, "here");
  EXPECT_EQ(std::as_const(copy).quesContents->bookTitle, "Moon");
}

// A question's content takes some 77 kB however little of it is filled in, so the levels of a map that the service
// lists without it, by either reader and in the list's shared copies, take none: each reads the one empty record.
TEST(Model, AQuestionWithoutContentTakesNoRoomForIt) {
  constexpr auto kLevels = R"({"data":{"gameDetailsVOList":[{"id":1,"quesContent":"{}"},{"id":2}]}})";
  for (const JsonReader reader : {JsonReader::Typed, JsonReader::General}) {
    auto list = ReadJson<GameJsonModel>(kLevels, reader);
    ASSERT_TRUE(list);
    std::vector<TestDetails>& levels = list->data.gameDetailsVOList;
    const std::vector<TestDetails> shared = SharedCopies(levels);
    const QuesContent* none = &*std::as_const(shared[0]).quesContents;
    EXPECT_EQ(&*std::as_const(levels[0]).quesContents, none);
    EXPECT_EQ(&*std::as_const(levels[1]).quesContents, none);
    EXPECT_EQ(&*std::as_const(shared[1]).quesContents, none);
    // It still writes as before: an empty record, or null where the general reader found none.
    EXPECT_EQ(ToJson(levels[1])["quesContents"], reader == JsonReader::Typed ? ToJson(QuesContent()) : Json());
  }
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
