/*
 * These tests drive the card-drawing and card-collection screens frame by frame against a scripted
 * server, then check what is shown, sent and stored. Open puts the child's progress on the server,
 * starts a lesson and runs until the loading scene is reached; from there a test waits for a page,
 * taps its nodes and waits for the result. The pages are reached through their singletons, so a
 * test waits for a page to show before it uses that page's fields. Where one test runs several
 * cases, Reopen comes before the next Open, while server faults, progress and preferences are
 * handled case by case.
 */
#include "app/loading_view.h"
#include "demo/players/hands.h"
#include "download/blind_box/blind_box_loader.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "games/blindbox/bb_local.h"
#include "games/blindbox/draw_card.h"
#include "games/blindbox/my_card.h"
#include "games/blindbox/my_card_book.h"
#include "reporting/up_load_bi_log.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using demo::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

// Open gives kDraws course 9201 and any other name course 9202, so the name also decides which
// progress entry a test fills.
constexpr char kDraws[] = "blindbox-draw", kCollection[] = "blindbox-collection";
// The once-a-day marks are compared with the day the server reports, so this is the value to
// expect in them, or to plant to make something count as done today.
constexpr char kToday[] = "2024-09-01";
constexpr char kSaveCard[] = "*/saveCard";
// The ids of the draw lesson's month 4_202409: six ordinary cards, then its full-attendance and all-correct cards.
constexpr int kFirstOrdinary = 7, kLastOrdinary = 12, kFullAttendance = 13, kAllRight = 14;

class BlindBox : public LessonTest {
 protected:
  // `progress` is what the service already keeps of the child, as the members of the lesson's entry.
  void Open(const char* lesson, const demo::Fields& changes = {}, const std::string& progress = "") {
    // The name is compared as a std::string because comparing two char pointers would compare
    // addresses, not text.
    const std::string courseId = lesson == std::string(kDraws) ? "9201" : "9202";
    // Merged before the lesson starts, so that its first requests already see it. The text must be
    // a whole JSON object: {"spent":{"4_202409":1}} for kDraws becomes
    // {"blindbox":{"9201":{"spent":{"4_202409":1}}}}.
    if (!progress.empty()) server.MergeProgress(R"({"blindbox":{")" + courseId + R"(":)" + progress + "}}");
    demo::Fields message{{"webID", "u1"}};
    message.insert(message.end(), changes.begin(), changes.end());
    StartLesson(lesson, message);
    // A fatal failure here returns from Open only; the calling test still goes on to its next
    // line.
    ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  }
  // Both ends are included, and an empty range gives an empty "cards" object. Owning(7, 8) yields
  // card 7 with monthInfo "1007" and card 8 with "1008", one copy of each.
  static std::string Owning(int from, int to) {
    std::string cards;
    for (int id = from; id <= to; ++id) {
      cards += fmt::format(R"({}"{}":{{"cardNum":1,"monthInfo":"{}"}})", cards.empty() ? "" : ",", id, 1000 + id);
    }
    return R"({"cards":{)" + cards + "}}";
  }

  // These accessors ask for the instance on each call, so nothing from before a Reopen is kept.
  // They dereference it unchecked: the screen must exist by then.
  BlindBoxStart& box() { return *BlindBoxStart::Instance(); }
  DrawCard& draw() { return *DrawCard::Instance(); }
  MyCard& cards() { return *MyCard::Instance(); }
  // An empty handle counts as not shown, so a test can wait on a field that the screen has yet to
  // fill.
  bool Shows(const Handle<Node>& node) { return node && node->activeInTree(); }
  // The handle is taken and captured by reference, so a member handle that is filled or changed
  // while frames run is noticed.
  [[nodiscard]] bool RunUntilShown(const Handle<Node>& node) {
    return RunUntil([&] { return Shows(node); });
  }

  // Taps the draw button and then the card at `index`, once they can be.
  [[nodiscard]] testing::AssertionResult DrawWith(int index) {
    // The button can be visible before it accepts taps, so both conditions have to hold before the
    // tap.
    if (!RunUntil([&] { return Shows(draw().DrawButton->node()) && draw().DrawButton->interactable; })) {
      return testing::AssertionFailure() << "no draw button";
    }
    // A failed tap is handed back as it is, so the caller's ASSERT_TRUE stops the test and prints
    // the tap's own message.
    if (auto tapped = Do(demo::Tap(draw().DrawButton->node())); !tapped) return tapped;
    if (!RunUntil([&] { return draw().isShowCard; })) return testing::AssertionFailure() << "no cards";
    return Do(demo::Tap(draw().Card.at(index)->node()));
  }
  // The bodies keep the order in which the server lists the requests, which lets a test check the
  // order of saves with ElementsAre.
  std::vector<std::string> Saves() {
    std::vector<std::string> bodies;
    for (const demo::Request& request : server.Requests(kSaveCard)) bodies.push_back(request.body);
    return bodies;
  }
  std::vector<std::string> EventValues(std::string_view name, std::string_view key) {
    std::vector<std::string> values;
    for (const demo::LogItem& item : server.Events(name)) values.push_back(item[key]);
    return values;
  }
  // The closing quote is part of the text searched for, so "3" does not match a record whose
  // operaName is "36".
  bool RecordSent(const std::string& operaName) {
    return std::ranges::any_of(server.Requests("/api/v1.0/lms/behavior/record"), [&](const demo::Request& record) {
      return Contains(record.body, R"("operaName":")" + operaName + R"(")");
    });
  }
  // The picture on `image` is the front of card `id`, pixel for pixel.
  bool ShowsFront(const Image& image, int id) {
    // An unknown id, an unreadable file and a picture not yet loaded all give false, so this can
    // be polled inside RunUntil while the image is still coming in.
    const auto& catalogue = main().BlindBoxCardData.data.cardGameList;
    const auto card = std::ranges::find(catalogue, id, &model::BlindBoxCardData::id);
    if (card == catalogue.end()) return false;
    const Result<std::string> bytes = ReadFile(std::string(card->cardFrontObject.localPath));
    // A failed read is carried over as a failed decode, so the one check of front below covers
    // both.
    const Result<Bitmap> front = bytes ? DecodePicture(*bytes) : bytes.failure();
    return front && image.sprite() && image.sprite().texture->ReadPixels().rgba == front->rgba;
  }
  // Counts the cells active on the current page, not the cards in the group; the rest of a long
  // month is on other pages.
  int CellsShown(const CardGrid& grid) {
    return static_cast<int>(
        std::ranges::count_if(grid.CardMasks, [&](const auto& cell) { return Shows(cell->node()); }));
  }
};

