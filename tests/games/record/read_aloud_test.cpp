#include "engine/graphics/group.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_view.h"
#include "games/record/game_controller.h"
#include "tests/games/record/record_test.h"

namespace tumbo {
namespace {

using namespace testing;

class ReadAloudTest : public RecordTest {
 protected:
  void Open(std::string_view lesson, Edit edit = {}) {
    Begin(lesson, std::move(edit));
    game = WaitFor<GameController>();
  }

  // The button beats while it records, so the second tap cannot wait for it to stand still.
  void Read(double seconds) {
    Tap(*game->ClickrecordButton);
    RunFor(seconds);
    ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(game->ClickrecordButton->node()))));
  }

  void SkipGuide() { Prefs().SetInt("LYGuideBool" + main().webID, 1); }

  fs::path File(std::string_view name) {
    return data / "Download/NewRecordGameVLK/RecordFile" /
           fmt::format("{}{}{}", main().version, main().basicId, main().courseId) / name;
  }

  std::string Usable() {
    std::string names;
    names += game->ClickrecordButton->interactable ? "record " : "";
    names += game->BoFangButton->interactable ? "play " : "";
    names += game->NextButton->interactable ? "next " : "";
    return names;
  }

  // Whether each of the page's buttons is drawn as it stands, switched off or not.
  bool AllDrawnWhole() {
    for (const Button* button :
         {&*game->ClickrecordButton, &*game->BoFangButton, &*game->NextButton, &*game->Example, &*game->Example1}) {
      if (const Group* group = button->node().Get<Group>(); group && group->alpha != 1) return false;
    }
    return true;
  }

  Handle<GameController> game;
};

TEST_F(ReadAloudTest, TheGuideLeadsThroughTheFirstPageAndTheRecordedPagesAreJoinedInOrder) {
  Open("record-poem");
  ASSERT_TRUE(RunUntil([&] { return game->guideHand->isLive(); }));
  EXPECT_EQ(Usable(), "record ");
  Read(1.3);
  ASSERT_TRUE(RunUntil([] { return !IsHeard(); }));
  EXPECT_EQ(Usable(), "play ");
  Tap(*game->BoFangButton);
  EXPECT_EQ(Usable(), "");
  EXPECT_TRUE(AllDrawnWhole()) << "a switched-off button takes no taps but keeps its look";
  Tap(*game->NextButton);
  RunFrames();
  EXPECT_EQ(Usable(), "record next ") << "the second page keeps its buttons usable while it speaks";
  Tap(*game->NextButton);

  // The page is turned in the middle of a recording, and play is pressed before that is on disk.
  Tap(*game->ClickrecordButton);
  Tap(*game->NextButton);
  Tap(*game->BoFangButton);
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("RecordClip"); }));
  EXPECT_FALSE(FileSize(File("soundRec1.wav")));
  const std::string joined = *ReadFile(File("soundRecCombine.wav"));
  std::vector<float> pages = Decoded(*ReadFile(File("soundRec0.wav")))->samples();
  const ClipRef lastPage = Decoded(*ReadFile(File("soundRec2.wav")));
  pages.insert(pages.end(), lastPage->samples().begin(), lastPage->samples().end());
  EXPECT_TRUE(
      std::ranges::equal(Decoded(joined)->samples(), pages, [](float a, float b) { return std::abs(a - b) < 1e-4f; }));

  Tap(*game->NextButton);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  const auto uploads = Uploads();
  ASSERT_THAT(uploads, SizeIs(1));
  EXPECT_TRUE(uploads[0].uploads.at(0).bytes == joined);
  EXPECT_EQ(uploads[0].uploads[0].fileName, "music.mp3");
  EXPECT_EQ(uploads[0].Field("dataFlag"), "3");
  EXPECT_EQ(uploads[0].Field("audioDuration"), std::to_string(pages.size() / 16000));
  EXPECT_EQ(Prefs().GetInt("LYGuideBool" + main().webID), 1);
  const auto isEntryRecord = [](const demo::Request& sent) {
    return sent.Field("operaName") == "82" && sent.Field("element3") == "3";
  };
  EXPECT_EQ(std::ranges::count_if(server.Requests(), isEntryRecord), 1);
  EXPECT_THAT(Records(), IsEmpty());
}

