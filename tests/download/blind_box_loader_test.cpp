/*
 * Runs the blind box loader from its start message to the opened scene or the error dialog. The
 * test server offers a catalogue of cards and shared resources; Run sends the message, adds the
 * target scene and then the loader. The loader posts three requests, fetches the files that the
 * replies name, unpacks the package and writes the list of its files to the preferences under the
 * scene's name. A later load uses that list for its clean-up. The tests look at request bodies,
 * fetched files, dialog texts and the scene.
 */
#include "download/blind_box/blind_box_loader.h"

#include "engine/base/strings.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;

constexpr char kLoader[] = "NetWorkLoadDWK";
// The entries are separated by commas, and the empty one in the middle is skipped. The first three
// parts of an entry are the version, month and basicId of the lottery request, so "4_202408_11_7"
// gives 4, 202408 and 11; the fourth part is not sent.
constexpr char kHistory[] = "4_202408_11_7,,4_202409_12_8";

class BlindBoxLoader : public LoaderTest {
 protected:
  // The three file records are put in as JSON text inside the JSON, so a reader has to parse the
  // field a second time. The id goes into the file names, which keeps the files of two cards
  // apart.
  Json Card(int id, const std::string& version, const std::string& month) {
    const std::string stem = fmt::format("card{}_", id);
    return Members{{"id", id},
                   {"version", version},
                   {"cardType", "普通卡"},
                   {"cardMonth", month},
                   {"fieldText", "动物"},
                   {"monthInfo", ""},
                   {"cardNum", 0},
                   {"cardVideo", File(stem + "voice.mp3").Dump()},
                   {"cardPic", File(stem + "picture.png").Dump()},
                   {"cardFront", File(stem + "front.png").Dump()}};
  }
  static Json Resource(const Json& file, Members more = {}) {
    return Json(std::move(more)).Set("resource", file.Dump());
  }

  // The catalogue of the lesson, as the server keeps it.
  void Offer(Items cards, Members shared) {
    const Members blindbox{{"draws", Members{{"4_202409", 1}}}, {"cards", cards}, {"public", shared}};
    server.AddLesson("loading", Json(Members{{"blindbox", blindbox}}).Dump());
  }
  // Two entries are there to be left out: card 2 has version 3 and the second title has version 5,
  // while the message asks for version 4. What remains is nine files, three of card 1 and six
  // shared ones.
  void OfferUsual() {
    Offer({Card(1, "4", "202409"), Card(2, "3", "202409")},
          {{"titleList",
            Items{Members{{"resource", "动物"}, {"backVersion", "4"}, {"titlePic", File("title4.png").Dump()}},
                  Members{{"resource", "植物"}, {"backVersion", "5"}, {"titlePic", File("title5.png").Dump()}}}},
           {"backGroundList", Items{Resource(File("month.png"), {{"backVersion", "4"}, {"backMonth", "202409"}})}},
           {"backPicList", Items{Resource(File("back.png"), {{"cardType", "普通卡"}})}},
           {"animationList", Items{Resource(Package("box"), {{"cartoonName", "box"}})}},
           {"picList", Items{Resource(File("popup.png"), {{"picName", "跳转弹窗"}})}},
           {"apList", Items{Resource(File("chime.mp3"), {{"audioName", "抽卡宝箱音频"}})}}});
  }

  // The changes are appended behind the defaults, so a key given again is in the message twice and
  // the tests count on the later value. The loader is added last, when the message and the scene
  // it will open are in place.
  void Run(const demo::Fields& changes = {}) {
    demo::Fields message{{"isSpecialTheme", "3"}, {"courseVersion", "4"}, {"versionMonthBasicIdSynthIdList", kHistory}};
    message.insert(message.end(), changes.begin(), changes.end());
    Begin(message);
    AddScene(NetWorkLoadDWK::kScene);
    Add(kLoader);
  }

  std::vector<std::string> Quits() const { return Texts(UIEventCode::NetErrorQuit); }
};

