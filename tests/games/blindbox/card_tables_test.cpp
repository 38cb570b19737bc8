/*
 * Pins down how server data for the blind box cards becomes the tables in `CardTables` and what is
 * read from them. The order of calls matters: `PublicDataHandling` reads the history and titles
 * first, then `CardDataHandling` sorts the cards into groups and label lists, and `DrawRule` picks
 * from the groups and the draw counts. `Tables` holds one set of tables for those steps, and
 * `Draws` adds a ready history with a single draw. Handlers that can fail return an error text, so
 * an empty optional means success. The last tests cover helpers that need no tables: paging,
 * badges, popup wording and weeks.
 */
#include "games/blindbox/card_tables.h"

#include <gmock/gmock.h>

namespace tumbo::blindbox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The defaults make an ordinary card that is not owned and has the one label 动物. `owned` goes to
// `cardNum`, and `obtained` goes to `monthInfo`, the value by which the label lists put the newest
// card first.
model::BlindBoxCardData Card(int id, std::string version, std::string month, std::string kind = kOrdinaryCard,
                             int owned = 0, std::string labels = "动物", std::string obtained = "") {
  model::BlindBoxCardData card;
  card.id = id;
  card.version = version;
  card.cardMonth = month;
  card.cardType = kind;
  card.cardNum = owned;
  card.fieldText = labels;
  card.monthInfo = obtained;
  return card;
}

// `edition` goes to `backVersion`, and `sor` is the sort key, kept as text so that a test can pass
// one that is no number.
model::BlindBoxPublicData Title(std::string edition, std::string label, std::string sor = "") {
  model::BlindBoxPublicData title;
  title.backVersion = edition;
  title.resource = label;
  title.sor = sor;
  title.titlePicObject.localPath = "title_" + label + ".png";
  return title;
}

ResData Shared(std::vector<model::BlindBoxPublicData> titles) {
  ResData data;
  data.titleList = titles;
  return data;
}

struct Tables : testing::Test {
  CardTables tables;

  // Reads a history beside one fixed title, so edition 4 with the label 动物 is all that the titles
  // offer. Returns the error text, or nothing when the history was accepted.
  std::optional<std::string> Read(std::string history, std::string isAppOrGame = "0", std::string version = "",
                                  std::string month = "") {
    return PublicDataHandling(tables, {history, isAppOrGame, version, month}, Shared({Title("4", "动物")}));
  }
  std::vector<int> Ids(const CardInformation& group) {
    std::vector<int> ids;
    for (const CardRecord& card : group) ids.push_back(card.id);
    return ids;
  }
  // Must follow `Read`, because a card of an edition the tables don't know is refused. The ASSERT
  // ends only this helper; the calling test runs on after a failure.
  void Catalogue(std::vector<model::BlindBoxCardData> cards) {
    ResData data;
    data.cardGameList = cards;
    ASSERT_FALSE(CardDataHandling(tables, data));
  }
};

TEST_F(Tables, TheHistoryGivesTheCourseMonthsAndTheOpeningOne) {
  struct Case {
    const char *history, *isAppOrGame, *version, *month;
    std::vector<std::string> months;
    int initVersion, initMonth;
  };
  // An entry reads edition_month_basic_synth. Two entries of 4_202409 give one month, and the last
  // entry is the opening one, even if its month is earlier: 202401 after 202412. With isAppOrGame
  // "1" the given edition and month open instead, here 202409, which is not in the history. "x" is
  // no number, so the last entry counts again. The empty entry between two commas is skipped.
  const Case cases[] = {
      {"4_202409_12_8,4_202409_13_9", "0", "", "", {"4_202409"}, 4, 202409},
      {"3_202412_1_2,4_202401_3_4", "0", "", "", {"3_202412", "4_202401"}, 4, 202401},
      {"4_202408_11_7,4_202410_12_8", "1", "4", "202409", {"4_202408", "4_202410"}, 4, 202409},
      {"4_202408_11_7,4_202410_12_8", "1", "x", "202409", {"4_202408", "4_202410"}, 4, 202410},
      {"4_202408_11_7,,4_202410_12_8", "2", "", "", {"4_202408", "4_202410"}, 4, 202410},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.history);
    tables = {};
    EXPECT_FALSE(Read(each.history, each.isAppOrGame, each.version, each.month));
    EXPECT_EQ(tables._versionMonthList, each.months);
    EXPECT_EQ(tables.InitVersion, each.initVersion);
    EXPECT_EQ(tables.InitMonth, each.initMonth);
  }
  // The tables still hold the last case, where 4_202410_12_8 splits into basic id 12 and synth id
  // 8.
  EXPECT_EQ(tables._basicIdList.Get("4_202410"), "12");
  EXPECT_EQ(tables._synthIdList.Get("4_202410"), "8");
}

