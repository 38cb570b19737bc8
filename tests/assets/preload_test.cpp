/*
 * Drives the art cache, LoadResources, through a running module and checks which of its fields get
 * filled for which lesson. A test sets the message fields, lets time or frames run, then reads the
 * singleton through art() or the entries of the texture cache. The preload table is also checked
 * directly against the packaged folder. Tests of a missing file first move the module to a linked
 * copy of that folder, which must happen before the lesson starts.
 */
#include "assets/load_resources.h"
#include "assets/preload_table.h"
#include "core/texture_cache.h"
#include "engine/graphics/image.h"
#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_reader.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using A = PreloadedArt;

class PreloadTest : public ModuleTest {
 protected:
  LoadResources& art() { return LoadResources::ins(); }

  // Does what a loader does once it knows the first question.
  void StartGame(const demo::Fields& message, std::string quesType) {
    StartIdle(message);
    // Set after StartIdle and before the test runs more frames, in which the art for this kind of
    // question loads.
    main().curr_quesType = std::move(quesType);
  }

  // Builds a tree of real folders holding links to the packaged files, so removing one file
  // deletes a link and leaves the packaged original whole. The setting has to change before
  // Reopen. A failed assertion returns from this helper only, and the calling test goes on.
  void ReopenWithout(const fs::path& file) {
    for (const auto& entry : fs::recursive_directory_iterator(settings.packagedFolder)) {
      // Keeps the path below the root: Texture/Other/cencel.png lands at the same place under the
      // scratch folder.
      const fs::path twin = damaged / entry.path().lexically_relative(settings.packagedFolder);
      fs::create_directories(twin.parent_path());
      if (entry.is_regular_file()) fs::create_symlink(entry, twin);
    }
    // remove returns false when nothing was there, so a misspelt path fails here instead of
    // leaving the copy complete.
    ASSERT_TRUE(fs::remove(damaged / file));
    settings.packagedFolder = damaged.path();
    Reopen();
  }

  // True only if the sprite is set and its texture is the very object of a cache entry loaded from
  // that file. The slash makes the whole file name match, so "star.png" does not accept
  // "bigstar.png".
  bool Holds(const Sprite& field, const std::string& file) {
    return field && std::ranges::any_of(Textures().TextureCollect, [&](const auto& entry) {
             return entry->texture2D == field.texture && entry->url.ends_with("/" + file);
           });
  }

  // A member, because packagedFolder points into it for the rest of the test.
  ScratchFolder damaged;
};

TEST_F(PreloadTest, EveryShippedFileOfTheTableIsGenerated) {
  const auto expectPicture = [&](const std::string& file) {
    const auto bytes = ReadFile(settings.packagedFolder / file);
    EXPECT_TRUE(bytes && Texture::FromFileBytes(*bytes)) << file;
  };
  for (const PreloadGroup& group : PreloadTable()) {
    if (IsDownloaded(group.set)) continue;
    for (const PictureRow& row : group.pictures) expectPicture(row.file);
    for (const NumberedRow& row : group.numbered) {
      // The size of the cache's own array decides how many files are expected, so a longer array
      // needs more numbered pictures.
      for (size_t slot = 0; slot < (art().*row.field).size(); ++slot) expectPicture(row.File(slot));
    }
    for (const SkeletonRow& row : group.skeletons) {
      for (const char* platform : {"Android", "IOS"}) {
        const auto bundle = Bundle::Open(settings.packagedFolder / "Spine" / platform / row.file);
        // A bundle that does not open gives a null skeleton, which fails the expectation below
        // with its platform and file.
        const SkeletonRef skeleton = bundle ? LoadSkeleton(*bundle, row.asset) : nullptr;
        EXPECT_TRUE(skeleton && skeleton->Duration(0) > 0) << platform << ' ' << row.file;
      }
    }
  }
  EXPECT_FALSE(Logged("plays without"));
}

TEST_F(PreloadTest, ACourseLessonLoadsOnlyItsOwnSetsAndOnlyOnceItHasAToken) {
  Image& star = SceneRoot().AddChild("Star").Add<Image>();
  star.node().KeepAcrossScenes();
  star.node().SetActive(false);
  // Bound while nothing is loaded yet; the picture has to arrive by itself once the set loads.
  ShowWhenLoaded(star, art().SolidStar);
  RunFor(1);
  EXPECT_THAT(Textures().TextureCollect, IsEmpty());
  EXPECT_FALSE(art().bigage);

  StartIdle({{"isSpecialTheme", "0"}, {"period", "1"}, {"gameType", "1"}});
  RunFor(1);
  constexpr size_t kCommon = 51, kPhaseOneForSmallAge = 23, kThinkingMap = 4, kInBothSets = 3;
  std::set<std::string> urls;
  for (const auto& entry : Textures().TextureCollect) urls.insert(entry->url);
  // Counts distinct urls, so the 3 pictures listed in two sets count once: 51 + 23 + 4 - 3 = 75.
  EXPECT_EQ(urls.size(), kCommon + kPhaseOneForSmallAge + kThinkingMap - kInBothSets);
  EXPECT_TRUE(art().luyin_small && art().baowu);
  EXPECT_FALSE(art().gray || art().luyin || art().challenge);
  EXPECT_TRUE(Holds(art().courseUnitList2309[2], "return_lession_2.png"));
  EXPECT_TRUE(Holds(star.sprite(), "SolidStar.png"));
  EXPECT_EQ(art().Slider_BG_line.border, (Insets{20, 0, 20, 0}));
}

