#include <fstream>

#include "assets/load_resources.h"
#include "books/reader/page_banner.h"
#include "books/reader/page_sources.h"
#include "books/reader/picture_end.h"
#include "books/reader/picture_manager.h"
#include "core/paths.h"
#include "demo/players/hands.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "tests/books/reader/reader_checks.h"
#include "tests/support/module/module_test.h"
#include "ui/exit_panel.h"

namespace tumbo {
namespace {

TEST(OlderLines, ABackslashNBreaksTheLineAndSpacesHoldTogether) {
  EXPECT_EQ(PrepareLine("小兔 你好\\n我们去玩"), "小兔\u00a0你好\n我们去玩");
  EXPECT_EQ(OlderStartPages(8), 5);
  EXPECT_EQ(OlderStartPages(3), 3);
}

class OlderReader : public ModuleTest {
 protected:
  bool Open() {
    StartLesson("book-older");
    if (!RunUntilScene("PictureBook", 30)) return false;
    return RunUntil([this] { return reader().loadSucc && Strip(0) && Strip(0)->left->active(); }, 30);
  }
  PictureManager& reader() { return *PictureManager::Instance(); }
  // The collection's events carry their name in the lower-case field only.
  std::vector<demo::LogItem> DexEvents(std::string_view name) const {
    std::vector<demo::LogItem> items = server.LogItems();
    std::erase_if(items, [&](const demo::LogItem& item) { return item["opname"] != name; });
    return items;
  }
  PageBanner* Strip(int page) { return page < std::ssize(reader().pageList) ? reader().pageList[page].get() : nullptr; }
  int LitDot(int page) {
    const auto& dots = Strip(page)->progresss;
    for (int i = 0; i < std::ssize(dots); ++i) {
      if (dots[i]->sprite() == Strip(page)->read) return i;
    }
    return -1;
  }
};

// The strip is stretched far wider than its picture, so it is sliced at its rounded corners: unsliced, its rim
// grows three times as thick at the ends as along the sides.
TEST_F(OlderReader, TheSpeechStripKeepsItsRoundedCornersWhenStretched) {
  ASSERT_TRUE(Open());
  const Image& strip = *Strip(0)->node().Get<Image>();
  EXPECT_EQ(strip.mode, ImageMode::Sliced);
  for (const float side : {strip.sprite().border.left, strip.sprite().border.right, strip.sprite().border.top,
                           strip.sprite().border.bottom}) {
    EXPECT_EQ(side, 60);
  }
}

TEST_F(OlderReader, InTheAutomaticModeEachLineShowsItsSpeakerAndWordsAndThePageTurnsAfterTheLast) {
  ASSERT_TRUE(Open());
  PageBanner& strip = *Strip(0);
  EXPECT_EQ(strip.dialogue->text, "小熊，早上好！");
  EXPECT_TRUE(strip.headImg->sprite());
  EXPECT_EQ(LitDot(0), 0);
  EXPECT_FALSE(strip.replay->node().active());
  // The strip slides out and back with the next line, and comes to rest where it stood.
  const Vec2 rest = strip.node().worldPosition();
  ASSERT_TRUE(RunUntil([&] { return !strip.tweenEnd; }, 10));
  ASSERT_TRUE(RunUntil([&] { return strip.tweenEnd && strip.dialogue->text.starts_with("小兔"); }, 5));
  EXPECT_EQ(strip.dialogue->text, "小兔，早上好！\n我们去玩吧。");
  EXPECT_EQ(LitDot(0), 1);
  RunFor(0.6f);
  EXPECT_NEAR(strip.node().worldPosition().x, rest.x, 0.5f);
  EXPECT_FLOAT_EQ(strip.node().position.x, 0);
  ASSERT_TRUE(RunUntil([&] { return reader().index == 1; }, 15));
  // The older book sends every usage event in its older form first.
  RunFor(1);
  const auto older = server.Events("nums_read_picturebook"), newer = server.Events("nums_read_picturebook_2309");
  EXPECT_EQ(older.size(), 1u);
  EXPECT_EQ(newer.size(), 1u);
}

TEST_F(OlderReader, OnTheFirstPageOnlyTheNextButtonIsLitAndTheGreyPreviousOneTurnsNothing) {
  ASSERT_TRUE(Open());
  const LoadResources& art = LoadResources::ins();
  const Image& previous = *reader().preBtn->node().Get<Image>();
  const Image& next = *reader().nextBtn->node().Get<Image>();
  EXPECT_EQ(previous.sprite(), art.Left_Gray);
  EXPECT_FALSE(previous.hitTarget);
  EXPECT_EQ(next.sprite(), art.Right);
  ASSERT_TRUE(Do(demo::Tap(reader().preBtn->node())));
  RunFor(1);
  EXPECT_EQ(reader().index, 0);
  EXPECT_FALSE(reader().turnPage);
}

// The older reader wears its own frame: the reading room behind the book, the home button, the book and hourglass of
// the mode toggle, and on its end panel the framed card and the collection's star; the loading screen's way back is
// drawn sharp.
TEST_F(OlderReader, TheScreenAndItsEndPanelWearTheOlderReadersOwnPictures) {
  ASSERT_TRUE(Open());
  const LoadResources& art = LoadResources::ins();
  const auto picture = [&](const Node& node) { return node.Get<Image>()->sprite(); };
  Node& canvas = *reader().node().parent();
  EXPECT_EQ(picture(*canvas.Find("BG")), art.Resource_BG);
  EXPECT_EQ(canvas.Find("BG")->Get<Image>()->color, kWhite);
  EXPECT_EQ(picture(reader().returnBtn->node()), art.home);
  EXPECT_EQ(picture(*reader().autoPlay->node().Find("Background")), art.shu);
  EXPECT_EQ(picture(*reader().autoPlay->node().Find("Background/Checkmark")), art.duqu);
  const Sprite back = picture(*reader().loading->Find("Back"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back, art.returnBtn);
  EXPECT_TRUE(back.texture->pointFilter);
  const auto& end = *reader().pictureShowDexPanel->Get<NewPictureEnd>();
  EXPECT_EQ(end.dexFrame->sprite(), art.kuang1);
  EXPECT_EQ(end.dexFrame->color, kWhite);
  EXPECT_EQ(picture(*end.collectRect), art.shouji);
  EXPECT_EQ(picture(end.backBtn->node()), art.home);
  EXPECT_EQ(picture(end.collectBtn->node()), art.shouji);
}

// The first page's picture is 1000 pixels wide, and the reader scales it to 1350: its hot spot and the spot's tap hint
// grow with it.
TEST_F(OlderReader, ATapHintGrowsWithAPagePictureSmallerThanThePage) {
  ASSERT_TRUE(Open());
  Node& page = *reader().pages.front();
  const auto scaleOf = [&](const Node& node) {
    const Affine world = node.worldTransform(), base = page.worldTransform();
    return std::hypot(world.x.x, world.x.y) / std::hypot(base.x.x, base.x.y);
  };
  const Node* picture = page.Find("BG0");
  const Node* spot = page.Find("c_action_animation1_SkeletonData");
  const Node* hint = page.Find("Finger_c_action_animation1_SkeletonData");
  ASSERT_TRUE(picture && spot && hint);
  EXPECT_EQ(hint->parent(), &page);
  EXPECT_NEAR(picture->Get<Image>()->sprite().area.size.x, 1000, 0.5f);
  EXPECT_NEAR(scaleOf(*picture), 1.35f, 1e-3f);
  EXPECT_NEAR(scaleOf(*spot), 1.35f, 1e-3f);
  EXPECT_NEAR(scaleOf(*hint), 1.35f, 1e-3f);
  // The hand of the first page keeps its own size.
  EXPECT_NEAR(scaleOf(*page.Find("Hand")), 1, 1e-3f);
}

TEST_F(OlderReader, AHotSpotWhoseBundleLacksItsAnimationIsLeftOutOfThePageAndTheBookReadsOn) {
  const std::string unpacked = Tools::ABPackOutPutPath("BookShelf/4/21/Books_305/");
  bool dropped = false;
  Get<Scenes>().onUnloaded.Connect(owner, [&](const std::string&) {
    const std::string bundle = unpacked + "Page_0/0/Android/spine.picturebook";
    if (!dropped && std::filesystem::exists(bundle)) DropSkeleton(bundle, "c_action_animation1_SkeletonData");
    dropped = dropped || std::filesystem::exists(bundle);
  });
  ASSERT_TRUE(Open());
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
  EXPECT_TRUE(Logged("第1页,第1个动画"));
  const Node& page = *reader().pages.front();
  const Node* spot = page.Find("c_action_animation1_SkeletonData");
  ASSERT_TRUE(spot);
  EXPECT_FALSE(spot->Get<SkeletonView>()->data());
  EXPECT_FALSE(page.Find("Finger_c_action_animation1_SkeletonData"));
  EXPECT_EQ(Strip(0)->dialogue->text, "小熊，早上好！");
  EXPECT_TRUE(std::filesystem::exists(unpacked));
}

// The next button on the last page cuts the line being read: the end's jingle plays alone.
TEST_F(OlderReader, TheNextButtonOnTheLastPageEndsTheBookWithOnlyTheEndsJingle) {
  ASSERT_TRUE(Open());
  for (int page = 1; page < std::ssize(reader().pages); ++page) {
    ASSERT_TRUE(RunUntil([&] { return NextTakesATap(reader()); }, 10)) << page;
    ASSERT_TRUE(Do(demo::Tap(reader().nextBtn->node())));
    ASSERT_TRUE(RunUntil([&] { return reader().index == page && Strip(page) && !reader().isPageFlipping; }, 40))
        << page;
  }
  ASSERT_TRUE(RunUntil([&] { return ReadsAloud(reader()) && NextTakesATap(reader()); }, 10));
  ASSERT_TRUE(Do(demo::Tap(reader().nextBtn->node())));
  ASSERT_TRUE(reader().gameOver);
  const auto& jingles = reader().pictureShowDexPanel->Get<NewPictureEnd>()->huiben_end;
  for (int step = 0; step < 8; ++step) {
    RunFor(0.25f);
    for (const auto& sound : demo::Visible<SoundSource>()) {
      if (sound->isPlaying()) EXPECT_THAT(jingles, testing::Contains(sound->clip)) << sound->clip->name;
    }
  }
}

TEST_F(OlderReader, InTheManualModeASwipeStepsALineAndPastTheLastTurnsThePage) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  EXPECT_EQ(reader().autoModel, AutoModel::Manual);
  PageBanner& strip = *Strip(0);
  EXPECT_TRUE(strip.replay->node().active());
  // Replay shows the line again, and this page no longer reads on by itself.
  RunFor(1);
  ASSERT_TRUE(Do(demo::Tap(strip.replay->node())));
  RunFrames(2);
  EXPECT_TRUE(reader().audioSource->isPlaying());
  EXPECT_NE(reader().audioSource->clip, reader().currPageAudioTurn);
  EXPECT_FALSE(reader().autoPlayStatus);
  EXPECT_TRUE(LevelProgress::Instance().picture_AutoPlayStatusEach.contains(0));
  RunFor(4);
  EXPECT_EQ(reader().index, 0);

  const Vec2 middle = demo::CenterOf(strip.node());
  const auto swipe = [&] { return Do(demo::Stroke({middle, middle + Vec2{-300, 0}, middle + Vec2{-700, 0}})); };
  const int before = strip.curr_AudioIndex;
  // The next line comes after the line-turn clip.
  ASSERT_TRUE(swipe());
  RunFor(1);
  EXPECT_EQ(strip.curr_AudioIndex, before + 1);
  EXPECT_EQ(strip.dialogue->text, "小熊，早上好！");
  RunFor(3);
  EXPECT_EQ(strip.dialogue->text, "小兔，早上好！\n我们去玩吧。");
  ASSERT_TRUE(swipe());
  ASSERT_TRUE(RunUntil([&] { return reader().index == 1; }, 5));
}

// The strip's swipe reads the pointer under every dialog: one on the quit question must step no line.
TEST_F(OlderReader, ASwipeOnTheQuitQuestionStepsNoLine) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  PageBanner& strip = *Strip(0);
  RunFor(1);
  ASSERT_TRUE(Do(demo::Tap(strip.replay->node())));
  RunFor(4);
  const int before = strip.curr_AudioIndex;
  const Vec2 middle = demo::CenterOf(strip.node());
  const auto swipe = [&] { return Do(demo::Stroke({middle, middle + Vec2{-300, 0}, middle + Vec2{-700, 0}})); };
  ASSERT_TRUE(Do(demo::Tap(reader().returnBtn->node())));
  ASSERT_TRUE(RunUntil([] { return ExitPanel::Instance()->isShown(); }, 1));
  ASSERT_TRUE(swipe());
  RunFor(1.5);
  ASSERT_TRUE(swipe());
  ASSERT_TRUE(Do(demo::Tap(ExitPanel::Instance()->cancelBtn->node())));
  ASSERT_TRUE(RunUntil([] { return !ExitPanel::Instance()->isShown(); }, 3));
  RunFor(1);
  EXPECT_EQ(strip.curr_AudioIndex, before);
  EXPECT_EQ(reader().index, 0);
  ASSERT_TRUE(swipe());
  RunFor(1);
  EXPECT_EQ(strip.curr_AudioIndex, before + 1);
}

// After each step to a line, the swipe hint waits anew: a child who steps back to a line that is not the page's last
// and then waits is still shown how to go on.
TEST_F(OlderReader, InTheManualModeTheSwipeHintReturnsAfterAStepBackToAnEarlierLine) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  PageBanner& strip = *Strip(0);
  RunFor(1);
  ASSERT_TRUE(Do(demo::Tap(strip.replay->node())));
  RunFor(4);
  const Vec2 middle = demo::CenterOf(strip.node());
  ASSERT_TRUE(Do(demo::Stroke({middle, middle + Vec2{-300, 0}, middle + Vec2{-700, 0}})));
  ASSERT_TRUE(RunUntil([&] { return strip.dialogue->text.starts_with("小兔"); }, 5));
  RunFor(4);
  ASSERT_TRUE(Do(demo::Stroke({middle, middle + Vec2{300, 0}, middle + Vec2{700, 0}})));
  ASSERT_TRUE(RunUntil([&] { return strip.dialogue->text.starts_with("小熊"); }, 5));
  ASSERT_EQ(strip.curr_AudioIndex, 1);
  ASSERT_LT(strip.curr_AudioIndex, std::ssize(strip.audioClips));
  const Node& hint = *strip.moveHand->node().parent();
  EXPECT_FALSE(hint.active());
  // The line's clip, then the reader's idle wait of 15 s.
  EXPECT_TRUE(RunUntil([&] { return hint.active(); }, 25));
  EXPECT_EQ(reader().index, 0);
}