TEST_F(Tables, AHistoryTheScreenCannotUseIsRefused) {
  // In turn: an empty month, three fields in place of four, an edition that is no number, and a
  // single field.
  for (const char* history : {"4__12_8", "4_202409_12", "x_202409_1_2", "4"}) {
    SCOPED_TRACE(history);
    tables = {};
    EXPECT_EQ(Read(history), "网络数据错误083");
  }
}

TEST_F(Tables, TitlesGiveEachEditionItsLabelsWithAllOnlyForTwoOrMore) {
  // 动物 comes twice for edition 4 but is listed once, ahead of 植物 because its sor 1 is below 2.
  // Edition 4 then has two labels and gets 全部 in front; edition 5 has one and does not.
  const auto data =
      Shared({Title("4", "植物", "2"), Title("4", "动物", "1"), Title("5", "海洋", "1"), Title("4", "动物", "3")});
  ASSERT_FALSE(PublicDataHandling(tables, {"4_202409_1_2", "0"}, data));
  EXPECT_THAT(tables.BlindBoxLabelPaths.Get("4").Keys(), ElementsAre("全部", "动物", "植物"));
  EXPECT_EQ(tables.BlindBoxLabelPaths.Get("4").Get("全部"), "Image/BlindBox/All.png");
  EXPECT_THAT(tables.BlindBoxLabelPaths.Get("5").Keys(), ElementsAre("海洋"));
}

TEST_F(Tables, TitlesSortBySorButNeverPastOneThatIsNoNumber) {
  // The title with "?" splits the list: c with 3 stays before it although 1 and 2 are smaller, and
  // only b and a behind it change places.
  const auto sorted =
      SortedTitles({Title("4", "c", "3"), Title("4", "x", "?"), Title("4", "b", "2"), Title("4", "a", "1")});
  std::vector<std::string> labels;
  for (const auto& title : sorted) labels.push_back(title.resource);
  EXPECT_THAT(labels, ElementsAre("c", "x", "a", "b"));
}

TEST_F(Tables, AMonthListsItsCardsByKindAndLabelsListOwnedCardsNewestFirst) {
  ASSERT_FALSE(Read("4_202409_1_2,4_202408_3_4", "0"));
  // `Read` gives edition 4 only 动物, so the second label is put in by hand before the cards are
  // read.
  tables.BlindBoxLabelPaths["4"]["植物"] = "plant.png";
  // Ordinary cards come first in a group, then the event card, then the all-right card: 2, 4, 1,
  // 3. The second card 2 is dropped and the first keeps its owned count. Card 7 has an unknown
  // kind and is left out. Card 6 gets a group, but its month 202410 is not in the history, so the
  // label lists skip it although it is owned.
  Catalogue({Card(1, "4", "202409", kEventCard), Card(2, "4", "202409", kOrdinaryCard, 1, "动物,植物", "300"),
             Card(3, "4", "202409", kAllRightCard), Card(4, "4", "202409"), Card(2, "4", "202409"),
             Card(5, "4", "202408", kOrdinaryCard, 2, "动物", "500"),
             Card(6, "4", "202410", kOrdinaryCard, 1, "动物", "9"), Card(7, "4", "202409", "奇异卡")});
  EXPECT_THAT(Ids(*tables.BlindBoxVersionMonthPath.Version_Month.Find("4_202409")), ElementsAre(2, 4, 1, 3));
  EXPECT_THAT(tables.BlindBoxVersionMonthPath.Version_Month.Keys(), ElementsAre("4_202409", "4_202408", "4_202410"));
  const auto& byLabel = tables.BlindBoxLabelPath.Label;
  EXPECT_THAT(byLabel.Keys(), ElementsAre("全部_", "动物_", "植物_"));
  // Card 5 was obtained at 500 and card 2 at 300, so 5 leads.
  EXPECT_THAT(Ids(*byLabel.Find("全部_")), ElementsAre(5, 2));
  EXPECT_THAT(Ids(*byLabel.Find("植物_")), ElementsAre(2));
  EXPECT_THAT(tables.BlindBoxLabels, ElementsAre("动物", "植物"));
  EXPECT_THAT(tables.VersionsString, ElementsAre("4"));
}