TEST_F(BlindBox, WithoutADrawMyCardsOpensOnTheOpeningMonthOnceItsBackgroundIsIn) {
  Open(kCollection);
  // The cream background is there only while the page is still hidden; once the page shows, the
  // camera is expected to be black.
  ASSERT_TRUE(RunUntil([&] { return box().MainCamera->background == Color::Hex(0xFFFAE6); }, 1));
  EXPECT_FALSE(Shows(box()._MyCard));
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  EXPECT_EQ(box().MainCamera->background, Color::Hex(0x000000));
  // NowVersion and NowMonth are positions in VersionsInt and Months, not an edition or a month. A
  // negative position would become a huge size_t, for which at throws.
  EXPECT_EQ(box().VersionsInt.at(static_cast<size_t>(cards().NowVersion)), 4);
  EXPECT_EQ(cards().Months.at(static_cast<size_t>(cards().NowMonth)), 202409);
  // The event may arrive some frames after the page shows, so it is waited for before front() is
  // called on the list.
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox").empty(); }));
  const demo::LogItem opened = server.Events("blindbox").front();
  EXPECT_EQ(opened["month"], "202409");
  EXPECT_EQ(opened["inspecialthemetype"], "18");
  EXPECT_FALSE(opened["istestdata"].empty());
  EXPECT_TRUE(RunUntil([&] { return RecordSent("3"); }));
}

TEST_F(BlindBox, ADrawTurnsTheTappedCardOverSavesItAndLeadsToMyCards) {
  // A child with nothing spent has two draws here. With one spent, a single draw is left, which is
  // why u1DrawNumber is expected to be 0 after the save.
  Open(kDraws, {{"isAppOrGame", "1"}}, R"({"spent":{"4_202409":1}})");
  ASSERT_TRUE(RunUntilShown(box()._DrawCard));
  EXPECT_TRUE(box().DrawCardBG->sprite());
  ASSERT_TRUE(RunUntilShown(box().GuideHand));
  // One guide hand is shared by all steps and moved under the node it points at, so its parent
  // tells which step is showing.
  EXPECT_EQ(box().GuideHand->parent(), draw().TreasureBox.get());

  ASSERT_TRUE(Do(demo::Tap(draw().DrawButton->node())));
  EXPECT_EQ(draw().TreasureBoxAnim->Current(0).name(), "animation");
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_0"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return draw().isShowCard; }));
  EXPECT_TRUE(Shows(draw().Cards));
  // The reminder is due between 9.5 and 10.5 seconds after the cards come out, and it points at
  // the middle card, index 1.
  RunFor(9.5);
  EXPECT_FALSE(Shows(box().GuideHand));
  RunFor(1);
  EXPECT_TRUE(Shows(box().GuideHand));
  EXPECT_EQ(box().GuideHand->parent(), &draw().Card.at(1)->node());

  // The slide, the turn and the scaling are applied to the card's parent, so that node is measured
  // rather than the card itself.
  Node& frame = *draw().Card.at(0)->node().parent();
  // Read before the tap, while the middle card still stands in its place.
  const Vec2 middle = draw().Card.at(1)->node().parent()->worldPosition();
  ASSERT_TRUE(Do(demo::Tap(draw().Card.at(0)->node())));
  // Half a second in, the card must still be more than 10 units from the middle; after 1.1 seconds
  // it must be within 1. This catches a card that jumps there at once.
  RunFor(0.5);
  EXPECT_GT(std::abs(frame.worldPosition().x - middle.x), 10);
  RunFor(0.6);
  EXPECT_NEAR(frame.worldPosition().x, middle.x, 1);
  // The card turns from behind: its back shows, mirrored, until it is edge-on, and it comes to rest face up.
  Image& face = *draw().Card.at(0)->node().Get<Image>();
  // A copy of the back's sprite, to tell later whether the face has been swapped.
  const Sprite back = face.sprite();
  ASSERT_TRUE(back);
  // The turn starts at -180 degrees and ends at 0. Waiting for it to leave -180 makes sure the
  // loop below looks at a card that is moving.
  ASSERT_TRUE(RunUntil([&] { return frame.rotation.y > -180; }, 1));
  while (frame.rotation.y < -90) {
    EXPECT_EQ(face.sprite(), back);
    // A negative determinant means the transform mirrors the picture, as a card seen from behind
    // does. It turns positive once the card has passed -90 degrees.
    EXPECT_LT(frame.worldTransform().Determinant(), 0);
    RunFor(1.f / 60);
  }
  ASSERT_TRUE(RunUntil([&] { return frame.rotation.y == 0 && frame.scale == Vec2(1); }, 1));
  EXPECT_NE(face.sprite(), back);
  EXPECT_GT(frame.worldTransform().Determinant(), 0);
  // And what it shows is the drawn card's own front.
  const auto& catalogue = main().BlindBoxCardData.data.cardGameList;
  // The child owns no card yet, and the draw is expected to give the first ordinary card, 7.
  const auto drawn = std::ranges::find(catalogue, kFirstOrdinary, &model::BlindBoxCardData::id);
  ASSERT_NE(drawn, catalogue.end());
  const Result<std::string> bytes = ReadFile(std::string(drawn->cardFrontObject.localPath));
  ASSERT_TRUE(bytes);
  const Result<Bitmap> front = DecodePicture(*bytes);
  ASSERT_TRUE(front);
  // The front may still be loading when the turn ends, so the pixels are polled for up to a
  // second.
  EXPECT_TRUE(RunUntil([&] { return face.sprite() && face.sprite().texture->ReadPixels().rgba == front->rgba; }, 1));

  ASSERT_TRUE(server.WaitFor(kSaveCard));
  const demo::Request save = server.Last(kSaveCard);
  EXPECT_THAT(save.Header("Content-Type"), HasSubstr("application/x-www-form-urlencoded"));
  EXPECT_EQ(save.Header("code"), "*");
  // MatchesRegex has to match the whole body, so a further field after monthInfo would fail the
  // test.
  EXPECT_THAT(save.body, MatchesRegex(fmt::format("cardId={}&version=4&cardType=0&monthInfo=[0-9]+", kFirstOrdinary)));
  // The event is expected only after a save that went through, so waiting for it makes it sound to
  // read the stored count next.
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox_obtaincard").empty(); }));
  EXPECT_EQ(Prefs().GetInt("u1DrawNumber"), 0);
  const demo::LogItem obtained = server.Events("blindbox_obtaincard").front();
  EXPECT_EQ(obtained["version"], "Emvo版");
  EXPECT_EQ(obtained["id"], std::to_string(kFirstOrdinary));

  std::vector<std::string> countdown;
  ASSERT_TRUE(RunUntil([&] {
    // The condition runs again and again while the text stays the same, so a text is noted only
    // when it differs from the last one. Three seconds of polling thus leave three entries.
    if (Shows(draw().MyCardButton) && (countdown.empty() || countdown.back() != draw().MyCardButtonTimeText->text)) {
      countdown.push_back(draw().MyCardButtonTimeText->text);
    }
    return Shows(box()._MyCard);
  }));
  EXPECT_THAT(countdown, ElementsAre("(3)", "(2)", "(1)"));
  EXPECT_EQ(cards().Months.at(static_cast<size_t>(cards().NowMonth)), 202409);
  // Front is set only if the page shows an owned card, so this proves the drawn card arrived in
  // the collection.
  ASSERT_TRUE(cards().FirstFrontAndBackCard.Front);
  EXPECT_TRUE(Shows(cards().grid.CardNews.at(0)));
  // The same draw reports both values, the finished one first.
  EXPECT_THAT(EventValues("blindbox_drawcardfinish", "isfinished"), ElementsAre("完成抽卡", "未完成抽卡"));
  EXPECT_TRUE(RunUntil([&] { return RecordSent("86"); }));
}