// The manual mode only shows the replay button: the page goes on reading its lines, and stops only on a replay.
TEST_F(OlderReader, SwitchingToTheManualModeLetsThePageReadOnToItsNextLine) {
  ASSERT_TRUE(Open());
  PageBanner& strip = *Strip(0);
  ASSERT_EQ(strip.dialogue->text, "小熊，早上好！");
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  EXPECT_EQ(reader().autoModel, AutoModel::Manual);
  EXPECT_TRUE(reader().autoPlayStatus);
  EXPECT_TRUE(strip.replay->node().active());
  EXPECT_TRUE(RunUntil([&] { return strip.dialogue->text.starts_with("小兔"); }, 12));
  EXPECT_TRUE(Logged("播放curr_AudioIndex="));
  EXPECT_FALSE(Logged("重播或者手动"));
}

// The start load takes all its pages' hot spots first, then all their lines, then all their head pictures.
TEST_F(OlderReader, TheStartLoadTakesItsPagesPhaseByPhase) {
  ASSERT_TRUE(Open());
  const auto first = [&](std::string_view text) {
    return std::ranges::find_if(log, [&](const std::string& line) { return Contains(line, text); }) - log.begin();
  };
  const auto count = [&](std::string_view text) {
    return std::ranges::count_if(log, [&](const std::string& line) { return Contains(line, text); });
  };
  ASSERT_GE(std::ssize(reader().pages), 3);
  EXPECT_EQ(count("动画和音频加载完成"), 1);
  EXPECT_EQ(count("音频图片加载完成"), 1);
  // Every page's bundles are asked for before the hot spots are done, and none after.
  const auto bundles = first("动画和音频加载完成");
  for (int page = 0; page < std::ssize(reader().pages); ++page) {
    if (reader().stores.at(page)->actions.empty()) continue;
    const auto asked = first(fmt::format("Page_{}/0/", page));
    EXPECT_LT(asked, bundles) << page;
  }
  EXPECT_LT(bundles, first("音频图片加载完成"));
  EXPECT_LT(first("音频图片加载完成"), first("头像图片加载完成"));
}