TEST_F(Tables, ACardOfAnUnknownEditionStopsTheCatalogue) {
  ResData data;
  // Cards are placed in order until the unknown edition 12: card 1 stays in its group, card 3 is
  // never reached, and the label lists are not built.
  data.cardGameList = {Card(1, "4", "202409"), Card(2, "12", "202409"), Card(3, "4", "202409")};
  EXPECT_EQ(CardDataHandling(tables, data), "网络数据错误076");
  EXPECT_THAT(Ids(*tables.BlindBoxVersionMonthPath.Version_Month.Find("4_202409")), ElementsAre(1));
  EXPECT_TRUE(tables.BlindBoxLabelPath.Label.empty());
}

TEST_F(Tables, DrawCountsAddUpAndSkipNegativeOnes) {
  ResData data;
  model::BlindBoxDrawNumberData a, b, c;
  a.version = b.version = c.version = "4";
  a.monthInfo = c.monthInfo = "202409";
  b.monthInfo = "202408";
  // Both inner lists add to the same month: 2 + 1 = 3 draws and 5 + 5 = 10 at most. The -1 is left
  // out of the total, and its month gets no entry at all.
  a.obtainNum = 2, b.obtainNum = -1, c.obtainNum = 1;
  a.maxNum = 5, c.maxNum = 5;
  data.LotteryList = {{a, b}, {c}};
  DrawNumberDataHandling(tables, data);
  EXPECT_EQ(tables.DrawCardTotal, 3);
  EXPECT_EQ(tables.DrawCardNumber.Get("4_202409"), 3);
  EXPECT_EQ(tables.DrawCardMaxNum.Get("4_202409"), 10);
  EXPECT_FALSE(tables.DrawCardNumber.Has("4_202408"));
}

TEST_F(Tables, TheSelectorPutsTheOpeningEditionFirst) {
  struct Case {
    std::vector<std::string> editions;
    const char* wanted;
    std::vector<std::string> after;
    std::vector<std::string> options;
  };
  // A wanted edition moves to the front and the others keep their order: 4, 5, 7 becomes 7, 4, 5.
  // Edition 3 is not in the list, and then 5 comes before 4. An empty list stays empty and gives
  // no options.
  const Case cases[] = {
      {{"4", "5", "7"}, "7", {"7", "4", "5"}, {"· Hestra版", "· Emvo版", "· Fimra版"}},
      {{"4", "5"}, "3", {"5", "4"}, {"· Fimra版", "· Emvo版"}},
      {{}, "4", {}, {}},
  };
  for (const Case& each : cases) {
    tables.VersionsString = each.editions;
    EditionDataConversion(tables, each.wanted);
    EXPECT_EQ(tables.VersionsString, each.after);
    EXPECT_EQ(EditionOptions(tables), each.options);
  }
  EXPECT_THAT(GameDataHandling(tables.BlindBoxVersionMonthPath.Version_Month), IsEmpty());
}

