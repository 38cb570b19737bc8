/*
 * Plays a three-page story through the real panel, with pictures and clips on disk, and checks
 * when pages turn and what is remembered afterwards. Times count from the moment Play returns,
 * when the first clip starts. A page lasts its clip plus one second, and a turn takes 0.375 s
 * before the next page's time begins. Reaching the end or skipping stores the story as seen;
 * closing with Clear does not.
 */
#include "games/logicfour/story_panel.h"

#include "engine/graphics/bitmap.h"
#include "engine/graphics/camera.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

constexpr int kPages = 3;
// Built from the values SetUp gives: web ID, version name and theme ID first, the game month last.
constexpr char kSeenKey[] = "Story_7_6_14_1_202310";

class StoryPlayerTest : public ModuleTest {
 protected:
  // A story as the logic-four loader leaves one: three pictures and three clips of 4 s on disk.
  void SetUp() override {
    StartIdle({{"webID", "7"}, {"versionName", "6"}, {"themeId", "14"}});
    main().passedLevel = "11";
    main().locatedLevel = "12";
    // The month is set on the second entry, so the list needs two.
    main().testDetails.resize(2);
    main().testDetails[1].gameMonth = 202310;
    ResData story;
    const std::string clip = ToneFile(4, ".mp3");
    for (int i = 0; i < kPages; ++i) {
      const auto picture = data / fmt::format("story/p{}.png", i), sound = data / fmt::format("story/c{}.mp3", i);
      const std::string bytes = EncodePng(Bitmap(300, 200, kWhite));
      ASSERT_TRUE(WriteFile(picture, bytes) && WriteFile(sound, clip));
      model::ImageFile image;
      image.localPath = "file://" + picture.string();
      image.size = std::ssize(bytes);
      story.cartoonList.push_back(image);
      model::SoundData narration;
      narration.localPath = "file://" + sound.string();
      story.audioList.push_back(narration);
    }
    main().logicFourStoryDetails = {story};
    Node& canvas = SceneRoot().AddChild("Canvas");
    canvas.Add<Canvas>();
    panelNode = canvas.AddChild("storyPanel");
    panel = panelNode->Add<StoryPanel>();
  }

  // Until the first clip starts.
  bool Play(bool isAuto) {
    // A finished or closed story leaves its node inactive, so each showing has to activate it
    // again.
    panelNode->SetActive(true);
    panel->Init(1, isAuto);
    return RunUntil([this] { return panel->storyImg->hitTarget; }, 10);
  }
  int Paper() { return panel->bookPro->CurrentPaper(); }

  Handle<Node> panelNode;
  Handle<StoryPanel> panel;
};

TEST_F(StoryPlayerTest, EachPageReadsForItsClipAndASecondThenTurnsAndTheEndMarksTheStorySeen) {
  ASSERT_TRUE(Play(true));
  EXPECT_FALSE(panel->close->node().active());
  // The first turn comes at 4 + 1 = 5 s. Each later one adds 0.375 s of turning and another 5 s:
  // 10.375, then 15.75.
  const double turns[] = {5, 10.375, 15.75};
  double now = 0;
  for (int turn = 0; turn < kPages; ++turn) {
    RunFor(turns[turn] - now - 0.05);
    EXPECT_EQ(Paper(), turn) << turns[turn];
    RunFor(0.1);
    // The paper number changes as the turn starts, not when it ends.
    EXPECT_EQ(Paper(), turn + 1) << turns[turn];
    now = turns[turn] + 0.05;
  }
  // The last turn ends at 15.75 + 0.375 = 16.125 s, so the panel is still open at 16.1 and closed
  // at 16.2.
  RunFor(16.1 - now);
  EXPECT_TRUE(panelNode->active());
  RunFor(0.1);
  EXPECT_FALSE(panelNode->active());
  EXPECT_EQ(Prefs().GetInt(kSeenKey), 12);
  EXPECT_EQ(Sent(UIEventCode::AutoPlayAudio).size(), 1u);
}

TEST_F(StoryPlayerTest, ClosedMidTurnItWritesNothingAndOpensAgainOnTheFirstPage) {
  ASSERT_TRUE(Play(false));
  EXPECT_TRUE(panel->close->node().active());
  RunFor(5.1);
  // At 5.1 s the turn that began at 5 s is still under way, until 5.375.
  ASSERT_TRUE(panel->isPageFlipping);
  panel->Clear();
  EXPECT_FALSE(Prefs().Has(kSeenKey));
  EXPECT_FALSE(panelNode->active());

  ASSERT_TRUE(Play(false));
  EXPECT_EQ(Paper(), 0);
  // A turn left over from the closed showing would move the pages early or twice; the first one
  // must come at 5 s again.
  RunFor(5.1);
  EXPECT_EQ(Paper(), 1);
  panel->Skip();
  EXPECT_EQ(Prefs().GetInt(kSeenKey), 12);
}

// A story whose lists differ plays as many pages as have both a picture and a clip, and a clip that cannot be read
// gives its page a silent second.
TEST_F(StoryPlayerTest, UnequalListsPlayTheirCommonPagesAndAnUnreadableClipIsASilentSecond) {
  // Three pictures and two clips leave two pages.
  main().logicFourStoryDetails[0].audioList.pop_back();
  ASSERT_TRUE(WriteFile(data / "story/c1.mp3", "not a sound"));
  ASSERT_TRUE(Play(true));
  RunFor(5.05);
  EXPECT_EQ(Paper(), 1);
  // The silent page starts at 5.375 s and turns one second later, at 6.375, so 6.35 is just too
  // early.
  RunFor(6.35 - 5.05);
  EXPECT_EQ(Paper(), 1);
  RunFor(0.1);
  EXPECT_EQ(Paper(), 2);
  RunFor(0.4);
  EXPECT_FALSE(panelNode->active());
  EXPECT_EQ(Prefs().GetInt(kSeenKey), 12);
  // A broken clip must not end the game as a network error would.
  EXPECT_TRUE(Sent(UIEventCode::NetErrorQuit).empty());
}

TEST_F(StoryPlayerTest, APreviewMarksThePageOfLevelsItShows) {
  LevelProgress::Instance().previewMode = true;
  LevelProgress::Instance().currSceneMaxLevel = 30;
  ASSERT_TRUE(Play(false));
  panel->Skip();
  // In a preview the key ends in currSceneMaxLevel, with no month.
  EXPECT_EQ(Prefs().GetInt("Story_7_6_14_30"), 12);
}

}  // namespace
}  // namespace tumbo
