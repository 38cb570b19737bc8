#include "engine/graphics/renderer.h"
#include "games/record/record_manager.h"
#include "tests/games/record/record_test.h"
#include "ui/alert_panel.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using namespace testing;

class PictureTalkTest : public RecordTest {
 protected:
  void Open(std::string_view lesson, Edit edit = {}) {
    Begin(lesson, std::move(edit));
    game = WaitFor<PictureTalk>();
    ASSERT_TRUE(RunUntilEvent(UIEventCode::GameStartPlayAudio));
  }

  void Say(double seconds) {
    Tap(*game->recordTog);
    ASSERT_TRUE(RunUntil(IsHeard));
    RunFor(seconds);
    Tap(*game->recordTog);
    ASSERT_TRUE(RunUntil([] { return !IsHeard(); }));
  }

  Handle<PictureTalk> game;
};

TEST_F(PictureTalkTest, TheTimeLimitCountsFromTheTapAndConfirmingUploadsTheTake) {
  Open("record-talk");
  EXPECT_THAT(Texts(UIEventCode::PlayNoviceTutorial), ElementsAre("Record"));
  Tap(*game->recordTog);
  std::string counted;
  const double untilHeard = Time([&] {
    const Text& count = *static_cast<RecordManager&>(*game).countDownText;
    if (count.isLive() && !counted.ends_with(count.text)) counted += count.text;
    return IsHeard();
  });
  EXPECT_EQ(counted, "321");
  EXPECT_NEAR(untilHeard + Time([&] { return !game->recordTog->isOn(); }), 10, 0.2);
  EXPECT_THAT(Time([] { return !IsHeard(); }), AllOf(Ge(0), Le(1)));
  EXPECT_FALSE(IsPlaying("RecordClip"));

  Tap(*game->confirmBtn);
  const auto uploads = Uploads();
  ASSERT_THAT(uploads, SizeIs(1));
  const demo::Upload& file = uploads[0].uploads.at(0);
  EXPECT_EQ(file.fileName, "music.mp3");
  EXPECT_TRUE(file.bytes == *ReadFile(data / "soundRec.wav"));
  EXPECT_EQ(uploads[0].Field("dataFlag"), "1");
  EXPECT_EQ(uploads[0].Field("audioDuration"), "7");
  const ClipRef take = Decoded(file.bytes);
  EXPECT_EQ(file.bytes.size(), 44u + 2 * take->frames());
  EXPECT_TRUE(std::ranges::equal(take->samples(), std::span(voice->samples()).first(take->frames()),
                                 [](float heard, float said) { return std::abs(heard - said) < 1e-4f; }));
  EXPECT_THAT(Records(), ElementsAre(true));
  EXPECT_EQ(Prefs().GetInt("RecordGame"), 1);
  EXPECT_TRUE(RunUntilQuestion(2));
}

// On the first question the pictures come in while the curtain is still rising; the old canvas asks once it is up.
TEST_F(PictureTalkTest, TheFirstQuestionOpensASecondIntoTheCurtainsLift) {
  const struct {
    const char* lesson;
    bool stillPictures;
    double seconds;
  } kCases[] = {
      {"record-talk", true, 1}, {"record-talk", false, 2}, {"record-talk-old", true, 2}, {"record-talk-old", false, 2}};
  for (const auto& [lesson, stillPictures, seconds] : kCases) {
    SCOPED_TRACE(testing::Message() << lesson << (stillPictures ? " still" : " moving"));
    NewRun();
    Prefs().SetInt("RecordGame", 1);
    Begin(lesson, [this, still = stillPictures](TestDetails&) { main().bigAgeAniStop = still; });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::StartAudioPlayEnd));
    EXPECT_NEAR(Time([&] { return !Sent(UIEventCode::GameStartPlayAudio).empty(); }), seconds, 0.1);
  }
}

