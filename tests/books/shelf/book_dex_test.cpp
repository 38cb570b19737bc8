/*
 * Checks how CollectionList turns collection entries into sorted cards with the files they need,
 * and how DexPages counts pages. Entry builds the input, with picture and sounds as JSON text
 * inside string fields, and Ids reduces a result to its bookId values so that an order can be
 * compared. The cards, the file keys and audioPaths share one number, the card's zero-based place
 * in the sorted list.
 */
#include "books/shelf/book_dex.h"

#include "tests/support/engine/engine_test.h"

namespace tumbo::books {
namespace {

using testing::ElementsAre;

model::GuideAndSkin Entry(std::string month, std::string week, std::string picture = "", std::string sounds = "[]",
                          int recordId = 1) {
  model::GuideAndSkin entry;
  entry.bookMonth = std::move(month);
  entry.weekId = std::move(week);
  entry.bookId = entry.bookMonth + "/" + entry.weekId;
  entry.atlasUrl = std::move(picture);
  entry.atlasAudio = std::move(sounds);
  entry.recordId = recordId;
  return entry;
}

std::vector<std::string> Ids(const DexList& list) {
  std::vector<std::string> ids;
  for (const auto& entry : list.entries) ids.push_back(entry.bookId);
  return ids;
}

TEST(DexList, NewestMonthFirstThenEarlierWeekWithinTheYearAndTheMonthLimit) {
  const std::vector<int> year{202409, 202410, 202411};
  // 202408 lies outside the given months and "soon" is not a month, so neither entry reaches a
  // result. An empty second argument sets no upper limit, while "202410" drops 202411 and keeps
  // 202410 itself.
  const std::vector<model::GuideAndSkin> listed{Entry("202409", "2"), Entry("202409", "1"), Entry("202410", "1"),
                                                Entry("202408", "1"), Entry("soon", "1"),   Entry("202411", "3")};
  EXPECT_THAT(Ids(CollectionList(listed, "", year, "/d/")),
              ElementsAre("202411/3", "202410/1", "202409/1", "202409/2"));
  EXPECT_THAT(Ids(CollectionList(listed, "202410", year, "/d/")), ElementsAre("202410/1", "202409/1", "202409/2"));
  EXPECT_TRUE(CollectionList(listed, "202407", year, "/d/").entries.empty());
}

TEST(DexList, EachCardsFilesLieUnderItsNumberAndANameThatLeadsOutIsLeftOut) {
  const std::string picture = R"({"name":"frog.png","url":"http://s/frog.png","size":5})";
  // The empty url of b.mp3 means that no file is listed for it.
  const std::string sounds = R"([{"name":"a.mp3","url":"http://s/a.mp3","size":3},{"name":"b.mp3","url":"","size":3}])";
  const DexList list = CollectionList({Entry("202409", "1", picture, sounds), Entry("202409", "2", picture, "[]", 0),
                                       Entry("202409", "3", R"({"name":"../../x.png","url":"http://s/x","size":1})")},
                                      "", {202409}, "/d/");
  std::vector<std::string> keys;
  for (const auto& file : list.files.files()) keys.push_back(file.key);
  // A sound's key holds the card number, then the sound's place within the card. Card 2 has no
  // key, yet it stays in the list with an empty path.
  EXPECT_THAT(keys, ElementsAre("0_atlasImg_frog.png", "0_0_atlasSound_a.mp3", "1_atlasImg_frog.png"));
  EXPECT_EQ(list.entries[0].atlasImg.localPath, "file:///d/0_atlasImg_frog.png");
  EXPECT_TRUE(list.entries[2].atlasImg.localPath.empty());
  EXPECT_EQ(list.audioPaths.at(0), "file:///d/0_0_atlasSound_a.mp3");
  EXPECT_FALSE(list.audioPaths.contains(1));
  // Cards 0 and 2 have recordId 1 and card 1 has 0, so two count as owned.
  EXPECT_EQ(list.owned, 2);
}

// Every sound of a card is fetched, and the card plays the one listed last.
TEST(DexList, ACardWithSeveralSoundsPlaysTheLast) {
  // c.mp3 has no url, so the last sound that can be fetched, b.mp3, is the one to play.
  const std::string sounds = R"([{"name":"a.mp3","url":"http://s/a.mp3","size":3},)"
                             R"({"name":"b.mp3","url":"http://s/b.mp3","size":3},{"name":"c.mp3","url":"","size":3}])";
  const DexList list = CollectionList({Entry("202409", "1", "", sounds)}, "", {202409}, "/d/");
  std::vector<std::string> keys;
  for (const auto& file : list.files.files()) keys.push_back(file.key);
  EXPECT_THAT(keys, ElementsAre("0_0_atlasSound_a.mp3", "0_1_atlasSound_b.mp3"));
  EXPECT_EQ(list.audioPaths.at(0), "file:///d/0_1_atlasSound_b.mp3");
}

TEST(DexPages, SixCardsAPage) {
  // An empty collection still has one page, and the seventh card starts the second.
  for (const auto& [cards, pages] : {std::pair{0, 1}, {5, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}}) {
    EXPECT_EQ(DexPages(cards), pages) << cards;
  }
}

}  // namespace
}  // namespace tumbo::books
