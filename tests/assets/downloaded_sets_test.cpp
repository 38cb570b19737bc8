#include "assets/load_resources.h"
#include "assets/preload_table.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "engine/io/zip.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class DownloadedSetsTest : public ModuleTest {
 protected:
  LoadResources& art() { return LoadResources::ins(); }

  // The width is the mark by which a test recognises the picture after loading. A failed ASSERT
  // leaves only this helper, and the test goes on.
  static void WritePicture(const std::string& file, int width = 1) {
    ASSERT_TRUE(WriteFile(file, EncodePng(Bitmap(width, 1))));
  }

  // Its one animation is called `label`.
  void WriteBundle(const fs::path& file, const std::string& label) {
    fs::create_directories(file.parent_path());
    // The smallest skeleton that serves here: one bone and one empty animation. The label names
    // both the animation and the sound file, so either shows which bundle was loaded. The sound
    // itself is the packaged click.
    const std::string json = R"({"bones": [{"name": "root"}], "animations": {")" + label + R"(": {}}})";
    const std::string sound = *ReadFile(settings.packagedFolder / "Resources/sounds/ClickSound.mp3");
    ASSERT_TRUE(WriteZip(
        file, {{"action_SkeletonData.json", json}, {"action_SkeletonData.atlas", ""}, {label + ".mp3", sound}}));
  }

  void WriteSet(PreloadSet set, const std::string& folder, const std::string& label = "first") {
    // The set must have a row in the table, since the result of the search is used without a
    // check.
    const PreloadGroup& group = *std::ranges::find(PreloadTable(), set, &PreloadGroup::set);
    for (const PictureRow& row : group.pictures) WritePicture(folder + row.file);
    for (const SkeletonRow& row : group.skeletons) WriteBundle(folder + "spine/Android/" + row.file, label);
  }

  // False when the flag does not rise.
  bool Load(Routine set, const bool& ready) {
    // The routine needs a component to run on, so a fresh one is spawned. `ready` is a reference
    // to the loader's own flag, so each check during the two seconds sees its current value.
    Spawn<Component>().StartRoutine(std::move(set));
    return RunUntil([&] { return ready; }, 2);
  }

  // An empty slot gives "none", so gaps can be compared along with names.
  static std::string Label(const SkeletonRef& skeleton) { return skeleton ? skeleton->animations.at(0).name : "none"; }

  const std::string gameFolder = Tools::path("themegame/1/logicthinkGame/");
  const std::string testFolder = Tools::path("ChineseCharactertest/res/chinesecharacter2/");
  const std::string logicFourFolder = Tools::ABPackOutPutPath("LogicFourRes/");
};

TEST_F(DownloadedSetsTest, LogicFourAsksForThePagesThatAreReleased) {
  // No page folder exists yet, so the call must log the missing path and leave hasLoad down.
  art().LoadLogicFourRes();
  EXPECT_TRUE(Logged("LogicFourRes/路径不存在"));
  EXPECT_FALSE(art().hasLoad);

  // Empty folders are enough, because the counts below are of requests made and not of pictures
  // loaded.
  for (int page = 1; page <= 6; ++page) {
    for (const char* edition : {"6", "789"}) {
      fs::create_directories(fmt::format("{}Page{}_v{}", logicFourFolder, page, edition));
    }
  }
  // Past sixty levels the sixth page's set comes too, whatever the edition, or its levels could not be drawn.
  const std::tuple<const char*, int, size_t> kCases[] = {{"7", 0, 25},   {"7", 20, 25},  {"7", 21, 48},
                                                         {"8", 60, 117}, {"8", 80, 139}, {"6", 60, 110},
                                                         {"6", 61, 132}, {"5", 61, 22},  {"5", 60, 0}};
  // Passing twenty levels adds 23 requests for edition 7 (25 to 48). The sixth page adds 22: ten
  // finished icons, ten initial ones and two page sprites. That is the step from 110 to 132 in
  // edition 6, and all that edition 5 asks for, 22 against 0.
  for (const auto& [edition, levels, requests] : kCases) {
    Textures().TextureCollect.clear();
    main().versionName = edition;
    main().levelNumber = levels;
    art().LoadLogicFourRes();
    EXPECT_THAT(Textures().TextureCollect, SizeIs(requests)) << edition << ' ' << levels;
  }

  // Page sprites, then the icons key by key across the pages; edition six has its page sprites last.
  const auto urls = [&] {
    std::vector<std::string> names;
    for (const auto& each : Textures().TextureCollect) names.push_back(fs::path(each->url).filename().string());
    return names;
  };
  const std::tuple<const char*, size_t, const char*> kOrders[] = {{"7", 17, "52_61BG.png"}, {"6", 0, "52_61BG.png"}};
  // In edition 7, 17 page sprites come before the first icon; in edition 6 none do. The icons then
  // go by key, not by page: both pictures of level 2 from the first page, followed by level 12
  // from the second.
  for (const auto& [edition, pageSprites, last] : kOrders) {
    Textures().TextureCollect.clear();
    main().versionName = edition;
    main().levelNumber = 61;
    art().LoadLogicFourRes();
    const auto names = urls();
    // Stops the test before the iterators below could run past the end of the list.
    ASSERT_GT(names.size(), pageSprites + 3);
    EXPECT_THAT(std::vector(names.begin() + pageSprites, names.begin() + pageSprites + 3),
                ElementsAre("level_finish_2.png", "level_init_2.png", "level_finish_12.png"))
        << edition;
    EXPECT_EQ(names.back(), last) << edition;
  }

  // The folder is empty, so a plain remove deletes it. The level number is still 61 from the loop,
  // which keeps the second page among those asked for, and the log is cleared so that only this
  // call's lines are counted.
  fs::remove(fmt::format("{}Page2_v789", logicFourFolder));
  main().versionName = "7";
  log.clear();
  art().LoadLogicFourRes();
  EXPECT_EQ(std::ranges::count(log, "没有路径==" + logicFourFolder + "Page2_v789/"), 11)
      << "once for its sprites, and once "
         "for each of its ten icons";
}