// The umbrella's rain cloud floats below the picture's top edge, which the card's rim overlaps: the picture's top
// rows, as drawn, are sky, with neither the white of a cloud nor its blue rim.
TEST_F(PictureTalkTest, TheRainCloudFloatsWholeBelowThePicturesTopEdge) {
  constexpr float kClearShare = 0.06f;
  Open("record-talk-old");
  const auto* talk = dynamic_cast<OldRecordManager*>(game.get());
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(RunUntil([talk] { return talk->mainImgBG->sprite().texture != nullptr; }));
  RunFor(0.5);
  const Bitmap shown = Get<Renderer>().CaptureScreen();
  // The picture is fitted into the card's face.
  const Rect face = talk->mainImgBG->node().worldBounds();
  const Vec2 pixels = talk->mainImgBG->sprite().texture->size();
  const Vec2 drawn = pixels * std::min(face.size.x / pixels.x, face.size.y / pixels.y);
  const float top = face.center().y + drawn.y / 2;
  int cloud = 0;
  for (float down = 2; down < drawn.y * kClearShare; down += 2) {
    const int row = shown.height - int(top - down);
    for (float x = face.center().x - drawn.x * 0.3f; x < face.center().x + drawn.x * 0.3f; ++x) {
      const uint8_t* pixel = shown.At(int(x), row);
      cloud += (pixel[0] > 245 && pixel[1] > 245 && pixel[2] > 245) || pixel[0] < 160;
    }
  }
  EXPECT_EQ(cloud, 0) << "a cloud runs into the picture's top edge";
}

TEST_F(PictureTalkTest, StoppingDuringTheCountDownKeepsTheEarlierTake) {
  Open("record-talk");
  Say(1.3);
  Tap(*game->recordTog);
  Tap(*game->recordTog);
  EXPECT_FALSE(RunUntil(IsHeard, 5));
  Tap(*game->confirmBtn);
  EXPECT_EQ(Uploads().at(0).Field("audioDuration"), "2");
}

TEST_F(PictureTalkTest, ALimitShorterThanTheCountDownStillGivesATakeToConfirm) {
  Open("record-talk", [](TestDetails& question) { question.quesContents->maxDuration = 2; });
  Tap(*game->recordTog);
  Tap(*game->audioPlayBtn);
  EXPECT_TRUE(IsPlaying("RecordClip"));
  Tap(*game->confirmBtn);
  EXPECT_EQ(Uploads().at(0).Field("audioDuration"), "1");
}

TEST_F(PictureTalkTest, TheOldCanvasPlaysBackByItselfAndASecondTakeInProgressLeavesTheFirstToBeSent) {
  Open("record-talk-old");
  Say(2.3);
  EXPECT_TRUE(IsPlaying("RecordClip"));
  Tap(*game->recordTog);
  ASSERT_TRUE(IsHeard());
  Tap(*game->confirmBtn);
  EXPECT_EQ(Uploads().at(0).Field("audioDuration"), "3");
  EXPECT_FALSE(Prefs().Has("RecordGame"));
  ASSERT_TRUE(RunUntilQuestion(2));
  RunFrames(3);
  EXPECT_FALSE(IsHeard());
}

// A device that falls behind: each frame of 1/60 s brings a tenth of that frame's samples, so that a take still reads
// its tail long after its stop.
class LaggingInput : public SoundInput {
 public:
  bool Open(int openedRate) override {
    rate = openedRate;
    return true;
  }
  size_t Read(std::span<float> samples, size_t due) override {
    const size_t count = std::min<size_t>(due, rate / 60 / 10 + 1);
    std::ranges::fill(samples.first(count), 0.25f);
    return count;
  }

 private:
  int rate = 1;
};

// A new take begins only once the last one has read its tail: begun beside it, the last one's end would bring the
// confirm button back in the middle of the new take.
TEST_F(PictureTalkTest, ANewTakeWaitsForTheLastOneToReadItsTail) {
  Reopen();
  engine().Provide(std::make_shared<Microphone>(std::make_unique<LaggingInput>()));
  Open("record-talk");
  Tap(*game->recordTog);
  ASSERT_TRUE(RunUntil(IsHeard));
  RunFor(2);
  Tap(*game->recordTog);
  ASSERT_TRUE(IsHeard());
  RunFor(1);
  Tap(*game->recordTog);
  int confirmable = 0, recording = 0;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    RunFrames();
    if (!IsHeard() || !game->recordTog->isOn()) continue;
    ++recording;
    confirmable += game->confirmBtn->node().activeInTree();
  }
  EXPECT_GT(recording, 0);
  EXPECT_EQ(confirmable, 0);
}

// While the child's take plays, its button shows the child's face, so that it never looks like the speaker that reads
// the question; at rest it shows the circling arrow, with no face.
TEST_F(PictureTalkTest, TheTakePlaysUnderTheChildsFace) {
  const auto skin = [this] {
    const Bitmap shown = Get<Renderer>().CaptureScreen(game->audioPlayBtn->node().worldBounds());
    int count = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint8_t* p = shown.At(x, y);
        count += std::abs(p[0] - 0xff) < 8 && std::abs(p[1] - 0xd9) < 8 && std::abs(p[2] - 0xbc) < 8;
      }
    }
    return count;
  };
  Open("record-talk-old");
  EXPECT_EQ(skin(), 0);
  Say(2.3);
  ASSERT_TRUE(IsPlaying("RecordClip"));
  RunFor(0.5);
  EXPECT_GE(skin(), 400);
}

