#include "core/paths.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/image.h"
#include "engine/graphics/renderer.h"
#include "games/record/sound_rec_controller.h"
#include "tests/games/record/record_test.h"
#include "tests/support/module/package_faults.h"
#include "ui/alert_panel.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using namespace testing;

class SoundRecTest : public RecordTest {
 protected:
  std::vector<UIEventCode> Endings() const {
    using enum UIEventCode;
    std::vector<UIEventCode> codes;
    for (const auto& [code, data] : events) {
      if (code == AnswerOver || code == CloseAudio || code == AswerRightShowStar) codes.push_back(code);
    }
    return codes;
  }
};

TEST_F(SoundRecTest, OpeningVideoPromptAndRecordingFollowOneAnotherAndAReplayReportsNothingTwice) {
  Begin("record-echo");
  const auto game = WaitFor<SoundRecController>();
  std::vector<std::string> steps;
  ASSERT_TRUE(RunUntil([&] {
    const std::string step = IsHeard()                   ? "recording"
                             : game->panels->isPlaying() ? "video"
                             : IsPlaying("hello")        ? "opening"
                             : IsPlaying("prompt")       ? "prompt"
                                                         : "";
    if (!step.empty() && (steps.empty() || steps.back() != step)) steps.push_back(step);
    return game->ReminderSaved->isLive();
  }));
  EXPECT_THAT(steps, ElementsAre("opening", "video", "prompt", "recording"));

  RunFor(3.7);
  Tap(*game->soundBtn);
  EXPECT_TRUE(IsPlaying("RecordClip"));
  EXPECT_NEAR(Time([&] { return !Records().empty(); }), 4.5, 0.2);
  EXPECT_THAT(Endings(),
              ElementsAre(UIEventCode::AnswerOver, UIEventCode::CloseAudio, UIEventCode::AswerRightShowStar));
  game->PlayRecordAudio();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), SizeIs(1));
  EXPECT_THAT(Sent(UIEventCode::AswerRightShowStar), SizeIs(1));
  ASSERT_THAT(Uploads(), SizeIs(1));
  EXPECT_TRUE(Uploads()[0].uploads.at(0).bytes == *ReadFile(data / "soundRec.wav"));
}

// "Saved" stays three and a half seconds, then fades for two, stars or not, and is gone when the fade ends.
TEST_F(SoundRecTest, TheSavedReminderFadesOutWholeAfterTheReport) {
  Begin("record-echo");
  const auto game = WaitFor<SoundRecController>();
  ASSERT_TRUE(RunUntil([&] { return game->ReminderSaved->isLive(); }, 120));
  EXPECT_NEAR(Time([&] { return !Records().empty(); }), 4.5, 0.2);
  ASSERT_TRUE(game->ReminderSaved->isLive());
  EXPECT_THAT(game->ReminderSaved->color.a, AllOf(Gt(0.05f), Lt(0.95f)));
  EXPECT_NEAR(Time([&] { return !game->ReminderSaved->isLive(); }), 1, 0.1);
}

// "Saved" lies wholly in the sheet's window or wholly on its margin, on a phone and on a pad, and never across the
// window's rim.
TEST_F(SoundRecTest, TheSavedReminderLiesClearOfTheSheetsRim) {
  for (const ScreenPixels pixels : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(pixels.width);
    settings.screen = pixels;
    NewRun();
    Begin("record-echo");
    const auto game = WaitFor<SoundRecController>();
    ASSERT_TRUE(RunUntil([&] { return game->ReminderSaved->isLive(); }, 120));
    const Image& sheet = *game->soundRecBg;
    const Bitmap art = sheet.sprite().texture->ReadPixels();
    const Rect shown = game->ReminderSaved->node().worldBounds(), drawn = sheet.node().worldBounds();
    std::set<std::string> under;
    for (float x = 0; x <= 1; x += 0.125f) {
      for (const float y : {0.f, 0.5f, 1.f}) {
        const Vec2 onArt = (shown.At({x, y}) - drawn.min) / drawn.size * Vec2(art.width, art.height);
        const Color seen = art.Sample(onArt);
        under.insert(seen.a < 0.1f                                                               ? "window"
                     : glm::distance(Vec3(seen.r, seen.g, seen.b), Vec3(1, 0.97f, 0.86f)) < 0.1f ? "margin"
                                                                                                 : "rim");
      }
    }
    EXPECT_THAT(under, AnyOf(ElementsAre("window"), ElementsAre("margin")));
  }
}