TEST_F(PreloadTest, APhaseThatIsRunAgainAddsTheOtherAgeBand) {
  StartIdle({{"isSpecialTheme", "4"}, {"period", "1"}});
  RunFor(1);
  // The period has to change before the routine starts. The check then wants art of both bands, so
  // the second run must keep what the first one loaded.
  main().period = "2";
  Spawn<Component>().StartRoutine(art().LoadPhase_1());
  RunFor(1);
  EXPECT_TRUE(art().gray && art().luyin && art().trySmall && art().luyin_small);
}

TEST_F(PreloadTest, ThePinyinMapsBundlesComeOneAtATime) {
  StartGame({{"isSpecialTheme", "1"}}, "29");
  // The order is the load order: the loop below waits for each field in turn.
  const SkeletonRef A::* const kChain[] = {
      &A::level0,          &A::level1,          &A::level2,          &A::level3,          &A::level4,
      &A::level5,          &A::treabox,         &A::tumbo,           &A::paopao,          &A::xuanwo,
      &A::shubg,           &A::shanbao,         &A::xiaoren,         &A::caidai,          &A::phonetic_level0,
      &A::phonetic_level1, &A::phonetic_level2, &A::phonetic_level3, &A::phonetic_level4, &A::phonetic_level5};
  const auto loaded = [&] { return std::ranges::count_if(kChain, [&](auto field) { return !!(art().*field); }); };
  for (int step = 0; step < std::ssize(kChain); ++step) {
    ASSERT_TRUE(RunUntil([&] { return !!(art().*kChain[step]); }, 1)) << step;
    // Counts over the whole chain, so a bundle that arrives early fails too: when level0 is there,
    // exactly 1 may be loaded.
    EXPECT_EQ(loaded(), step + 1);
  }
  EXPECT_EQ(art().phonetic_level0->name, "castle a_SkeletonData");
  // The numbers of the field and its file differ on purpose here; matching them by name would
  // break this check.
  EXPECT_TRUE(Holds(art().jindudi1, "jindudi3.png"));
  EXPECT_FALSE(art().GameMainBG || art().SkipBg);
}

TEST_F(PreloadTest, EachKindOfGameGetsWhatItsScreensWaitFor) {
  const struct {
    const char *theme, *gameType, *quesType;
    std::vector<Sprite A::*> fields;
  } kGames[] = {
      {"1", "1", "15", {&A::listbg, &A::LongOK, &A::frame_mask, &A::qqqiu}},
      {"1", "1", "16", {&A::boardBG, &A::my_icon, &A::frame_mask}},
      {"2", "1", "18", {&A::YellowBack, &A::ProgressBar, &A::ExitPanel}},
      {"2", "1", "19", {&A::beiban, &A::holder, &A::Left, &A::shelfReturn}},
      {"2", "1", "20", {&A::btn_return, &A::listlevel_lock}},
      {"2", "1", "21", {&A::tumboPhone_LeftBtn, &A::tumboPhone_rightBtn}},
      {"4", "1", "23", {&A::xiang, &A::ys, &A::tryBig}},
      {"4", "3", "24", {&A::RectangleReturn, &A::challengeVsimg, &A::optiontrue}},
  };
  for (const auto& game : kGames) {
    // Each game starts afresh, or a leftover could pass for a load: frame_mask is expected for
    // both 15 and 16.
    Reopen();
    StartGame({{"isSpecialTheme", game.theme}, {"gameType", game.gameType}}, game.quesType);
    RunFrames(5);
    for (const auto field : game.fields) EXPECT_TRUE(art().*field) << game.quesType;
    EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
  }
  // Reads the state left by the last row, the one that lists RectangleReturn, so that row has to
  // stay last.
  EXPECT_TRUE(art().RectangleReturn.texture->pointFilter);
}

TEST_F(PreloadTest, AMissingPictureRaisesTheErrorDialogAndTheRestStillLoads) {
  ReopenWithout("Texture/Other/cencel.png");
  StartIdle();
  RunFor(1);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常027"));
  // What ships with the module is missing: a packaging mistake, told where nothing can show it.
  EXPECT_THAT(engine().TakeFaults(), ElementsAre(testing::HasSubstr("has no listener in scene GameDelegate")));
  EXPECT_FALSE(art().cencel);
  EXPECT_TRUE(art().DownLoad);
}

TEST_F(PreloadTest, AMissingBundleStopsItsChainWithoutAnEvent) {
  ReopenWithout("Spine/Android/letterlist/level2/spine.action_level2");
  StartGame({{"isSpecialTheme", "1"}}, "15");
  RunFor(2);
  EXPECT_TRUE(art().level1);
  // Only level2 was removed. level3 stays empty because the chain ends at the first bundle that
  // fails.
  EXPECT_FALSE(art().level2 || art().level3);
  EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
}

TEST_F(PreloadTest, ASecondCacheRemovesItself) {
  const LoadResources* first = &art();
  const Handle<LoadResources> second = Spawn<LoadResources>();
  RunFrames(2);
  // The handle turns false once its component is gone, while ins() must still return the first
  // cache.
  EXPECT_FALSE(second);
  EXPECT_EQ(&art(), first);
}

}  // namespace
}  // namespace tumbo