TEST_F(BlindBox, TheMonthsLastOrdinaryCardBringsBothSpecialCards) {
  // Owning 7 to 11 leaves 12 as the only ordinary card to draw. Drawing it completes the month,
  // which brings the full-attendance card.
  Open(kDraws, {}, Owning(kFirstOrdinary, kLastOrdinary - 1));
  // This mark, the month's edition and month joined by an underscore, is what adds the all-correct
  // card. Without it the same draw ends with two cards instead of three.
  Prefs().SetString("u1bigChallengeAllRight", "4_202409");
  ASSERT_TRUE(DrawWith(1));
  const Handle<Node> special(*draw().SpecialCardImage->node().parent());
  // The special card must still be hidden 2.7 seconds after the tap and be visible at 3.3.
  RunFor(2.7);
  EXPECT_FALSE(Shows(special));
  RunFor(0.6);
  EXPECT_TRUE(Shows(special));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_1"); }, 2));
  const std::string path = box().BlindBoxAudio.Get("获得全对卡提示语音");
  // The second special card's voice follows the first one's, so the first has to end before
  // voice_2 can be expected.
  ASSERT_TRUE(RunUntil([&] { return box().IsAudioDone(path); }));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_2"); }, 2));

  ASSERT_TRUE(RunUntil([&] { return draw().isCardShowFinish; }));
  EXPECT_TRUE(Shows(draw().DrawFinishShow));
  // Three slots: the drawn card and the two special cards.
  EXPECT_EQ(std::ranges::count_if(draw().DrawFinishCardMask, [&](const auto& slot) { return Shows(slot); }), 3);
  // The drawn card first, then the special cards in the order they came.
  const int summary[] = {kLastOrdinary, kAllRight, kFullAttendance};
  for (size_t slot = 0; slot < std::size(summary); ++slot) {
    EXPECT_TRUE(RunUntil([&] { return ShowsFront(*draw().DrawFinishCard.at(slot), summary[slot]); }, 2)) << slot;
  }
  // Waiting for the third event means all three saves are done, so the list of saves below is
  // complete.
  ASSERT_TRUE(RunUntil([&] { return server.Events("blindbox_obtaincard").size() == 3; }));
  // Each card is saved by a request of its own. The drawn card goes with cardType 0 and the
  // special cards with cardType 1, in the order of the summary.
  EXPECT_THAT(Saves(), ElementsAre(HasSubstr(fmt::format("cardId={}&version=4&cardType=0", kLastOrdinary)),
                                   HasSubstr(fmt::format("cardId={}&version=4&cardType=1", kAllRight)),
                                   HasSubstr(fmt::format("cardId={}&version=4&cardType=1", kFullAttendance))));
  // The special cards cost no draw: three cards were saved, but the count went from 2 to 1.
  EXPECT_EQ(box().DrawCardTotal, 1);
  EXPECT_THAT(EventValues("blindbox_obtaincard", "type"), ElementsAre("普通卡", "全对卡", "全勤卡"));
}

TEST_F(BlindBox, ASpecialCardWhoseSoundIsMissingOrUnreadableStillLiftsTheMask) {
  // The empty path stands for a sound that was never provided, the other for a file that cannot be
  // opened. Neither can report a normal end of playback, yet the page has to go on.
  for (const char* path : {"", "/nowhere/voice.mp3"}) {
    SCOPED_TRACE(path);
    Reopen();
    // The first pass saves new cards for the same child, so the entry is emptied before Open puts
    // cards 7 to 11 back. Otherwise the second pass would have no ordinary card left to complete
    // the month with.
    server.MergeProgress(R"({"blindbox":{"9201":null}})");
    Open(kDraws, {}, Owning(kFirstOrdinary, kLastOrdinary - 1));
    ASSERT_TRUE(RunUntilShown(box()._DrawCard));
    // Replaced once the page is up, because box() needs a live screen, and before the draw that
    // plays the sound.
    box().BlindBoxAudio["获得全勤卡提示语音"] = path;
    ASSERT_TRUE(DrawWith(1));
    // The limit of 8 seconds is what fails the test if the page keeps waiting for a sound that
    // never ends.
    ASSERT_TRUE(RunUntil([&] { return draw().isCardShowFinish; }, 8));
    EXPECT_FALSE(Shows(box().TransparentMask));
    // Only the drawn card and the full-attendance card: the all-correct mark is not set in this
    // test.
    EXPECT_EQ(std::ranges::count_if(draw().DrawFinishCardMask, [&](const auto& slot) { return Shows(slot); }), 2);
  }
}

