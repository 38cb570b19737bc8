/*
 * Drives the video question from its downloads to its end, against a test server that can stall,
 * cut or garble a file. The fixture opens the lesson, waits for the VideoDemo scene and then
 * reaches the live screen and its player, which the tests tap and read directly. Faults go into
 * the server before Open, so that they are in place when the videos are fetched. What the child
 * gets is read from the records and dialogs, and the place in the video from the player's clock.
 */
#include "engine/graphics/bitmap.h"
#include "engine/graphics/renderer.h"
#include "engine/net/http.h"
#include "games/drag/main_video.h"
#include "tests/support/module/lesson_test.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

struct VideoQuestion : LessonTest {
  void Open(Edit edit = {}) {
    Begin("video-counting", std::move(edit));
    ASSERT_TRUE(RunUntilScene("VideoDemo"));
    RunFrames(3);
  }

  // Dereferences the live instance, so it holds only once Open has reached the scene.
  MainVideo& screen() { return *MainVideo::Instance(); }
  VideoPlayer& player() { return *screen().vPlayer; }
  void Tap(Handle<Node> node) { ASSERT_TRUE(Do(demo::Tap(node))); }
  // Runs the game until the player plays and returns the seconds that took, so about 0 means that
  // it resumed at once.
  double SecondsUntilPlaying() {
    return Time([&] { return player().isPlaying(); });
  }
};

// 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is dropped, not rounded up to 06.
TEST(VideoClock, ShowsHours) { EXPECT_EQ(ClockText(3725.9), "01:02:05"); }

TEST_F(VideoQuestion, TheOverlayCoversTheWaitForAVideoThatIsLate) {
  server.Inject({demo::Fault::Stall, "*duck.mp4"});
  Get<Http>().ExpectStall("duck.mp4");
  Open();
  ASSERT_TRUE(RunUntil([&] { return screen().loadimg->active(); }));
  RunFor(2);
  EXPECT_FALSE(player().isPlaying());

  server.Release();
  Get<Http>().ExpectNoStalls();
  ASSERT_TRUE(RunUntil([&] { return player().isPlaying(); }, 1));
  EXPECT_FALSE(screen().loadimg->active());
  ASSERT_TRUE(RunUntilEvent(GameOverUIShow));
  EXPECT_THAT(Records(), ElementsAre(true));
  for (const std::string name : {"apple.mp4", "duck.mp4", "balloon.mp4"}) {
    EXPECT_TRUE(Logged("视频路径" + (data / ("Download/0_videoList_" + name)).string())) << name;
  }
}

TEST_F(VideoQuestion, AVideoThatCannotBeFetchedIsNeverOpenedAndEndsTheDownloads) {
  // Joined unchecked to Download/0_videoList_, this name would climb two folders and land at
  // evil.mp4 in the data folder, which is where the test looks for it.
  const Edit escaping = [](TestDetails& question) { question.quesContents->videoList[1].name = "/../../evil.mp4"; };
  for (const Edit& edit : {escaping, Edit()}) {
    Reopen();
    // An empty Edit counts as false, so the second pass plays the unchanged lesson and cuts the
    // download instead.
    if (!edit) server.Inject({demo::Fault::Cut, "*duck.mp4"});
    Open(edit);
    RunFor(30);
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络异常,请重新登录036"));
    EXPECT_THAT(Records(), IsEmpty());
    // The failure is in the second video, so the third must not even be requested.
    EXPECT_EQ(server.Count("*balloon.mp4"), 0);
    EXPECT_FALSE(std::filesystem::exists(data / "evil.mp4"));
  }
}

// A video that cannot be opened would never end: its file goes, so that the next start fetches it again.
TEST_F(VideoQuestion, AVideoThatCannotBeOpenedIsDroppedAndEndsInItsDialog) {
  server.Inject({demo::Fault::Garbage, "*apple.mp4"});
  Open();
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit, 10));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("文件损坏044"));
  EXPECT_FALSE(std::filesystem::exists(data / "Download/0_videoList_apple.mp4"));
  EXPECT_THAT(Records(), IsEmpty());
}