// Widths tell the icons apart: a finished one is as wide as its level number, an initial one a
// hundred wider. Place 0 must hold level 52, and place 9 level 61, hence 161. The first five pages
// are absent, which must raise no error.
TEST_F(DownloadedSetsTest, LogicFourKeysIconsByTheirPlaceOnThePageAndSkipsMissingPages) {
  const std::string page = logicFourFolder + "Page6_v6/";
  WritePicture(page + "Texture/LogicFour/path52_61.png");
  WritePicture(page + "Image/logicfour/52_61BG.png");
  for (int level = 52; level <= 61; ++level) {
    WritePicture(fmt::format("{}Image/logicfour/level_finish/level_finish_{}.png", page, level), level);
    WritePicture(fmt::format("{}Image/logicfour/level_init/level_init_{}.png", page, level), 100 + level);
  }
  main().versionName = "6";
  main().levelNumber = 61;
  art().LoadLogicFourRes();
  RunFrames(3);
  EXPECT_EQ(art().cmp_levelList_52_61.at(0).size().x, 52);
  EXPECT_EQ(art().init_levelList_52_61.at(9).size().x, 161);
  EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());

  // Clearing empties the icons' map but keeps the page sprites.
  art().ClearLogicfourDic();
  EXPECT_THAT(art().cmp_levelList_52_61, IsEmpty());
  EXPECT_TRUE(art().path52_61);
}

TEST_F(DownloadedSetsTest, TheListLoadsFromItsPackage) {
  WriteSet(PreloadSet::LogicalThinkingList, Tools::path("themelist/"));
  art().LoadlogicthinklistRes();
  RunFrames(3);
  EXPECT_TRUE(art().RectangleReturn && art().LogicalThinkinglist_level4);
}

// Route one has three steps and a bundle for the first and third only. The second must stay as an
// empty slot, or the third step's animation and sound would move to index 1 and play a step early.
// A route length of -1 gives an empty list.
TEST_F(DownloadedSetsTest, ARouteStepWithoutABundleKeepsItsSlot) {
  WriteSet(PreloadSet::LogicalThinkingGame, gameFolder);
  WriteBundle(gameFolder + "spine/Android/route1end1Anim/spine.route1end1anim", "one");
  WriteBundle(gameFolder + "spine/Android/route1end3Anim/spine.route1end3anim", "three");
  main().quesContents->routeNum1 = 3;
  main().quesContents->routeNum2 = -1;
  // The load still succeeds, unlike one that lacks a bundle the preload table lists.
  ASSERT_TRUE(Load(art().LoadlogicthinkGameRes(), art().logicThinking_loadres));

  std::vector<std::string> labels;
  std::ranges::transform(art().logicThinking_route1endList, std::back_inserter(labels), Label);
  EXPECT_THAT(labels, ElementsAre("one", "none", "three"));
  EXPECT_EQ(art().logicThinking_route1endClipList.at(2).at(0)->name, "three");
  EXPECT_THAT(art().logicThinking_route2endList, IsEmpty());
  EXPECT_THAT(art().logicThinking_openshowClip, SizeIs(1));
  // Taken from the picture, which WriteSet made one pixel by one.
  EXPECT_EQ(art().LogicalThinking_gridframeSize, Vec2(1, 1));
}

// The flag is still up from the first round when the second begins. If the new run did not lower
// it, Load could return at once and the label would still be "first".
TEST_F(DownloadedSetsTest, TheFlagOfASecondRunWaitsForThatRunsSkeletons) {
  for (const std::string label : {"first", "second"}) {
    WriteSet(PreloadSet::CharacterTest, testFolder, label);
    ASSERT_TRUE(Load(art().LoadChineseCharacterRes(), art().ChineseCharacter_loadres));
    EXPECT_EQ(Label(art().ChineseCharacter_connect4), label);
  }
}

TEST_F(DownloadedSetsTest, AMissingFolderOrBundleEndsInTheErrorDialog) {
  // A theme's loading scene has the dialog; this test loads in the start scene.
  Spawn<ErrorDialogStandIn>();
  // Three failures in turn: no folder at all, a full set with one bundle taken out, and the
  // character test's folder, which is never written. Each must keep its flag down and raise the
  // error exactly once, which makes the three equal texts.
  EXPECT_FALSE(Load(art().LoadlogicthinkGameRes(), art().logicThinking_loadres));
  WriteSet(PreloadSet::LogicalThinkingGame, gameFolder);
  fs::remove(gameFolder + "spine/Android/leaderAnim/spine.leaderanim");
  EXPECT_FALSE(Load(art().LoadlogicthinkGameRes(), art().logicThinking_loadres));
  EXPECT_FALSE(Load(art().LoadChineseCharacterRes(), art().ChineseCharacter_loadres));
  EXPECT_EQ(Texts(UIEventCode::NetErrorQuit), std::vector<std::string>(3, "网络数据异常027"));
}

}  // namespace
}  // namespace tumbo