// A line whose sound cannot be read ends the book in the error dialog. The book's files that are whole stay, and
// the next opening fetches only the damaged one and reads on.
TEST_F(OlderReader, ALineThatCannotBeHeardShowsTheErrorAndTheNextOpeningFetchesOnlyThatFile) {
  constexpr char kSpoiled[] = "305_dialogAudio_p1_l0.mp3";
  StartLesson("book-older");
  ASSERT_TRUE(RunUntilScene("PictureBook", 30));
  const std::string folder = Tools::BookPath("4/21/Book305/");
  ASSERT_FALSE(reader().loadSucc);
  ASSERT_TRUE(std::filesystem::exists(folder + kSpoiled));
  const auto size = std::filesystem::file_size(folder + kSpoiled);
  std::ofstream(folder + kSpoiled, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
  RunFor(1.5);
  EXPECT_EQ(ExitPanel::Instance()->quitTtext->text, "网络异常038");
  EXPECT_TRUE(Logged("第2页,第1句"));
  EXPECT_TRUE(std::filesystem::exists(folder + "305_dialogAudio_p0_l0.mp3"));
  EXPECT_FALSE(std::filesystem::exists(folder + kSpoiled));
  EXPECT_TRUE(std::filesystem::exists(Tools::ABPackOutPutPath("BookShelf/4/21/Books_305/Page_0/0")));

  const size_t spoiledFetches = server.Count("*book305/p1_l0.mp3"), wholeFetches = server.Count("*book305/p0_l0.mp3");
  Reopen();
  ASSERT_TRUE(Open());
  EXPECT_EQ(server.Count("*book305/p1_l0.mp3"), spoiledFetches + 1);
  EXPECT_EQ(server.Count("*book305/p0_l0.mp3"), wholeFetches);
  EXPECT_EQ(Strip(0)->dialogue->text, "小熊，早上好！");
}

TEST_F(OlderReader, APageWithoutLinesCountsAsHeardInTheAutomaticModeItTurns) {
  ASSERT_TRUE(Open());
  PageBanner& strip = *Strip(0);
  strip.StopAllRoutines();
  strip.Init({}, {}, {}, {}, false, {}, false);
  EXPECT_TRUE(strip.progresss.empty());
  EXPECT_TRUE(RunUntil([&] { return reader().index == 1; }, 3));
}

TEST_F(OlderReader, APageWithoutLinesCountsAsHeardInTheManualModeItShowsItsHints) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  RunFor(1);
  PageBanner& strip = *Strip(0);
  // An animation without a hint of its own is passed over, and the next one's hint still shows.
  Node& page = *strip.node().parent();
  const auto hinted = std::ranges::find_if(page.children(), [&](const auto& child) {
    return child->template Get<SkeletonView>() && page.Find("Finger_" + child->name);
  });
  ASSERT_NE(hinted, page.children().end());
  Node& unhinted = page.AddChild("c_unhinted");
  unhinted.Add<SkeletonView>().SetData((*hinted)->Get<SkeletonView>()->data());
  unhinted.SendToBack();
  strip.StopAllRoutines();
  strip.Init({}, {}, {}, {}, false, {}, false);
  EXPECT_TRUE(strip.progresss.empty());
  RunFor(2);
  EXPECT_EQ(reader().index, 0);
  EXPECT_FALSE(strip.pageControl->raycast->active());
  ASSERT_FALSE(strip.fingerList.empty());
  for (const auto& shown : strip.fingerList) EXPECT_TRUE(shown->node().active()) << shown->node().name;
}