TEST_F(BlindBoxLoader, AFirstLoadFetchesTheChildsCardsAndOpensTheBlindBox) {
  OfferUsual();
  Run();
  std::vector<std::string> shown;
  // The condition is also used to watch the bar while frames run. The scene is tested first, so
  // the bar is no longer looked up once the blind box has opened.
  ASSERT_TRUE(RunUntil([&] {
    if (scene() == NetWorkLoadDWK::kScene) return true;
    const std::string& text = bar().node().Find("Text")->Get<Text>()->text;
    if (bar().node().active() && !text.empty()) shown.push_back(text);
    return false;
  }));

  EXPECT_EQ(server.Last("*/lotteryNumber").body,
            R"({"gameVersionDTOList":[{"version":"4","month":"202408","basicId":"11"},)"
            R"({"version":"4","month":"202409","basicId":"12"}]})");
  EXPECT_EQ(server.Last("*/queryAll").body, "{}");
  EXPECT_EQ(server.Last("*/queryPublicSource").body, "{}");
  // Nothing of card 2 or of the title with version 5 is fetched.
  EXPECT_THAT(Fetched(), UnorderedElementsAre("card1_voice.mp3", "card1_picture.png", "card1_front.png", "title4.png",
                                              "month.png", "back.png", "box.zip", "popup.png", "chime.mp3"));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "0%");
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("999"));

  const ResData& shared = main().BlindBoxPublicData.data;
  // The package is reported by the folder it was unpacked into, while the plain files below are
  // reported by their place in the cache.
  EXPECT_EQ(shared.animationList.at(0).resourceZipObject.localPath, Tools::ABPackOutPutPath("AssetBundle/ZIP1"));
  EXPECT_TRUE(Exists("AssetBundle/ZIP1/box.ab"));
  const auto& card = main().BlindBoxCardData.data.cardGameList.at(0);
  EXPECT_EQ(card.cardFrontObject.localPath, Tools::path("BlindBox/card1_front.png"));
  EXPECT_TRUE(fs::exists(std::string(card.cardFrontObject.localPath)));
  // The card that was not needed stays in the list, but without a local path.
  EXPECT_TRUE(main().BlindBoxCardData.data.cardGameList.at(1).cardFrontObject.localPath.empty());
}

TEST_F(BlindBoxLoader, ALaterLoadFetchesNothingAndDeletesWhatIsNoLongerNamed) {
  OfferUsual();
  Run();
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  const std::string stale = Tools::path("BlindBox/old.png");
  ASSERT_TRUE(WriteFile(stale, "old"));
  // The list is one string with commas between the paths. Adding a path to it makes the next load
  // believe that it once fetched this file.
  Prefs().SetString(NetWorkLoadDWK::kScene, Prefs().GetString(NetWorkLoadDWK::kScene) + "," + stale);

  Run();
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  // The second Begin starts the record of fetched files afresh, so this speaks of the second load
  // alone.
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_FALSE(fs::exists(stale));
  const std::vector<std::string> listed = Split(Prefs().GetString(NetWorkLoadDWK::kScene), ',');
  // The list is written anew with the nine files in use, and the stale path has gone from it.
  EXPECT_EQ(listed.size(), 9u);
  EXPECT_THAT(listed, testing::Contains(Tools::path("BlindBox/card1_front.png")));
}