// The history ends with 5_202409, but the only draw belongs to 4_202409, so the tests can tell the
// month with a draw from the opening month.
struct Draws : Tables {
  void SetUp() override {
    ASSERT_FALSE(Read("4_202409_1_2,4_202408_3_4,5_202409_5_6"));
    tables.DrawCardNumber["4_202409"] = 1;
  }
  // `pick` stands in for the random choice and is held to the last of the candidates: pick 1 of 1
  // gives 0. A function with a result can't use ASSERT, so a failed draw is reported and an empty
  // `Drawn` returned.
  Drawn Draw(int pick = 0) {
    const DrawResult result = DrawRule(tables, [pick](int count) { return std::min(pick, count - 1); });
    EXPECT_TRUE(result.drawn) << result.error;
    return result.drawn.value_or(Drawn{});
  }
};

TEST_F(Draws, TheFirstCardOfAnEditionIsAlwaysTheGroupsFirst) {
  // Card 3 is owned but belongs to edition 5, so edition 4 still counts as having no card. The
  // draw then gives index 0 although the chooser asks for 1.
  Catalogue({Card(1, "4", "202409"), Card(2, "4", "202409"), Card(3, "5", "202409", kOrdinaryCard, 1)});
  const Drawn drawn = Draw(1);
  EXPECT_EQ(drawn.group, "4_202409");
  EXPECT_EQ(drawn.index, 0);
  EXPECT_EQ(drawn.HaveNotCardNumber, 2);
}

TEST_F(Draws, LaterDrawsTakeMissingOrdinaryCardsThenAnyOrdinaryOne) {
  // The group stands as 1, 2, 4, 3. The missing ordinary cards are at indexes 1 and 2, so pick 1
  // gives index 2. The count of 2 leaves out the missing full attendance card.
  Catalogue({Card(1, "4", "202409", kOrdinaryCard, 1), Card(2, "4", "202409"),
             Card(3, "4", "202409", kFullAttendanceCard), Card(4, "4", "202409")});
  EXPECT_EQ(Draw(1).index, 2);
  EXPECT_EQ(Draw(1).HaveNotCardNumber, 2);
  // A new catalogue replaces the old one. Now both ordinary cards are owned, so the choice is
  // among them again and nothing counts as missing.
  Catalogue({Card(1, "4", "202409", kOrdinaryCard, 1), Card(2, "4", "202409", kOrdinaryCard, 3),
             Card(3, "4", "202409", kFullAttendanceCard)});
  EXPECT_EQ(Draw(1).index, 1);
  EXPECT_EQ(Draw(1).HaveNotCardNumber, 0);
}

TEST_F(Draws, AMonthWithoutOrdinaryCardsGivesNothing) {
  // An empty catalogue and one with just a special card end in the same error, since a draw never
  // gives a special card.
  for (const auto& cards : {std::vector<model::BlindBoxCardData>{}, {Card(1, "4", "202409", kAllRightCard)}}) {
    Catalogue(cards);
    const DrawResult result = DrawRule(tables, [](int) { return 0; });
    EXPECT_FALSE(result.drawn);
    EXPECT_EQ(result.error, "抱歉当前版本暂时没有卡牌");
  }
}

TEST_F(Draws, SpecialCardsAreTheFirstOfTheirKindNotOwned) {
  Catalogue({Card(1, "4", "202409"), Card(2, "4", "202409", kAllRightCard, 1), Card(3, "4", "202409", kAllRightCard)});
  const CardInformation& group = *tables.BlindBoxVersionMonthPath.Version_Month.Find("4_202409");
  // The answer is the place in the group, not the card's id: card 3 stands at index 2, behind the
  // owned card 2.
  EXPECT_EQ(FirstMissing(group, kAllRightCard), 2);
  EXPECT_EQ(FirstMissing(group, kFullAttendanceCard), std::nullopt);
  // A missing ordinary card is still shown, a missing special one is not.
  EXPECT_THAT(Ids(VisibleCards(group)), ElementsAre(1, 2));
}