TEST_F(OlderReader, TheModeToggleAndTheReplayButtonRefuseTapsForASecond) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Do(demo::Tap(reader().autoPlay->node())));
  EXPECT_FALSE(reader().toggleRay->hitTarget);
  EXPECT_FALSE(reader().autoPlay->interactable);
  RunFor(1.2f);
  EXPECT_TRUE(reader().toggleRay->hitTarget);
  EXPECT_TRUE(reader().autoPlay->interactable);

  PageBanner& strip = *Strip(0);
  const Image& button = *strip.replay->node().Get<Image>();
  strip.StartRoutine(strip.TempCloseRaycast());
  EXPECT_FALSE(button.hitTarget);
  RunFor(0.5f);
  EXPECT_FALSE(button.hitTarget);
  RunFor(0.7f);
  EXPECT_TRUE(button.hitTarget);
  EXPECT_TRUE(Logged("打开重播射线"));
}

TEST_F(OlderReader, TheFirstEndOfAnEditionFourBookCollectsItsCardAndTheSecondGoesStraightToTheStars) {
  for (int end = 0; end < 2; ++end) {
    StartLesson("book-older-card");
    ASSERT_TRUE(RunUntilScene("PictureBook", 30));
    ASSERT_TRUE(RunUntil([&] { return PictureManager::Instance() && reader().gameOver; }, 120));
    const auto panel = NewPictureEnd::Instance();
    ASSERT_TRUE(RunUntil([&] { return panel->stage->stars.back()->node().active(); }, 15));
    RunFor(1);
    EXPECT_EQ(server.Count("*/queryGuideAndSkinV3"), 1u) << end;
    // Only the first end collects the card, with one event for the first card and one for this card.
    EXPECT_EQ(DexEvents("nums_first_getaltas").size(), 1u) << end;
    const auto counted = DexEvents("nums_altas_getnums");
    ASSERT_EQ(counted.size(), 1u) << end;
    EXPECT_EQ(counted[0]["bookID"], "305");
    EXPECT_EQ(counted[0]["atlasID"], "9");
  }
  EXPECT_TRUE(Logged("第一次获得图鉴"));
  EXPECT_TRUE(Logged("每张图鉴被获得的次数"));
  EXPECT_EQ(server.Last("*/queryGuideAndSkinV3").Field("dataFlag"), "3");
  EXPECT_TRUE(std::filesystem::exists(Tools::path("0_atlasImg_card305.png")));
}