TEST_F(BlindBox, ADrawFromAMonthAllOwnedSendsNoMonthInfo) {
  // All six ordinary cards are owned, so whatever is drawn is a repeat. The save still goes out,
  // with monthInfo present but empty.
  Open(kDraws, {}, Owning(kFirstOrdinary, kLastOrdinary));
  ASSERT_TRUE(DrawWith(1));
  ASSERT_TRUE(server.WaitFor(kSaveCard));
  EXPECT_THAT(server.Requests(kSaveCard).front().body, MatchesRegex(".*cardType=0&monthInfo=$"));
}

TEST_F(BlindBox, AFailedSaveRenewsTheTokenAndTriesOnceMore) {
  Open(kDraws);
  ASSERT_TRUE(RunUntilShown(box()._DrawCard));
  // Cleared after the page has loaded, so that the token count below holds the renewal alone and
  // no requests made while opening.
  server.ClearRecord();
  // Only the first save fails; the second attempt gets through.
  server.Inject({.path = kSaveCard, .times = 1});
  ASSERT_TRUE(DrawWith(1));
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox_obtaincard").empty(); }));
  const auto saves = server.Requests(kSaveCard);
  ASSERT_EQ(saves.size(), 2u);
  // The second attempt has to repeat the first one's monthInfo rather than make a new one.
  EXPECT_EQ(saves[0].Field("monthInfo"), saves[1].Field("monthInfo"));
  EXPECT_EQ(server.Count("/oauth/token"), 1u);
  // Two requests were sent, but the draw is counted once: 2 becomes 1.
  EXPECT_EQ(box().DrawCardTotal, 1);
  // The draw then ends as any other: the button for the draw that is left comes back.
  EXPECT_TRUE(RunUntil([&] { return Shows(draw().DrawButton->node()) && draw().isCardShowFinish; }));
}

TEST_F(BlindBox, ASaveThatFailsTwiceCountsNothing) {
  Open(kDraws);
  // No number of times is given, so the fault stays and the second attempt fails as well.
  server.Inject({.path = kSaveCard});
  ASSERT_TRUE(DrawWith(1));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据错误078"));
  EXPECT_EQ(server.Count(kSaveCard), 2u);
  EXPECT_THAT(server.Events("blindbox_obtaincard"), IsEmpty());
  // Still the 2 draws the child began with, as nothing was saved.
  EXPECT_EQ(Prefs().GetInt("u1DrawNumber"), 2);
}

// Builds the reply to the draw-count request with a single entry, inside the list of lists the
// reader expects. Counts("202409", 0) says that no draw is left for that month. The doubled braces
// are literal ones for fmt.
demo::Reply Counts(const char* month, int draws) {
  return demo::Reply::Data(
      fmt::format(R"({{"LotteryList":[[{{"version":"4","monthInfo":"{}","obtainNum":{},"maxNum":5,"reqNum":0}}]]}})",
                  month, draws));
}

TEST_F(BlindBox, ADrawCountThatCannotBeUsedEndsInTheDialog) {
  struct Case {
    const char* what;
    Fault fault;
    const char* quit;
  };
  const Case cases[] = {
      {"a failed request", {.path = "*/lotteryNumber"}, "网络数据错误079"},
      {"an empty reply", {.kind = Fault::Empty, .path = "*/lotteryNumber"}, "网络数据错误079"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Reopen();
    Open(kDraws);
    ASSERT_TRUE(RunUntilShown(box()._DrawCard));
    // Injected once the page is up, so the count fetched while loading succeeds and the fault
    // meets the one the tap asks for.
    server.Inject(each.fault);
    ASSERT_TRUE(Do(demo::Tap(draw().DrawButton->node())));
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(each.quit));
    EXPECT_FALSE(draw().isShowCard);
    // A fault left in place would also break the loading of the next case.
    server.ClearFaults();
  }
}

TEST_F(BlindBox, AHistoryEntryOfThreePartsIsToldAndTheDrawsAreStillCounted) {
  // A leftover count that the load has to overwrite; the checks below tell the new value from this
  // 9.
  Prefs().SetInt("u1DrawNumber", 9);
  // The first entry has four parts and the second only three. The short one raises the dialog, but
  // the draw count and the card groups must be filled all the same.
  Open(kDraws, {{"versionMonthBasicIdSynthIdList", "4_202408_11_7,4_202409_12"}});
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据错误083"));
  EXPECT_EQ(Prefs().GetInt("u1DrawNumber"), box().DrawCardTotal);
  EXPECT_NE(box().DrawCardTotal, 9);
  EXPECT_FALSE(box().BlindBoxVersionMonthPath.Version_Month.empty());
}

TEST_F(BlindBox, ADrawCountWithNoDrawsLeftEndsInTheDialog) {
  Open(kDraws);
  ASSERT_TRUE(RunUntilShown(box()._DrawCard));
  // Swapped in after loading, so the page opens with draws and learns only at the tap that there
  // are none.
  server.Override("*/lotteryNumber", Counts("202409", 0));
  ASSERT_TRUE(Do(demo::Tap(draw().DrawButton->node())));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("无抽卡次数"));
}

TEST_F(BlindBox, ADrawFromAMonthWithoutCardsSavesAndSpendsNothing) {
  Open(kDraws);
  ASSERT_TRUE(RunUntilShown(box()._DrawCard));
  // The reply names a month for which edition 4 has no cards, so the tap on a card finds nothing
  // to give.
  server.Override("*/lotteryNumber", Counts("202410", 1));
  ASSERT_TRUE(DrawWith(1));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("抱歉当前版本暂时没有卡牌"));
  // Time for a late save to show up, since its absence is what is checked.
  RunFor(2);
  EXPECT_THAT(server.Requests(kSaveCard), IsEmpty());
  // The 1 is the count given by the replaced reply, not spent by the failed draw.
  EXPECT_EQ(box().DrawCardTotal, 1);
}

// Cards that the service names no titles for cannot be shown by edition or label: the screen says so rather than
// asking the child to draw cards that are already drawn.
TEST_F(BlindBox, APublicReplyWithoutTitlesEndsInTheDialogAndNotInThePopup) {
  // Put in place before Open because this reply is fetched while the lesson loads.
  server.Inject({.kind = Fault::Spoiled,
                 .path = "*/queryPublicSource",
                 .spoil = {.way = demo::Spoil::EmptyList, .place = "/data/titleList"}});
  Open(kCollection);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  EXPECT_FALSE(Shows(box().ChangeBG));
}