TEST_F(VideoQuestion, JumpsStayInsideTheVideoAndResumeEvenFromAPause) {
  Open();
  ASSERT_TRUE(Do(demo::TapAt({1800, 800})));
  Tap(screen().btn_play->node());
  const double pausedAt = player().time();
  Tap(screen().btn_fornt->node());
  EXPECT_NEAR(player().time(), pausedAt + 5, 0.01);
  // The jump resumes a paused video by itself, after about 0.8 s.
  EXPECT_NEAR(SecondsUntilPlaying(), 0.8, 0.2);
  // Jumping back past the start stops at exactly 0.
  for (int twice = 0; twice < 2; ++twice) Tap(screen().btn_back->node());
  EXPECT_EQ(player().time(), 0);

  // Two jumps of 5 s from the start would pass the end of this short video, so the slider stops at
  // 1.
  for (int twice = 0; twice < 2; ++twice) Tap(screen().btn_fornt->node());
  EXPECT_EQ(screen().videoTimeSlider->value(), 1);
  EXPECT_TRUE(RunUntil([&] { return screen().text_Count->text == "00:00:08"; }, 1));
}

// A pause just after a jump holds: the jump's resume does not start the video again under a paused button.
TEST_F(VideoQuestion, APauseRightAfterAJumpStaysPaused) {
  Open();
  ASSERT_TRUE(Do(demo::TapAt({1800, 800})));
  Tap(screen().btn_fornt->node());
  Tap(screen().btn_play->node());
  // Two seconds outlast the jump's resume delay of about 0.8 s, so a resume still pending would
  // show here.
  RunFor(2);
  EXPECT_FALSE(player().isPlaying());
  Tap(screen().btn_play->node());
  EXPECT_NEAR(SecondsUntilPlaying(), 0, 0.1);
}

TEST_F(VideoQuestion, TheSliderSeeksAndAPressThatChangesNothingKeepsThePlace) {
  Open();
  ASSERT_TRUE(Do(demo::TapAt({1800, 800})));
  Slider& slider = *screen().videoTimeSlider;
  Tap(slider.node());
  EXPECT_NEAR(player().time(), player().length() / 2, 0.05);
  // A slider press holds the video for about 1.5 s, longer than a jump button does.
  EXPECT_NEAR(SecondsUntilPlaying(), 1.5, 0.2);

  RunFor(1);
  slider.interactable = false;
  ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(slider.node()))));
  EXPECT_NEAR(SecondsUntilPlaying(), 1.5, 0.2);
  // The dead press still holds the video but does not seek: the place is the half reached before
  // plus the second played since.
  EXPECT_NEAR(player().time(), player().length() / 2 + 1, 0.2);
}

TEST_F(VideoQuestion, TheVideoWaitsBehindTheQuitDialog) {
  Open();
  DispatchUIEvent(QuitShowAni);
  RunFor(30);
  EXPECT_LT(player().time(), 1.5);
}

// The bands beside a video that is narrower than the screen are the cream of the other screens, not a dark frame.
TEST_F(VideoQuestion, TheBandsBesideTheVideoAreTheGamesCream) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return player().isPlaying(); }));
  RunFor(0.5);
  const Bitmap screen = Get<Renderer>().CaptureScreen();
  const Vec2 size = ScreenSize();
  // One point ten pixels in from each side edge, so both bands are read.
  for (const Vec2& at : {Vec2{10, size.y / 2}, Vec2{size.x - 10, size.y / 3}}) {
    const Color seen = screen.Sample(at);
    EXPECT_NEAR(seen.r, palette::kCream.r, 0.02f) << at.x;
    EXPECT_NEAR(seen.g, palette::kCream.g, 0.02f) << at.x;
    EXPECT_NEAR(seen.b, palette::kCream.b, 0.02f) << at.x;
  }
}

}  // namespace
}  // namespace tumbo