// A card whose name would lead out of the download folder is not fetched, and the stars come at once.
TEST_F(OlderReader, ACardNamedOutOfTheDownloadFolderIsNotFetched) {
  server.Override("/commonGame/queryGuideAndSkinV3", demo::Reply::Data(R"({"guideSkinList": [{"bookId": "305",
      "id": 9, "atlasUrl": "{\"name\": \"../card305.png\", \"url\": \"{host}/files/picture_books/card305.png\"}",
      "atlasAudio": "[]"}]})"));
  StartLesson("book-older-card");
  ASSERT_TRUE(RunUntilScene("PictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return PictureManager::Instance() && reader().gameOver; }, 120));
  const auto panel = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return panel->stage->stars.back()->node().active(); }, 6));
  EXPECT_TRUE(Logged("这本图鉴bookId为305"));
  EXPECT_EQ(server.Count("*/card305.png"), 0u);
  EXPECT_FALSE(panel->dexPanel->active());
  EXPECT_FALSE(std::filesystem::exists(Tools::path("../card305.png")));
}

// The card stands in a 16:9 panel of the screen's height, over a light that the pad draws larger, and the rows of
// buttons stand where the older panel puts them.
TEST_F(OlderReader, TheEndPanelAndItsCardFitThePhoneAndThePad) {
  struct Case {
    Vec2 screen;
    Vec2 btnsAnchor, nextBtnsAnchor;
    float picture, collect, light;
  };
  const Case cases[] = {
      {{2340, 1080}, {0.513f, 0.09f}, {0.52f, 0.1f}, 1080 / 1284.f * 0.8f, 1080 / 1284.f, 2.5f},
      {{2048, 1536}, {0.5f, 0.168f}, {0.5f, 0.168f}, 0.7f, 0.9f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.screen));
    settings.screen = {static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)};
    Reopen();
    // Each end is the book's first.
    Prefs().DeleteAll();
    StartLesson("book-older-card");
    ASSERT_TRUE(RunUntilScene("PictureBook", 30));
    ASSERT_TRUE(RunUntil([&] { return PictureManager::Instance() && reader().gameOver; }, 120));
    const auto panel = NewPictureEnd::Instance();
    EXPECT_EQ(panel->dexPanel->size, Vec2(1920, 1080));
    EXPECT_NEAR(panel->dexImg->node().scale.x, c.picture, 1e-4);
    EXPECT_NEAR(panel->collectRect->scale.x, c.collect, 1e-4);
    EXPECT_EQ(panel->lightSke->node().scale, Vec2(c.light));
    EXPECT_EQ(panel->btns->anchorMin, c.btnsAnchor);
    EXPECT_EQ(panel->stage->btns->anchorMin, c.nextBtnsAnchor);
    EXPECT_EQ(panel->btns->size.y, 201);
    EXPECT_EQ(panel->jwimage->scale, Vec2(1.25f));
    // The card flies into the icon, which stays on the screen.
    ASSERT_TRUE(RunUntil([&] { return panel->collectRect->active(); }, 20));
    const Rect icon = panel->collectRect->worldBounds();
    EXPECT_GE(icon.min.x, 0);
    EXPECT_LE(icon.max().x, c.screen.x);
    EXPECT_LE(icon.max().y, c.screen.y);
    ASSERT_TRUE(RunUntil([&] { return !panel->dexImg->node().active(); }, 3));
    EXPECT_LT(glm::distance(panel->dexImg->node().worldPosition(), panel->collectRect->worldPosition()), 1);
  }
}