TEST_F(BlindBox, ACardBookWithoutTitlesForTheCourseEditionEndsInTheDialog) {
  Open(kCollection, {{"courseVersion", "6"}});
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  // The popup may lie over the page on opening and would take the tap meant for the card book.
  if (Shows(box().ChangeBG)) ASSERT_TRUE(Do(demo::Tap(box().CloseButton2->node())));
  ASSERT_TRUE(Do(demo::Tap(cards().CardBook->node())));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  EXPECT_FALSE(Shows(box().ChangeBG));
}

TEST_F(BlindBox, TheGridPagesItsCardsAndBadgesTheirCounts) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  const CardGrid& grid = cards().grid;
  // The month has 13 cards to show: 8 on the first page and 5 on the second.
  EXPECT_EQ(CellsShown(grid), 8);
  // Counts are written out up to 99 and shown as "99+" above that. The first card has no badge at
  // all.
  EXPECT_EQ(grid.CardNumberTexts.at(1)->text, "57");
  EXPECT_EQ(grid.CardNumberTexts.at(2)->text, "99+");
  EXPECT_FALSE(Shows(grid.CardNumbers.at(0)));
  // Each cell clips its card to rounded corners once the picture is in.
  const Image& mask = *grid.CardMasks.at(0)->node().Get<Image>();
  EXPECT_EQ(mask.sprite().texture, Art("Common/Images/blank").texture);
  // A sprite wider than 4 is taken as the sign that the real picture has replaced the placeholder.
  ASSERT_TRUE(RunUntil([&] { return grid.CardImages.at(0)->sprite().size().x > 4; }));
  EXPECT_EQ(mask.sprite().texture, Art("Common/Images/round_white").texture);
  EXPECT_EQ(mask.mode, ImageMode::Sliced);
  ASSERT_TRUE(Do(demo::Tap(cards().Down->node())));
  EXPECT_EQ(CellsShown(grid), 5);
  // A row holds four cells, so the fifth card needs the second row, which is the parent of the
  // last cell.
  EXPECT_TRUE(Shows(Handle<Node>(*grid.CardMasks.back()->node().parent())));
  EXPECT_FALSE(Shows(cards().Down->node()));
  EXPECT_TRUE(Shows(cards().Up->node()));

  // The month before has four ordinary cards, a full-attendance card and an all-correct card that is not owned.
  ASSERT_TRUE(Do(demo::Tap(cards().Left->node())));
  // Six cards, but five cells: the all-correct card that is not owned gets no cell.
  EXPECT_EQ(CellsShown(grid), 5);
}

// A month of four cards or fewer fills one row, which stands in the middle of the grid as two rows do, not at its top.
TEST_F(BlindBox, OneRowOfCardsStandsWhereTwoRowsHaveTheirMiddle) {
  const auto middle = [](const CardGrid& grid, bool firstRowOnly) {
    // The limits start out inverted, so the first active cell sets both. Y grows upwards, hence
    // the largest value is the top.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& cell : grid.CardMasks) {
      if (!cell->node().activeInTree()) continue;
      const Rect bounds = cell->node().worldBounds();
      top = std::max(top, bounds.max().y);
      bottom = std::min(bottom, bounds.min.y);
    }
    // With one row in use the second row's node itself has to be off, not only its cells.
    EXPECT_EQ(grid.CardMasks.back()->node().parent()->activeInTree(), !firstRowOnly);
    return (top + bottom) / 2;
  };
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  RunFor(0.5);
  const float twoRows = middle(cards().grid, false);
  Reopen();
  Open(kCollection, {{"courseVersion", "5"}, {"courseMonth", "202410"}});
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  RunFor(0.5);
  // Guards the comparison: with more than four cards there would be two rows again and the test
  // would prove nothing.
  ASSERT_LE(CellsShown(cards().grid), 4);
  EXPECT_NEAR(middle(cards().grid, true), twoRows, 2);
}

TEST_F(BlindBox, OnlyAMissingGroupAsksHowToGetACard) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  RunFor(1);
  // The groups are handed straight to the loader, so that the case does not depend on the server's
  // cards.
  blindbox::InsertionMap<blindbox::CardInformation> groups;
  // A month whose only card is an all-correct card nobody owns yet shows nothing at all.
  groups["4_202409"] = {
      blindbox::CardRecord{.id = 99, .Version = "4", .Month = "202409", .cardType = blindbox::kAllRightCard}};
  struct Case {
    const char* key;
    bool asks;
  };
  for (const Case each : {Case{"4_202409", false}, Case{"4_209901", true}}) {
    SCOPED_TRACE(each.key);
    // Hidden by hand, so that a popup left by the opening or by the previous case is not taken for
    // a new one.
    box().ChangeBG->SetActive(false);
    blindbox::InsertionMap<int> pages;
    // A key that is present but yields no cell leaves the page empty and silent; a key that is
    // absent brings up the popup.
    box().CatdsLoadImage(pages, cards().Up, cards().Down, cards().grid, groups, each.key, -1, -1, {}, {});
    EXPECT_EQ(CellsShown(cards().grid), 0);
    EXPECT_EQ(Shows(box().ChangeBG), each.asks);
  }
}

TEST_F(BlindBox, AnOpenedCardSpeaksAndIsCountedOncePerDay) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  const Handle<Node> cell(cards().grid.CardMasks.at(0)->node());
  // The card is opened twice on the same day, and the event must be sent for the first time only.
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(Do(demo::Tap(cell)));
    ASSERT_TRUE(RunUntilShown(box().CardSpecificsBG));
    RunFor(0.2);
    EXPECT_EQ(box().SpeakerAnim->Current(0).name(), "click_action_animation");
    if (time == 0) {
      const std::string narration = box().BlindBoxVersionMonthPath.Version_Month.Find("4_202409")->at(0).cardVideoPath;
      ASSERT_TRUE(RunUntil([&] { return box().IsAudioDone(narration); }));
      // The speaker's animation stops with the narration, which leaves the track empty.
      EXPECT_FALSE(box().SpeakerAnim->Current(0));
      // The hand shows no earlier than 3.5 seconds after the narration ends, and then points at
      // the close button.
      RunFor(3.5);
      EXPECT_FALSE(Shows(box().GuideHand));
      ASSERT_TRUE(RunUntilShown(box().GuideHand));
      EXPECT_EQ(box().GuideHand->parent(), &box().CloseButton1->node());
    }
    ASSERT_TRUE(Do(demo::Tap(box().CloseButton1->node())));
  }
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox_specifics").empty(); }));
  // Leaves time for a second event to arrive, so that the single entry below means something.
  RunFor(1);
  EXPECT_THAT(EventValues("blindbox_specifics", "id"), ElementsAre("7"));
  EXPECT_EQ(Prefs().GetString("u1BlindBoxSpecifics7"), kToday);
  EXPECT_FALSE(Shows(cards().grid.CardNews.at(0)));
}