TEST_F(ReadAloudTest, LeavingRightAfterPlayStillUploadsTheJoinedPages) {
  Open("record-poem", [](TestDetails& question) { question.quesContents->pageList[0].subButten = true; });
  SkipGuide();
  Tap(*game->NextButton);
  Tap(*game->NextButton);
  for (const auto& button : {game->ClickrecordButton, game->NextButton, game->BoFangButton, game->NextButton})
    Tap(*button);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_THAT(Uploads(), SizeIs(1));
}

TEST_F(ReadAloudTest, APageStopsByItselfAndIsUploadedWhenThereIsNoSynthesis) {
  settings.isAwardAnimation = true;
  NewRun();
  Open("record-rhyme");
  SkipGuide();
  const std::string reading = game->testDetail().quesContents->pageList[0].textAudioList[0].localPath;
  const float limit = Decoded(*ReadFile(WithoutPrefix(reading, "file://")))->length() + 3;
  Tap(*game->ClickrecordButton);
  EXPECT_NEAR(Time([&] { return !game->recorder->isRecording(); }), limit, 0.2);
  EXPECT_TRUE(game->awardanimation->child(0).active());
  Tap(*game->NextButton);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(Uploads().at(0).Field("audioDuration"), std::to_string(static_cast<int>(std::ceil(limit))));
}

// Pages stay between runs, so the one sent may be an older run's, and it goes up as it is even when it is no sound.
TEST_F(ReadAloudTest, WithoutSynthesisAnOlderPageThatIsNoSoundIsSentAsItIs) {
  Open("record-rhyme", [](TestDetails& question) { question.quesContents->pageList[0].subButten = true; });
  ASSERT_TRUE(WriteFile(File("soundRec0.wav"), "RIFF"));
  Tap(*game->NextButton);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), IsEmpty());
  const auto uploads = Uploads();
  ASSERT_THAT(uploads, SizeIs(1));
  EXPECT_EQ(uploads[0].uploads.at(0).bytes, "RIFF");
  EXPECT_EQ(uploads[0].Field("audioDuration"), "0");
}

TEST_F(ReadAloudTest, AQuickSecondRecordingWaitsForTheFirstAndPlayDropsIt) {
  Open("record-poem");
  SkipGuide();
  Read(1.1);
  ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(game->ClickrecordButton->node()))));
  ASSERT_TRUE(game->recorder->isRecording());
  RunFor(3.5);
  Tap(*game->BoFangButton);
  ASSERT_TRUE(RunUntil([] { return !IsHeard(); }));
  EXPECT_NEAR(Decoded(*ReadFile(File("soundRec0.wav")))->length(), 2, 0.05);
}

TEST_F(ReadAloudTest, APauseResumesOnTheFirstPageAndStartsOverOnOthers) {
  Open("record-poem");
  SkipGuide();
  for (const double left : {2.0, 3.0}) {
    Read(2.3);
    Tap(*game->BoFangButton);
    RunFor(0.8);
    Tap(*game->BoFangButton);
    RunFor(5);
    Tap(*game->BoFangButton);
    EXPECT_NEAR(Time([&] { return !game->isPlayingBack(); }), left, 0.3);
    Tap(*game->NextButton);
  }
}

TEST_F(ReadAloudTest, PassingEveryPageWithoutRecordingStillEnds) {
  Open("record-rhyme", [](TestDetails& question) { question.quesContents->pageList[0].subButten = true; });
  Tap(*game->NextButton);
  EXPECT_TRUE(RunUntilScene("EndScene", 1));
  EXPECT_THAT(Uploads(), IsEmpty());
}

// The poem and the rhyme are read by a pond that shows their lines: green water ("白毛浮绿水"), with lily pads at
// the left and the right of the buttons, on a phone and on a pad.
TEST_F(ReadAloudTest, TheLinesAreReadByAGreenPondWithLilyPads) {
  constexpr float kLeastWater = 0.3f, kLeastLeaf = 0.004f;
  const auto water = [](const uint8_t* p) { return p[1] > 160 && p[1] > p[2] + 15 && p[0] < 130; };
  const auto leaf = [](const uint8_t* p) {
    return p[0] > 60 && p[0] < 100 && p[1] > 150 && p[1] < 185 && p[2] > 60 && p[2] < 100;
  };
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const char* lesson : {"record-poem", "record-rhyme"}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      NewRun();
      Open(lesson);
      RunFor(2);
      const Bitmap shown = Get<Renderer>().CaptureScreen();
      const auto share = [&](float left, float right, float top, const auto& kind) {
        int seen = 0, all = 0;
        for (int y = int(shown.height * top); y < shown.height; ++y) {
          for (int x = int(shown.width * left); x < int(shown.width * right); ++x, ++all) seen += kind(shown.At(x, y));
        }
        return float(seen) / float(all);
      };
      EXPECT_GE(share(0, 1, 0.5f, water), kLeastWater) << "no green water";
      EXPECT_GE(share(0, 0.25f, 0.4f, leaf), kLeastLeaf) << "no lily pad at the left";
      EXPECT_GE(share(0.75f, 1, 0.4f, leaf), kLeastLeaf) << "no lily pad at the right";
    }
  }
}