// Each animal is asked for its call beside its own home, at the right of the sheet's window and whole inside it, on a
// phone and on a pad: the rabbit by its burrow's carrots, the dog before its red-roofed kennel, the cat by its pink
// cushion and ball of yarn.
TEST_F(SoundRecTest, EachAnimalSpeaksBesideItsHomeInsideTheWindow) {
  struct Home {
    const char* animal;
    std::vector<std::array<int, 3>> colours;
  };
  const std::array<int, 3> carrot{255, 159, 67}, roof{255, 123, 107}, cushion{255, 168, 192};
  const std::vector<Home> homes{{"rabbit", {carrot}}, {"dog", {roof}}, {"cat", {cushion, roof}}};
  for (const ScreenPixels pixels : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = pixels;
    NewRun();
    StartLesson("record-echo");
    StartChildren();
    for (const Home& home : homes) {
      SCOPED_TRACE(fmt::format("{} {}", home.animal, pixels.width));
      ASSERT_TRUE(RunUntil(IsHeard, 120));
      const Image& sheet = *demo::Visible<SoundRecController>().front()->soundRecBg;
      const Bitmap shown = Get<Renderer>().CaptureScreen(), art = sheet.sprite().texture->ReadPixels();
      // The window is where the sheet's art is clear.
      const Rect drawn = sheet.node().worldBounds();
      Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
      for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
          if (art.At(x, y)[3] >= 25) continue;
          const Vec2 at = drawn.min + Vec2(x + 0.5f, y + 0.5f) / Vec2(art.width, art.height) * drawn.size;
          low = glm::min(low, at);
          high = glm::max(high, at);
        }
      }
      ASSERT_LT(low.x, high.x) << "the sheet has no window";
      const Rect window{low, high - low};
      for (const auto& colour : home.colours) {
        int seen = 0;
        float right = -1;
        for (int y = int(window.At({0, 0.4f}).y); y < int(window.max().y); ++y) {
          for (int x = int(window.At({0.55f, 0}).x); x < int(window.max().x); ++x) {
            const uint8_t* p = shown.At(x, y);
            if (std::abs(p[0] - colour[0]) < 10 && std::abs(p[1] - colour[1]) < 10 && std::abs(p[2] - colour[2]) < 10) {
              ++seen;
              right = std::max(right, float(x));
            }
          }
        }
        EXPECT_GE(seen, 200) << "no home at the right of the window";
        EXPECT_LE(right, window.At({0.985f, 0}).x) << "the home runs into the window's rim";
      }
      ASSERT_TRUE(RunUntil([] { return !IsHeard(); }, 30));
    }
  }
}

// The words to say stand below the band where the reward's stars grow, phone or pad: no letter of them lies where a
// grown star will stand.
TEST_F(SoundRecTest, TheWordsToSayLieBelowTheRewardsStars) {
  constexpr float kGrown = 3;
  const auto inked = [](const Bitmap& shown) {
    int count = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint8_t* p = shown.At(x, y);
        count += std::abs(p[0] - 0x5b) < 12 && std::abs(p[1] - 0x3a) < 12 && std::abs(p[2] - 0x29) < 12;
      }
    }
    return count;
  };
  for (const ScreenPixels pixels : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(pixels.width);
    settings.screen = pixels;
    NewRun();
    Begin("record-echo");
    WaitFor<SoundRecController>();
    ASSERT_TRUE(RunUntil(IsHeard, 120));
    EXPECT_GE(inked(Get<Renderer>().CaptureScreen()), 2000) << "no words on the screen";
    for (int i = 0; i < 3; ++i) {
      const Rect box =
          AlertPanel::Instance()->node().Find(fmt::format("Stars/StarMask/Star{}/Picture", i))->worldBounds();
      EXPECT_EQ(inked(Get<Renderer>().CaptureScreen({box.center() - box.size * kGrown * 0.5f, box.size * kGrown})), 0)
          << "star " << i;
    }
  }
}

// The say-after-me video fills the screen, phone or pad, with no bands of the backdrop beside it or above it.
TEST_F(SoundRecTest, TheVideoFillsTheScreen) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    SCOPED_TRACE(screen.x);
    NewRun();
    engine().SetScreenSize(screen);
    Begin("record-echo");
    const auto game = WaitFor<SoundRecController>();
    ASSERT_TRUE(RunUntil([&] { return game->panels->isPlaying(); }));
    RunFrames(2);
    DrawList list;
    const Image& video = *game->panels->node().Get<Image>();
    video.Draw(list, video.node().rect());
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const auto& corner : list.vertices()) {
      const Vec2 at = video.node().ToWorld({corner.x, corner.y});
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    EXPECT_LE(low.x, 1);
    EXPECT_LE(low.y, 1);
    EXPECT_GE(high.x, screen.x - 1);
    EXPECT_GE(high.y, screen.y - 1);
  }
}