TEST_F(BlindBox, ThePopupTellsHowToGetACard) {
  struct Case {
    const char* what;
    const char* lesson;
    bool playedToday;
    const char *text, *caption, *voice;
  };
  const Case cases[] = {
      {"no draw", kCollection, false, "快去大挑战参赛获得卡片吧!", "去大挑战", "voice_4"},
      {"played today", kCollection, true, "还要再玩一次大挑战吗?", "去大挑战", "voice_3"},
      {"a draw", kDraws, false, "您有一张挑战卡待抽取!", "抽卡 >", "voice_8"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Reopen();
    Open(each.lesson);
    if (each.playedToday) Prefs().SetString("u1BlindBoxDrawCardFinish", kToday);
    // A lesson with a draw left opens on the draw page, so the way to the collection goes through
    // the return button.
    if (each.lesson == std::string(kDraws)) {
      ASSERT_TRUE(RunUntilShown(box()._DrawCard));
      ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
    }
    ASSERT_TRUE(RunUntilShown(box()._MyCard));
    // The back of a card that is not owned is set some time after the page shows; the tap goes to
    // its parent.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(cards().FirstFrontAndBackCard.Back); }));
    ASSERT_TRUE(Do(demo::Tap(Handle<Node>(*cards().FirstFrontAndBackCard.Back->parent()))));
    ASSERT_TRUE(RunUntilShown(box().ChangeBG));
    EXPECT_EQ(box().ChangeText->text, each.text);
    EXPECT_EQ(box().ChangeButtonText->text, each.caption);
    EXPECT_TRUE(RunUntil([&] { return IsPlaying(each.voice); }, 2));
  }
  // The last case, with a draw waiting, is still open here: its button leads to the draw page
  // instead of the challenge.
  ASSERT_TRUE(Do(demo::Tap(box().ChangeButton->node())));
  EXPECT_TRUE(Shows(box()._DrawCard));
  EXPECT_FALSE(Shows(box().ChangeBG));
}

TEST_F(BlindBox, TheChallengeOfAHistoryMonthIsOpenedWithItsCourse) {
  struct Case {
    const char *version, *month, *week, *basicId;
  };
  // The first two months are in the history below, whose third part gives the course:
  // 4_202501_31_41 leads to basicId 31. The third month is not in it, so basicId 11 and week 7 of
  // the opening message stay.
  const Case cases[] = {{"4", "202501", "0", "31"}, {"4", "202502", "1", "32"}, {"4", "202612", "7", "11"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.month);
    Reopen();
    Open(kCollection, {{"versionMonthBasicIdSynthIdList", "4_202408_11_7,4_202501_31_41,4_202502_32_42"},
                       {"week", "7"},
                       {"basicId", "11"},
                       {"courseMonth", "202408"}});
    ASSERT_TRUE(RunUntilShown(box()._MyCard));
    box().ChangeScenes(each.version, each.month);
    EXPECT_EQ(main().basicId, each.basicId);
    EXPECT_EQ(main().week, each.week);
    EXPECT_EQ(main().isSpecialTheme, "4");
    EXPECT_EQ(main().InSpecialThemeType, "19");
    RunFor(0.1);
    EXPECT_EQ(scene(), "LoadScene");
  }
  // Jumping to another month's challenge changes the course but leaves the lesson's own month
  // alone.
  EXPECT_EQ(main().courseMonth, "202408");
}

TEST_F(BlindBox, LeavingGoesBackAPageToTheHostOrToTheChallenge) {
  Open(kCollection, {{"isAppOrGame", "0"}});
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(Do(demo::Tap(cards().CardBook->node())));
  ASSERT_TRUE(RunUntilShown(box()._MyCardBook));
  // The first return only closes the card book; the second, from the collection, hands back to the
  // host.
  ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
  EXPECT_TRUE(Shows(box()._MyCard));
  ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
  ASSERT_TRUE(RunUntilHandBack());
  EXPECT_FALSE(Sent(UIEventCode::StopCalculateGameTime).empty());
  EXPECT_THAT(handBacks.back(), HasSubstr(R"("info":"finish")"));

  for (const int jumpPath : {1, 0}) {
    SCOPED_TRACE(jumpPath);
    Reopen();
    Open(kCollection, {{"newedition", "1"}});
    // Set on the running lesson and before the tap, as leaving is what reads it. With 1 the theme
    // becomes "4", the challenge; with 0 it stays "3".
    main().JumpPath = jumpPath;
    ASSERT_TRUE(RunUntilShown(box()._MyCard));
    ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
    RunFor(0.5);
    EXPECT_EQ(main().isSpecialTheme, jumpPath == 1 ? "4" : "3");
  }
}

TEST_F(BlindBox, LeavingTheDrawPageBeforeTheCardsSendsNoUnfinishedDraw) {
  Open(kDraws);
  ASSERT_TRUE(RunUntilShown(box()._DrawCard));
  ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  // The event would come after leaving, so a second is allowed for it before its absence counts.
  RunFor(1);
  EXPECT_THAT(EventValues("blindbox_drawcardfinish", "isfinished"), IsEmpty());
}

TEST_F(BlindBox, TheGuideOfAFirstVisitShowsEachStepOnce) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(RunUntilShown(box().GuideHand));
  EXPECT_EQ(box().GuideHand->parent(), cards().FirstFrontAndBackCard.Front.get());
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_9"); }, 2));
  // The steps follow one another without a tap: front card, card book, then edition list. Each
  // leaves its own mark in the preferences.
  ASSERT_TRUE(RunUntil([&] { return box().GuideHand->parent() == &cards().CardBook->node(); }));
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_11"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return box().GuideHand->parent() == &cards().EditionDropdown->node(); }));
  for (const char* key : {"u1MycardFrontGuide", "u1MycardCardbookGuide", "u1MycardVersionswitchGuide"}) {
    EXPECT_EQ(Prefs().GetInt(key), 1) << key;
  }
  EXPECT_FALSE(Prefs().Has("u1MycardBackGuide"));

  // The back-card step stands in for a front-card step that is not shown, so the next visit has it.
  Reopen();
  // The marks of the first visit remain, so only the back-card step is left to show.
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box().GuideHand));
  EXPECT_EQ(box().GuideHand->parent(), cards().FirstFrontAndBackCard.Back.get());
  EXPECT_EQ(Prefs().GetInt("u1MycardBackGuide"), 1);

  Reopen();
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  // By the third visit every step is marked, and the hand must stay away for the whole 5 seconds.
  RunFor(5);
  EXPECT_FALSE(Shows(box().GuideHand));
}