// The joining page keeps the last page's line on screen, and both model-reading buttons but the one beside the text.
TEST_F(ReadAloudTest, TheJoiningPageKeepsTheLastLineInView) {
  Open("record-poem", [](TestDetails& question) {
    for (auto& page : question.quesContents->pageList) page.subButten = true;
  });
  SkipGuide();
  Prefs().SetInt("LYEndGuideBool" + main().webID, 1);
  for (int page = 0; page < 3; ++page) Tap(*game->NextButton);
  ASSERT_TRUE(game->ButtonAngin->isLive());
  EXPECT_EQ(game->GuShitext->text, "红掌拨清波。");
  EXPECT_TRUE(game->Example->isLive());
  EXPECT_FALSE(game->Example1->isLive());
  EXPECT_FALSE(game->ClickrecordButton->isLive());
  Tap(*game->Example);
  RunFor(1);
  Tap(*game->NextButton);
  EXPECT_TRUE(RunUntilScene("EndScene"));
}

// A joining page with no entry of its own has no model reading: its speaker plays nothing, and the reading goes on.
TEST_F(ReadAloudTest, TheJoiningPagesSpeakerWithoutAPageOfItsOwnIsSilent) {
  Open("record-poem", [](TestDetails& question) {
    auto& pages = question.quesContents->pageList;
    pages.resize(3);
    for (auto& page : pages) page.subButten = true;
  });
  SkipGuide();
  Prefs().SetInt("LYEndGuideBool" + main().webID, 1);
  for (int page = 0; page < 3; ++page) Tap(*game->NextButton);
  ASSERT_TRUE(game->ButtonAngin->isLive());
  Tap(*game->Example);
  RunFor(1);
  Tap(*game->NextButton);
  EXPECT_TRUE(RunUntilScene("EndScene"));
}

// A page count that is no whole number above zero still shows the first page; its Next ends the reading, and the
// page's recording is the one sent.
TEST_F(ReadAloudTest, APageCountBelowOneStillReadsTheFirstPage) {
  for (const char* count : {"0", "-2", "many", ""}) {
    SCOPED_TRACE(count);
    NewRun();
    Open("record-rhyme", [count](TestDetails& question) {
      question.quesContents->subNumber = count;
      question.quesContents->pageList[0].subButten = true;
    });
    SkipGuide();
    RunFrames(2);
    const size_t sentBefore = Uploads().size();
    EXPECT_EQ(game->GuShitext->text, "一只青蛙一张嘴。");
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
    Read(1.3);
    ASSERT_TRUE(RunUntil([] { return !IsHeard(); }));
    Tap(*game->NextButton);
    ASSERT_TRUE(RunUntilScene("EndScene"));
    const auto uploads = Uploads();
    ASSERT_THAT(uploads, SizeIs(sentBefore + 1));
    EXPECT_TRUE(uploads.back().uploads.at(0).bytes == *ReadFile(File("soundRec0.wav")));
  }
}