// In a festival the older panel still leads to the next lesson and, by "Next", to the challenge; only the end of its
// count-down keeps the festival's rule for the challenge.
TEST_F(OlderReader, InAFestivalTheThirdPartStillLeadsOnAndNextChainsTheChallenge) {
  server.Override("/courseV3/queryNextCourseDetails", demo::Reply::Data(R"({"courseName": "小熊的梦", "courseType": "2",
                                        "courseCover": "{host}/files/picture_books/next_cover.png",
                                        "weekSynthInfoVO": {"synthType": "4",
                                          "synthCover": "{host}/files/picture_books/next_cover.png"}})"));
  server.Override("/courseV3/queryCourseDetails", demo::Reply::Data(R"({"studyInfo": {"obtainStar": 3},
      "practiceInfo": {"obtainStar": 2}, "taskInfo": {"obtainStar": 1}})"));
  for (const bool pressNext : {false, true}) {
    SCOPED_TRACE(pressNext);
    Reopen();
    ASSERT_TRUE(Open());
    // The loader opens only newer books in a course's third part; the panel is ready for an older one all the same.
    main().gameType = "2";
    main().courseVersion = "5";
    main().taskId = "33";
    main().isFestival = "5";
    main().isHaveChallenage = "1";
    ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 120));
    const auto panel = NewPictureEnd::Instance();
    EXPECT_EQ(panel->stage->nextBtn->node().Get<Image>()->sprite(), LoadResources::ins().nextUnitList2309.back());
    ASSERT_TRUE(RunUntil([&] { return panel->stage->btns->active(); }, 15));
    if (!pressNext) {
      ASSERT_TRUE(RunUntilHandBack(6));
      EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"nextLession"}])");
      EXPECT_TRUE(Logged("进入了连跳"));
      continue;
    }
    ASSERT_TRUE(Do(demo::Tap(panel->stage->nextBtn->node())));
    RunFor(0.2);
    EXPECT_EQ(main().paramApp.at("gameType"), "3");
    EXPECT_EQ(main().InSpecialThemeType, "34");
  }
}

}  // namespace
}  // namespace tumbo