// Both entries name the same file outside the cache folder, once directly and once by climbing out
// of BlindBox with "..". Neither spelling may get it deleted.
TEST_F(BlindBoxLoader, TheCleanUpDeletesNothingOutsideItsFolder) {
  OfferUsual();
  const std::string outside = (data / "keep.png").string();
  ASSERT_TRUE(WriteFile(outside, "mine"));
  Run();
  // Set after the loader was added but before frames run, so the clean-up at the end of this load
  // already reads it.
  Prefs().SetString(NetWorkLoadDWK::kScene, outside + "," + Tools::path("BlindBox/../../keep.png"));
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(BlindBoxLoader, BadHistoriesAndRepliesEndInTheDialog) {
  struct Case {
    const char* what;
    demo::Fields message;
    std::optional<Fault> fault;
    const char* quit;
  };
  // The histories fail on their own, without any server fault: none at all, a month left empty
  // between two underscores, and too few parts. The last three rows use a good history and spoil
  // one reply.
  const Case cases[] = {
      {"no history", {{"versionMonthBasicIdSynthIdList", ""}}, {}, "网络数据异常083"},
      {"an empty part", {{"versionMonthBasicIdSynthIdList", "4__12_8"}}, {}, "网络数据错误083"},
      {"two parts", {{"versionMonthBasicIdSynthIdList", "4_202409"}}, {}, "网络数据错误083"},
      {"a failed post", {}, Fault{.path = "*/queryAll"}, "网络异常(500)"},
      {"an empty reply", {}, Fault{.kind = Fault::Empty, .path = "*/queryAll"}, "网络数据错误072"},
      {"no JSON", {}, Fault{.kind = Fault::Garbage, .path = "*/queryPublicSource"}, "网络数据错误072"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    OfferUsual();
    if (each.fault) server.Inject(*each.fault);
    Run(each.message);
    EXPECT_EQ(FatalDialog(), each.quit);
    EXPECT_THAT(Quits(), ElementsAre(each.quit));
    EXPECT_NE(scene(), NetWorkLoadDWK::kScene);
    // The faults have no limit on their uses and would otherwise hit the next row too.
    server.ClearFaults();
  }
}

// The three posts run independently. One failure raises the dialog, but the other two replies are
// still read and their files fetched; only the opening of the scene is given up.
TEST_F(BlindBoxLoader, AFailedPostLeavesTheOtherRepliesAndTheirFilesComingButOpensNoCards) {
  OfferUsual();
  server.Inject({.path = "*/lotteryNumber"});
  Run();
  EXPECT_EQ(FatalDialog(), "网络异常(500)");
  ASSERT_TRUE(RunUntil([&] { return Fetched().size() >= 8; }));
  EXPECT_THAT(Fetched(), testing::IsSupersetOf({"card1_voice.mp3", "card1_front.png", "title4.png", "chime.mp3"}));
  EXPECT_EQ(main().BlindBoxCardData.data.cardGameList.size(), 2u);
  EXPECT_EQ(main().BlindBoxPublicData.data.apList.size(), 1u);
  // The extra time shows that nothing follows once the files have come: no second dialog and no
  // late change of scene.
  RunFor(2);
  EXPECT_THAT(Quits(), ElementsAre("网络异常(500)"));
  EXPECT_NE(scene(), NetWorkLoadDWK::kScene);
}

// An answer without cards or resources gets the same text as a broken one. With the name
// "../x.png" the file would land beside the BlindBox folder, so the load stops before it fetches
// anything.
TEST_F(BlindBoxLoader, AnEmptyCatalogueOrANameThatLeadsOutIsRefused) {
  Offer({}, {});
  Run();
  EXPECT_EQ(FatalDialog(), "网络数据错误072");

  Json card = Card(1, "4", "202409");
  card.Set("cardFront", Json(Members{{"name", "../x.png"}, {"url", server.AddFile("x.png", "x")}, {"size", 1}}).Dump());
  Offer({card}, {});
  Run();
  EXPECT_EQ(FatalDialog(), "网络数据错误072");
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_FALSE(Exists("Download/x.png"));
}

TEST_F(BlindBoxLoader, AFileFetchedTwiceWithTheWrongSizeEndsTheLoad) {
  OfferUsual();
  // Without a limit the fault spoils both attempts. A file is tried twice, and then one dialog
  // ends the load.
  server.Inject({Fault::WrongSize, "*/files/month.png"});
  Run();
  EXPECT_EQ(FatalDialog(), "网络异常074");
  EXPECT_EQ(server.Count("*/files/month.png"), 2u);
  EXPECT_THAT(Quits(), ElementsAre("网络异常074"));
  // The bar counts only the files that came whole, and cuts its percentage.
  ASSERT_TRUE(bar().node().active());
  EXPECT_LT(bar().value(), 1);
  EXPECT_EQ(bar().node().Find("Text")->Get<Text>()->text, download::ProgressText(bar().value(), {}, true));
  RunFor(1);
  EXPECT_NE(scene(), NetWorkLoadDWK::kScene);
}

// A request that fails and a file that comes damaged have different texts, 073 and 074.
TEST_F(BlindBoxLoader, FailedRequestsAndBrokenPackagesHaveTheirOwnVerdicts) {
  OfferUsual();
  server.Inject({.path = "*/files/popup.png", .status = 404});
  Run();
  EXPECT_EQ(FatalDialog(), "网络异常073");
  EXPECT_THAT(Quits(), ElementsAre("网络异常073"));

  server.ClearFaults();
  // The first load may already have stored this package, and a whole file in the cache would not
  // be fetched again.
  fs::remove(Tools::path("BlindBox/box.zip"));
  // The fault works only once, so a second attempt in the same load would have succeeded. The
  // dialog below shows that a package which does not unpack gets no second attempt; it is deleted
  // instead.
  server.Inject({.kind = Fault::Garbage, .path = "*/files/box.zip", .times = 1});
  Run();
  EXPECT_EQ(FatalDialog(), "网络异常074");
  EXPECT_FALSE(fs::exists(Tools::path("BlindBox/box.zip")));
  Run();
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  // Everything else was kept from the loads before, so the deleted package is the only file still
  // to fetch.
  EXPECT_THAT(Fetched(), ElementsAre("box.zip"));
}

// The same fault as in the test for two bad attempts, but limited to one use: the repeat brings
// the right size and the player sees no error.
TEST_F(BlindBoxLoader, AFileThatArrivesOnItsSecondAttemptCompletesTheLoad) {
  OfferUsual();
  server.Inject({.kind = Fault::WrongSize, .path = "*/files/month.png", .times = 1});
  Run();
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  EXPECT_EQ(server.Count("*/files/month.png"), 2u);
  EXPECT_THAT(Quits(), IsEmpty());
}

// Card 2 is given the front picture record of card 1. The file is fetched once, and both cards
// must end up with its path.
TEST_F(BlindBoxLoader, TwoRecordsOfOneNameShareOneFile) {
  Json twin = Card(2, "4", "202409");
  twin.Set("cardFront", Card(1, "4", "202409")["cardFront"]);
  Offer({Card(1, "4", "202409"), twin}, {});
  Run();
  ASSERT_TRUE(RunUntilScene(NetWorkLoadDWK::kScene));
  EXPECT_EQ(server.Count("*/files/card1_front.png"), 1u);
  const auto& cards = main().BlindBoxCardData.data.cardGameList;
  EXPECT_EQ(cards.at(1).cardFrontObject.localPath, cards.at(0).cardFrontObject.localPath);
}

// Theme "4" makes the loader work in the background. Its errors must stay silent, because no one
// is waiting for this load.
TEST_F(BlindBoxLoader, PreloadModeShowsNothingAndOpensNoScene) {
  OfferUsual();
  server.Inject({.kind = Fault::WrongSize, .path = "*/files/month.png", .times = 1});
  Run({{"isSpecialTheme", "4"}});
  // There is no scene or dialog to wait for, so the test simply lets enough time pass.
  RunFor(3);
  EXPECT_TRUE(Exists("Download/BlindBox/card1_front.png"));
  EXPECT_FALSE(DialogShown());
  EXPECT_NE(scene(), NetWorkLoadDWK::kScene);

  server.Inject({Fault::WrongSize, "*/files/month.png"});
  // With the stored picture gone it has to be fetched again and meets the lasting fault. The run
  // after this adds a history with an empty part; the last one has a good history again.
  fs::remove(Tools::path("BlindBox/month.png"));
  Run({{"isSpecialTheme", "4"}, {"versionMonthBasicIdSynthIdList", "4__12"}});
  RunFor(3);
  Run({{"isSpecialTheme", "4"}});
  RunFor(3);
  EXPECT_FALSE(DialogShown());
  EXPECT_THAT(Quits(), IsEmpty());
  EXPECT_NE(scene(), NetWorkLoadDWK::kScene);
}

}  // namespace
}  // namespace tumbo