TEST_F(PictureTalkTest, AFailedSaveIsShownAndNoOlderFileIsSentInItsPlace) {
  Open("record-talk-old");
  Say(1.2);
  Tap(*game->recordTog);
  // A file stands where the data folder was, for as long as the save takes.
  const ScratchFolder aside;
  RunFor(1.2);
  Tap(*game->recordTog);
  fs::rename(data.path(), aside / "data");
  ASSERT_TRUE(WriteFile(data.path(), ""));
  ASSERT_TRUE(RunUntil([] { return !IsHeard(); }));
  fs::remove(data.path());
  fs::rename(aside / "data", data.path());

  Tap(*game->confirmBtn);
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), ElementsAre("录音保存失败"));
  EXPECT_THAT(Uploads(), IsEmpty());
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(PictureTalkTest, WithoutThePermissionTheNoticeShowsOnceAndNothingIsRecorded) {
  permitted = false;
  for (const bool isFirstRun : {true, false}) {
    NewRun();
    Begin("record-talk");
    game = WaitFor<PictureTalk>();
    RunFor(1);
    EXPECT_EQ(game->RecordRequest->active(), isFirstRun);
    EXPECT_EQ(Prefs().GetInt("RecordRequestNewStore"), 1);
  }
  Tap(*game->recordTog);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(kRefusal));
  EXPECT_FALSE(RunUntil(IsHeard, 5));
}

// A sub-type that names neither canvas shows neither; the return button leads out.
TEST_F(PictureTalkTest, AnUnknownSubTypeShowsNoCanvasAndLeavesTheWayOut) {
  Begin("record-talk", [](TestDetails& question) { question.subType = "7"; });
  ASSERT_TRUE(RunUntilScene("RecordOldAge"));
  RunFor(5);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  EXPECT_THAT(demo::Visible<PictureTalk>(), IsEmpty());
  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack());
}

// The scripted child, too, finds neither canvas for a sub-type from the service that names none, on either lesson,
// and goes home by the return button.
TEST_F(PictureTalkTest, TheScriptedChildLeavesAnUnknownSubTypeByItsWayOut) {
  for (const char* lesson : {"record-talk", "record-talk-old"}) {
    for (const auto way : {demo::Spoil::MinusOne, demo::Spoil::EmptyText}) {
      const demo::Spoil spoil{.way = way, .place = "/data/gameDetailsVOList/0/subType"};
      SCOPED_TRACE(std::string(lesson) + ", " + spoil.Name());
      NewRun();
      server.ClearFaults();
      server.Inject({.kind = demo::Fault::Spoiled, .path = "*/queryTestGame", .spoil = spoil});
      StartLesson(lesson);
      EXPECT_TRUE(Autoplay({}, 30));
      EXPECT_THAT(handBacks, SizeIs(1));
      EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
    }
  }
}

TEST_F(PictureTalkTest, OnlyAPictureWithASoundOfItsOwnGetsAButton) {
  using Sounds = JsonList<model::SoundData>;
  const struct {
    int question;
    void (*spoil)(Sounds&);
    std::string_view buttons;
  } cases[] = {{1, [](Sounds& sounds) { sounds[0].key = 9; }, "1"},
               {2, [](Sounds& sounds) { sounds[0].localPath = ""; }, "00"},
               {3, [](Sounds& sounds) { sounds.pop_back(); }, "110"},
               {4, [](Sounds& sounds) { std::swap(sounds[0].key, sounds[3].key); }, "0110"}};
  for (const auto& [number, spoil, buttons] : cases) {
    NewRun();
    Begin("record-talk", [&](TestDetails& question) {
      Borrow(number)(question);
      for (auto& sound : question.quesContents->soundList) sound.localPath = sound.url;
      spoil(question.quesContents->soundList);
    });
    std::string shown;
    for (const auto& button : WaitFor<TopicPanel>()->audioBtns) shown += button->node().active() ? '1' : '0';
    EXPECT_EQ(shown, buttons);
  }
}

}  // namespace
}  // namespace tumbo