// With a page count below one the first page is still a reading page all through: its play button plays the page's
// recording, its guide leads on to next even when the joining page's guide was done in an earlier lesson, and its
// recording is sent although no joining page follows.
TEST_F(ReadAloudTest, APageCountBelowOneKeepsTheFirstPageAReadingPage) {
  for (const char* lesson : {"record-poem", "record-rhyme"}) {
    SCOPED_TRACE(lesson);
    NewRun();
    Open(lesson, [](TestDetails& question) { question.quesContents->subNumber = "0"; });
    Prefs().Delete("LYGuideBool" + main().webID);
    Prefs().SetInt("LYEndGuideBool" + main().webID, 1);
    ASSERT_TRUE(RunUntil([&] { return game->guideHand->isLive(); }));
    const size_t sentBefore = Uploads().size();
    Read(1.3);
    ASSERT_TRUE(RunUntil([&] { return game->BoFangButton->interactable; }));
    Tap(*game->BoFangButton);
    EXPECT_TRUE(RunUntil([&] { return IsPlaying("soundRec0"); }, 2)) << "play plays the page's own recording";
    ASSERT_TRUE(RunUntil([&] { return game->NextButton->interactable; })) << "the guide leads on to next";
    EXPECT_TRUE(game->guideHand->isLive());
    Tap(*game->NextButton);
    ASSERT_TRUE(RunUntilScene("EndScene"));
    const auto uploads = Uploads();
    ASSERT_THAT(uploads, SizeIs(sentBefore + 1));
    EXPECT_TRUE(uploads.back().uploads.at(0).bytes == *ReadFile(File("soundRec0.wav")));
  }
}

TEST_F(ReadAloudTest, AMissingPageOrIdsThatLeadOutOfTheFolderEndInTheErrorDialog) {
  const Edit edits[] = {[](TestDetails& question) { question.quesContents->pageList.clear(); },
                        [this](TestDetails&) { main().basicId = "/../../"; }};
  for (const Edit& edit : edits) {
    NewRun();
    Open("record-rhyme", edit);
    EXPECT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 1));
    RunFor(10);
    EXPECT_EQ(Usable(), "");
  }
}

// The first page speaks only once the system has asked for the microphone and the parent has had time to answer:
// 0.1 s to settle, 0.5 s for the notice, 4.5 s for the answer.
TEST_F(ReadAloudTest, TheFirstPageSpeaksOnlyAfterThePermissionCheck) {
  Open("record-poem");
  const double opened = Get<Clock>().time();
  ASSERT_TRUE(RunUntil(
      [] { return std::ranges::any_of(demo::Visible<SoundSource>(), [](const auto& s) { return s->isPlaying(); }); },
      10));
  EXPECT_NEAR(Get<Clock>().time() - opened, 5.1, 0.2);
  const auto at = [&](std::string_view text) {
    return std::ranges::find_if(log, [&](const std::string& line) { return line.find(text) != std::string::npos; }) -
           log.begin();
  };
  EXPECT_LT(at("RecordRequest1"), at("准备申请权限1"));
  EXPECT_LT(at("准备申请权限1"), at("准备申请权限2"));
  EXPECT_LT(at("准备申请权限2"), at("Android================"));
  EXPECT_LT(at("Android================"), at("播放题目音频喇叭动画"));
  EXPECT_LT(at("播放题目音频喇叭动画"), std::ssize(log));
}

// The permission check makes the horn a second time; the page plays that one, and the first stays where it stood.
TEST_F(ReadAloudTest, AfterThePermissionCheckThePageSpeaksWithASecondHornBesideTheFirst) {
  Open("record-poem");
  const auto horns = [&] {
    std::vector<const SkeletonView*> found;
    for (const SkeletonView* view : game->Example1->node().AllBelow<SkeletonView>()) found.push_back(view);
    return found;
  };
  EXPECT_THAT(horns(), testing::SizeIs(1));
  ASSERT_TRUE(RunUntil(
      [&] {
        return std::ranges::any_of(log,
                                   [](const auto& l) { return l.find("播放题目音频喇叭动画") != std::string::npos; });
      },
      10));
  RunFor(0.5);
  const auto both = horns();
  ASSERT_THAT(both, testing::SizeIs(2));
  EXPECT_EQ(both[0]->Bounds(), both[1]->Bounds());
  EXPECT_TRUE(both[1]->Current());
  EXPECT_FALSE(both[0]->Current());
}

// A refused microphone ends the reading in the quit dialog, and the page does not read on behind it: no question,
// no model reading, no prompt to record, and no button to press.
TEST_F(ReadAloudTest, ARefusedMicrophoneStopsThePageBehindTheQuitDialog) {
  permitted = false;
  NewRun();
  Open("record-poem");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 10));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(kRefusal));
  for (int second = 0; second < 30; ++second) {
    RunFor(1);
    for (const auto& source : demo::Visible<SoundSource>()) {
      if (source->isPlaying() && !source->loop) ADD_FAILURE() << source->clip->name << " plays behind the dialog";
    }
  }
  EXPECT_EQ(Usable(), "");
  EXPECT_FALSE(game->guideHand->isLive());
}

}  // namespace
}  // namespace tumbo