TEST_F(BlindBox, AMonthOfCardsNotOwnedGetsTheBackCardStepAndATapEndsIt) {
  // Both draws are spent, so the lesson opens on the collection, and with no card owned there is
  // no front for the guide to point at.
  Open(kDraws, {}, R"({"spent":{"4_202409":2}})");
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(RunUntilShown(box().GuideHand));
  EXPECT_EQ(box().GuideHand->parent(), cards().FirstFrontAndBackCard.Back.get());
  EXPECT_TRUE(RunUntil([&] { return IsPlaying("voice_10"); }, 2));
  ASSERT_TRUE(Do(demo::Tap(cards().Left->node())));
  EXPECT_FALSE(cards().isShowGuide);
  RunFor(1.5);
  EXPECT_FALSE(Shows(box().GuideHand));
  // The steps that the tap cut off must not be marked as seen.
  EXPECT_FALSE(Prefs().Has("u1MycardCardbookGuide"));
}

TEST_F(BlindBox, AnotherEditionOpensOnItsEarliestMonthWithTheLeftArrowGreyed) {
  // Opened on the newer edition, so that the older one with two months is the one switched to.
  Open(kCollection, {{"courseVersion", "5"}, {"courseMonth", "202410"}});
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(RunUntil([&] { return cards().EditionDropdown->interactable; }));
  // Editions are listed newest first, so position 1 in the list is edition 4.
  ASSERT_EQ(box().VersionsInt, (std::vector<int>{5, 4}));
  Dropdown& editions = *cards().EditionDropdown;
  ASSERT_TRUE(Do(demo::Tap(editions.node())));
  // The opened list is a child of the dropdown, with its entries named after their option texts.
  Node* entry = editions.node().Find(fmt::format("{}/Viewport/Content/{}", Dropdown::kListName, editions.options()[1]));
  ASSERT_TRUE(entry);
  ASSERT_TRUE(Do(demo::Tap(Handle<Node>(*entry))));
  EXPECT_EQ(cards().NowVersion, 1);
  // Months run from the oldest to the newest, so position 0 is the earliest and nothing lies to
  // its left.
  EXPECT_THAT(cards().Months, ElementsAre(202408, 202409));
  EXPECT_EQ(cards().NowMonth, 0);
  ASSERT_TRUE(RunUntil([&] { return box().MainCamera->background == Color::Hex(0x000000); }));
  EXPECT_FALSE(cards().Left->node().Get<Button>()->interactable);
  EXPECT_TRUE(cards().Right->node().Get<Button>()->interactable);
  // A tap on the greyed arrow changes nothing.
  (void)Do(demo::Tap(cards().Left->node()));
  RunFrames(2);
  EXPECT_EQ(cards().NowMonth, 0);
}

// The month arrow at the left is drawn in another colour than the return button above it, so that the child tells
// leaving from going back a month.
TEST_F(BlindBox, TheMonthArrowsDoNotLookLikeTheReturnButton) {
  // Counts the pixels close to the colour ff9f43: red from 246 up, green from 136 to 182, blue
  // from 44 to 90. It reads the screen rather than the texture, so any tint on the button counts
  // too.
  const auto orange = [](const Image& button) {
    const Bitmap shown = Get<Renderer>().CaptureScreen(button.node().worldBounds());
    int count = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint8_t* p = shown.At(x, y);
        count += std::abs(p[0] - 0xff) < 10 && std::abs(p[1] - 0x9f) < 24 && std::abs(p[2] - 0x43) < 24;
      }
    }
    return count;
  };
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(RunUntil([&] { return cards().EditionDropdown->interactable && cards().Left->sprite(); }));
  // A greyed arrow would pass the colour check for the wrong reason, so the arrow has to be
  // usable.
  ASSERT_TRUE(cards().Left->node().Get<Button>()->interactable);
  RunFrames(2);
  EXPECT_GE(orange(*box().ReturnButton->node().Get<Image>()), 2000);
  EXPECT_EQ(orange(*cards().Left), 0);
  EXPECT_EQ(orange(*cards().Right), 0);
}