TEST(Grid, PagesShowWhatTheirCardsNeed) {
  struct Case {
    int cards, stored;
    GridPage page;
  };
  // Pages count from 0 with 8 cells each: 13 cards leave 13 - 8 = 5 on page 1, and a stored page 3
  // is brought back to 1. 16 cards fill exactly two pages, so the last is 1, not 2. No cards give
  // a last page of -1.
  const Case cases[] = {
      {13, 1, {.page = 1, .lastPage = 1, .cellsShown = 5, .showUp = true, .secondRow = true}},
      {3, 0, {.page = 0, .lastPage = 0, .cellsShown = 3}},
      {13, 3, {.page = 1, .lastPage = 1, .cellsShown = 5, .showUp = true, .secondRow = true}},
      {16, 0, {.page = 0, .lastPage = 1, .cellsShown = 8, .showDown = true, .secondRow = true}},
      {0, 0, {.lastPage = -1}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.cards);
    const GridPage page = PageOf(each.cards, 8, each.stored);
    EXPECT_EQ(page.page, each.page.page);
    EXPECT_EQ(page.lastPage, each.page.lastPage);
    EXPECT_EQ(page.cellsShown, each.page.cellsShown);
    EXPECT_EQ(page.showUp, each.page.showUp);
    EXPECT_EQ(page.showDown, each.page.showDown);
    EXPECT_EQ(page.secondRow, each.page.secondRow);
  }
  // A single card needs no number; 99 is the last count written out.
  EXPECT_EQ(CountBadge(1), "");
  EXPECT_EQ(CountBadge(57), "57");
  EXPECT_EQ(CountBadge(99), "99");
  EXPECT_EQ(CountBadge(120), "99+");
}

TEST(Popup, TheWordingFollowsTheDrawsAndTheKind) {
  struct Case {
    bool hasDraw;
    std::optional<std::string> kind;
    bool again;
    PopupWording wording;
  };
  // A waiting draw decides the wording before the kind is looked at. `again` changes the words for
  // an ordinary card but not for the all-right card. An event card has a text but no sound.
  const Case cases[] = {
      {true, kOrdinaryCard, false, {"您有一张挑战卡待抽取!", "抽卡 >", "抽卡界面跳转弹窗提示音频"}},
      {false, kOrdinaryCard, false, {"快去大挑战参赛获得卡片吧!", "去大挑战", "快去大挑战玩游戏赢卡片吧"}},
      {false, kOrdinaryCard, true, {"还要再玩一次大挑战吗?", "去大挑战", "还要再玩一次吗"}},
      {false, kAllRightCard, true, {"快去大挑战参赛获得卡片吧!", "去大挑战", "参与大挑战全都答对能获得这张卡"}},
      {false, kFullAttendanceCard, false, {"快去大挑战参赛获得卡片吧!", "去大挑战", "坚持和Tumbo玩游戏就能获得这张卡"}},
      {false, kEventCard, false, {"快去大挑战参赛获得卡片吧!", "去大挑战", ""}},
      {false, std::nullopt, false, {"快去大挑战参赛获得卡片吧!", "去大挑战", "快去大挑战参赛获得卡片吧"}},
  };
  for (const Case& each : cases) {
    const PopupWording wording = PopupFor(each.hasDraw, each.kind, each.again);
    EXPECT_EQ(wording.text, each.wording.text);
    EXPECT_EQ(wording.caption, each.wording.caption);
    EXPECT_EQ(wording.sound, each.wording.sound);
  }
  // Edition 4 changes from "0" to "1" between 202501 and 202502, while 3 gives "0" even in a later
  // month and 5 gives "1" even in an earlier one.
  EXPECT_EQ(WeekOf("4", "202501"), "0");
  EXPECT_EQ(WeekOf("4", "202502"), "1");
  EXPECT_EQ(WeekOf("3", "202612"), "0");
  EXPECT_EQ(WeekOf("5", "202401"), "1");
}

}  // namespace
}  // namespace tumbo::blindbox