// The second question's tap story has no animations: there is nothing to tap, and the child goes on to speak.
TEST_F(SoundRecTest, AStoryWithoutAnimationsIsPassedOverOnTheWayToTheMicrophone) {
  // Spoiled once the first question, during which the second one's bundles are unpacked, leaves.
  Get<Scenes>().onUnloaded.Connect(owner, [spoiled = false](const std::string& left) mutable {
    if (left == "SoundRecGame" && !std::exchange(spoiled, true)) {
      StripAnimations(Tools::ABSpinePathNoFile(2, "") + "record1");
    }
  });
  Begin("record-echo");
  ASSERT_TRUE(RunUntilQuestion(2));
  ASSERT_TRUE(RunUntil(IsHeard, 30));
  ASSERT_TRUE(RunUntil([&] { return Records().size() == 2; }, 30));
  EXPECT_THAT(Records(), ElementsAre(true, true));
  EXPECT_TRUE(Logged("0 动画不存在"));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
}

TEST_F(SoundRecTest, AFestivalUploadsNothingAndAMissingVideoIsPassedOver) {
  Begin("record-echo", [](TestDetails& question) { question.quesContents->video.localPath = "file:///gone.mp4"; });
  const auto game = WaitFor<SoundRecController>();
  main().isFestival = "1";
  ASSERT_TRUE(RunUntil([&] { return !Records().empty() || game->ReminderSaved->isLive(); }));
  EXPECT_THAT(Records(), ElementsAre(true));
  EXPECT_THAT(Uploads(), IsEmpty());
}

TEST_F(SoundRecTest, APromptThatRepeatsAndOutlastsItsAnimationGivesOneShortTake) {
  Begin("record-echo", [](TestDetails& question) { question.quesContents->type = "0"; });
  const auto game = WaitFor<SoundRecController>();
  ASSERT_TRUE(RunUntil([&] { return IsPlaying("prompt"); }));
  SkeletonView& recordSke = *game->safeArea->AllBelow<SkeletonView>().back();
  recordSke.eventFired.Emit(recordSke.data()->events.at(0));
  recordSke.timeScale = 50;
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(log, testing::Contains(HasSubstr("开始录音....")).Times(1));
  EXPECT_EQ(Uploads().at(0).Field("audioDuration"), "1");
}

TEST_F(SoundRecTest, AVideoCanComeFromItsAddress) {
  Begin("record-echo", [](TestDetails& question) { question.quesContents->video.localPath = ""; });
  const auto game = WaitFor<SoundRecController>();
  game->videoLocalFlag = 1;
  EXPECT_TRUE(RunUntil([&] { return game->panels->isPlaying(); }));
}

// A kind of question that the game does not know plays its opening and then leaves the child with the return button.
TEST_F(SoundRecTest, AnUnknownKindStopsAfterTheOpening) {
  Begin("record-echo", [](TestDetails& question) { question.quesContents->type = "5"; });
  ASSERT_TRUE(RunUntil([&] { return Logged("开机动画播放结束"); }, 30));
  EXPECT_FALSE(RunUntil(IsHeard, 20));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  EXPECT_THAT(Records(), IsEmpty());
  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack());
}

// The scripted child, too, finds nothing after the opening of an unknown kind and goes home by the return button.
TEST_F(SoundRecTest, TheScriptedChildLeavesAnUnknownKindByItsWayOut) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "*/queryTestGame",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/quesContent/type"}});
  StartLesson("record-echo");
  EXPECT_TRUE(Autoplay({}, 30));
  EXPECT_THAT(handBacks, SizeIs(1));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
}

TEST_F(SoundRecTest, AMissingStageOrARefusedMicrophoneEndsInTheErrorDialog) {
  Begin("record-echo", [](TestDetails&) { fs::remove(Tools::ABSpinePathNoFile(1, "") + "record2"); });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("资源加载错误024"));

  permitted = false;
  NewRun();
  Begin("record-echo");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(kRefusal));
  EXPECT_FALSE(RunUntil(IsHeard, 8));
}

}  // namespace
}  // namespace tumbo