TEST_F(BlindBox, TheCardBookHasATabPerLabelAndTheNewestCardFirst) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  // The book is opened three times in all, twice here and once below, so that the single event at
  // the end shows the once-a-day rule.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(Do(demo::Tap(cards().CardBook->node())));
    ASSERT_TRUE(RunUntilShown(box()._MyCardBook));
    ASSERT_TRUE(Do(demo::Tap(box().ReturnButton->node())));
  }
  ASSERT_TRUE(Do(demo::Tap(cards().CardBook->node())));
  const MyCardBook& book = *MyCardBook::Instance();
  EXPECT_THAT(book.Labels, ElementsAre("全部", "动物", "植物"));
  for (const auto& [label, tab] : book.LabelButton) EXPECT_TRUE(Shows(tab->node())) << label;
  // The groups are keyed by the label followed by an underscore.
  const blindbox::CardInformation& all = *book.CardDataLabel.Find("全部_");
  EXPECT_TRUE(std::ranges::is_sorted(all, std::ranges::greater(), &blindbox::CardRecord::monthInfo));
  // A tab takes the highlight and shows the cards that carry its label, the newest first.
  const Handle<Image> plants = book.LabelButton.at("植物");
  EXPECT_EQ(book.LabelButton.at("全部")->color, Color::Hex(0xffdd66));
  EXPECT_EQ(plants->color, kWhite);
  ASSERT_TRUE(Do(demo::Tap(plants->node())));
  EXPECT_EQ(plants->color, Color::Hex(0xffdd66));
  EXPECT_EQ(book.LabelButton.at("全部")->color, kWhite);
  const blindbox::CardInformation& carried = *book.CardDataLabel.Find("植物_");
  ASSERT_FALSE(carried.empty());
  // A label with more cards than the grid has cells fills one page only.
  EXPECT_EQ(CellsShown(book.grid), std::min<int>(std::ssize(carried), std::ssize(book.grid.CardMasks)));
  EXPECT_TRUE(RunUntil([&] { return ShowsFront(*book.grid.CardImages.at(0), carried.front().id); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox_mycardbook").empty(); }));
  RunFor(1);
  EXPECT_EQ(server.Events("blindbox_mycardbook").size(), 1u);
}

// The bar behind the tabs ends as close to its outer tabs as it runs above and below them, so that one tab does
// not stand alone in the middle of a long empty bar.
TEST_F(BlindBox, TheCardBooksTabBarHugsTheTabsItShows) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  ASSERT_TRUE(Do(demo::Tap(cards().CardBook->node())));
  ASSERT_TRUE(RunUntilShown(box()._MyCardBook));
  RunFrames(2);
  const Rect bar = box().CardLabel->node().worldBounds();
  float left = 1e9f, right = -1e9f, below = 1e9f;
  for (const auto& [label, tab] : MyCardBook::Instance()->LabelButton) {
    // Tabs that are switched off have bounds too and would stretch the measured span.
    if (!Shows(tab->node())) continue;
    const Rect bounds = tab->node().worldBounds();
    left = std::min(left, bounds.min.x);
    right = std::max(right, bounds.max().x);
    below = std::min(below, bounds.min.y);
  }
  // If no tab were shown, left would still be 1e9 and right -1e9, so this fails before the margins
  // are compared.
  ASSERT_LT(left, right);
  // The gap below the tabs is the measure for the gaps at both ends.
  const float margin = below - bar.min.y;
  EXPECT_NEAR(left - bar.min.x, margin, 2);
  EXPECT_NEAR(bar.max().x - right, margin, 2);
}

// Nothing on the screens calls these yet.
TEST_F(BlindBox, TheGrowthRecordTheDelayAndTheSpareKeysWork) {
  Open(kCollection);
  ASSERT_TRUE(RunUntilShown(box()._MyCard));
  box().StartOnScreen(box().UploadGrowth("4", "202409", "12"));
  ASSERT_TRUE(server.WaitFor("*/saveChestRecord"));
  EXPECT_EQ(server.Last("*/saveChestRecord").body, R"({"version":4,"basicId":12,"monthInfo":"202409"})");
  // Text that is not a number makes its field drop out of the body, while an empty month is sent
  // as it is.
  box().StartOnScreen(box().UploadGrowth("x", "", "y"));
  ASSERT_TRUE(server.WaitFor("*/saveChestRecord", 2));
  EXPECT_EQ(server.Last("*/saveChestRecord").body, R"({"monthInfo":""})");

  int ran = 0;
  // A delayed call runs only if the number it was given is still the current one. The second call
  // carries another number, so ran ends at 1 and not at 11.
  box().StartOnScreen(box().Delayed(1, [&] { ++ran; }, box().CatdsLoadImageNumber));
  box().StartOnScreen(box().Delayed(1, [&] { ran += 10; }, box().CatdsLoadImageNumber + 1));
  RunFor(0.9);
  EXPECT_EQ(ran, 0);
  RunFor(0.2);
  EXPECT_EQ(ran, 1);

  const BBLocal& local = *BBLocal::Instance();
  // The child's id and the edition are joined with nothing between them: "u1" and "3" make "u13".
  EXPECT_EQ(local.upload_growth("3", "202409", "77"), "u13_202409_77");
  EXPECT_EQ(local.OnlyData(), "u1");
  EXPECT_EQ(local.blindbox_specifics(42), "u1BlindBoxSpecifics42");
  EXPECT_EQ(local.blindbox_specifics(), "u1BlindBoxSpecifics");
  // A once-a-day mark follows the server's day: another day lets its event through once; an empty day none.
  main().BlindBoxPublicData.data.nowTime = "2024-09-02";
  // OnceADay also writes the mark when it says yes, so asking twice gives true and then false.
  EXPECT_TRUE(local.OnceADay(local.blindbox_drawcard()));
  EXPECT_FALSE(local.OnceADay(local.blindbox_drawcard()));
  main().BlindBoxPublicData.data.nowTime = "";
  EXPECT_FALSE(local.OnceADay(local.blindbox_drawcardnotfinish()));
  // The server's day is still empty here, and both events are expected to go out regardless.
  UpLoadBILog::BlindBoxDrawCard();
  UpLoadBILog::BlindBoxDrawCardNotFinish();
  EXPECT_TRUE(RunUntil([&] {
    return !server.Events("blindbox_drawcard").empty() && !server.Events("blindbox_drawcardnotfinish").empty();
  }));
}

// As the race leaves things after a good challenge, with a draw left.
TEST_F(BlindBox, TheEndScenesDailyJumpOpensTheBlindBoxBehindTheTreasureBox) {
  // Set up without running the lesson, so that the end scene can be opened directly on the state
  // filled in below.
  StartIdle({{"isSpecialTheme", "4"}, {"gameType", "3"}, {"webID", "u1"}}, kDraws);
  Prefs().SetInt("u1DrawNumber", 2);
  main().quesContents->isShowAnimation = "0";
  main().starNums = 2;
  main().quesContents->guessStart = 2;
  main().bigchallengemaxCardNum = 1;
  // Has to come before the end scene opens, because that scene jumps to the loading scene by name.
  RegisterLoadingScene();
  OpenScene("EndScene");
  ASSERT_TRUE(RunUntilScene("LoadScene"));
  // The jump turns the theme from "4" to "3", which is what makes the loading scene lead to the
  // blind box, and it must not spend a draw.
  EXPECT_EQ(main().isSpecialTheme, "3");
  EXPECT_EQ(Prefs().GetInt("u1DrawNumber"), 2) << main().webID;
  // The view is looked up first because it may not exist yet, and its child is added only later.
  ASSERT_TRUE(RunUntil([&] { return FindNode("LoadView") && FindNode("LoadView")->Find("action_SkeletonData"); }, 20));
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  ASSERT_TRUE(RunUntil([&] { return !server.Events("blindbox").empty(); }));
  EXPECT_EQ(server.Events("blindbox").front()["inspecialthemetype"], "18");
}

}  // namespace
}  // namespace tumbo
