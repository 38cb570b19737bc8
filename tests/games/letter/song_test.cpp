#include "assets/load_resources.h"
#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/video/camera_feed.h"
#include "games/letter/level_end.h"
#include "games/letter/song_game.h"
#include "games/letter/song_recorder.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "util/recorder.h"

namespace tumbo {
namespace {

using namespace testing;

class SongTest : public LetterTest {
 protected:
  static constexpr char kUpload[] = "/commonGameLetter/upload", kRead[] = "/commonGameLetter/read";

  Handle<MainGameLetterSong> OpenSong(std::string_view lesson = "letters-song") {
    const auto map = OpenMap(lesson);
    if (!WriteFile(data / "face", ColoursVideo())) throw std::runtime_error("no camera file");
    engine().Provide(std::make_shared<CameraFeed>(OpenFileCamera(data / "face")));
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.3f, 600))));
    if (!RunUntil([map] { return !map->RayCastMask->active() && map->tumbo->node().activeInTree(); })) {
      throw std::runtime_error("the map did not settle");
    }
    Tap(map->levelViews[4]->node());
    if (!RunUntil([] { return !demo::Visible<MainGameLetterSong>().empty(); })) throw std::runtime_error("no song");
    const auto song = demo::Visible<MainGameLetterSong>().front();
    if (!RunUntil([song] { return !song->titlemask->active(); })) throw std::runtime_error("no title end");
    return song;
  }

  void ChooseAvatar(const Handle<MainGameLetterSong>& song) {
    Tap(song->icons[1]->node());
    if (!RunUntil([song] { return demo::CanTouch(song->recordButton->node()); }, 30)) {
      throw std::runtime_error("no record page");
    }
  }

  bool AtEndPage(const Handle<MainGameLetterSong>& song) {
    return RunUntil([song] { return song->gameEndPage->active(); }, 30);
  }
};

TEST_F(SongTest, BothPicturesShowTheFrontCameraOnceAnAvatarIsChosen) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  const auto& camera = *song->CameraScr;
  ASSERT_TRUE(camera.cameraIsOpen);
  EXPECT_TRUE(camera.useCameraImg->sprite().texture);
  EXPECT_EQ(camera.useCameraImg->sprite().texture, camera.useCameraImg1->sprite().texture);
}

// Without the camera permission the song has no face and asks for nothing; with it, the face follows the way the
// device is held, and keeps its turn when the host cannot say.
TEST_F(SongTest, TheFaceNeedsTheCameraPermissionAndStaysUprightAsTheDeviceTurns) {
  const struct {
    bool camera;
    DeviceTurn turn;
    float rotation;
  } cases[] = {{false, DeviceTurn::LandscapeLeft, 0},
               {true, DeviceTurn::LandscapeLeft, 0},
               {true, DeviceTurn::LandscapeRight, 180},
               {true, DeviceTurn::Other, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    std::vector<std::string> asked;
    callbacks.hasPermission = [&c](std::string_view permission) {
      return permission != "android.permission.CAMERA" || c.camera;
    };
    callbacks.requestPermission = [&asked](std::string_view permission) { asked.emplace_back(permission); };
    callbacks.deviceTurn = [&c] { return c.turn; };
    Reopen();
    const auto song = OpenSong();
    ChooseAvatar(song);
    RunFrames(3);
    const auto& camera = *song->CameraScr;
    EXPECT_EQ(camera.cameraIsOpen, c.camera);
    EXPECT_EQ(static_cast<bool>(camera.useCameraImg->sprite().texture), c.camera);
    EXPECT_THAT(asked, Not(testing::Contains("android.permission.CAMERA")));
    for (const auto& image : {camera.useCameraImg, camera.useCameraImg1}) {
      EXPECT_EQ(image->node().rotation.z, c.rotation);
    }
  }
}

TEST_F(SongTest, ATakeThatEndsWithTheVideoIsUploadedAndPassesTheLevel) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  EXPECT_TRUE(song->isrecord);
  EXPECT_TRUE(song->VideoRawImg->isPlaying());
  ASSERT_TRUE(AtEndPage(song));
  ASSERT_TRUE(RunUntil([this] { return server.Count(kUpload) > 0; }, 5));
  const demo::Request upload = server.Last(kUpload);
  ASSERT_THAT(upload.uploads, SizeIs(1));
  EXPECT_EQ(upload.uploads[0].field, "file");
  EXPECT_EQ(upload.uploads[0].fileName, "music.mp3");
  EXPECT_TRUE(upload.uploads[0].bytes.starts_with("RIFF"));
  EXPECT_EQ(upload.Field("version"), "5");
  EXPECT_EQ(upload.Field("themeId"), "7");
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_EQ(records[0].Field("passedLevel"), "5");
  EXPECT_EQ(records[0].Field("locatedLevel"), "6");
  EXPECT_FALSE(demo::CanTouch(song->recordButton->node()));

  Tap(song->btn_backplay->node());
  ASSERT_TRUE(RunUntil([song] { return song->RecordPage->active(); }));
  ASSERT_TRUE(AtEndPage(song));
  EXPECT_THAT(Records(), SizeIs(2));
}

// Each avatar dresses the child's face in its own frame and world; the record page shows the level's two screens.
TEST_F(SongTest, TheChosenAvatarGivesItsFrameAndItsBackgroundAndTheScreensTheirPictures) {
  const struct {
    Sprite PreloadedArt::* frame;
    std::vector<const char*> figures;
  } avatars[] = {{&PreloadedArt::gongzhu2, {"Skeleton_girlbg"}},
                 {&PreloadedArt::xiaomao2, {"Skeleton_catbg1", "Skeleton_catbg2"}},
                 {&PreloadedArt::jiqiren2, {"Skeleton_robotbg"}}};
  for (int k = 0; k < MainGameLetterSong::kAvatars; ++k) {
    SCOPED_TRACE(k);
    Reopen();
    const auto song = OpenSong();
    auto& art = LoadResources::ins();
    Tap(song->icons[k]->node());
    ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->recordButton->node()); }, 30));
    EXPECT_EQ(song->iconkuangimg->sprite().texture, (art.*avatars[k].frame).texture);
    for (int other = 0; other < MainGameLetterSong::kAvatars; ++other) {
      EXPECT_EQ(song->avatarBackgrounds[other]->activeInTree(), other == k);
    }
    for (const char* name : avatars[k].figures) {
      const Node* figure = song->avatarBackgrounds[k]->Find(name);
      ASSERT_TRUE(figure) << name;
      EXPECT_TRUE(figure->Get<SkeletonView>()->data()) << name;
    }
    EXPECT_TRUE(song->pingmu1->sprite().texture);
    EXPECT_TRUE(song->pingmu2->sprite().texture);
    EXPECT_NE(song->pingmu1->sprite().texture, song->pingmu2->sprite().texture);
    for (const auto& mask : {song->maskcamImg, song->maskcamImg2}) {
      EXPECT_EQ(mask->sprite().texture, art.frame_mask.texture);
    }
  }
}

// While the child sings the record button and the way back go; so does the video page's close button, and the
// end page claps.
TEST_F(SongTest, TheControlsGoWhileTheSongPlaysOnAndroid) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  ASSERT_TRUE(song->ReturnBtn->activeInTree());
  Tap(song->btn_recordplay->node());
  ASSERT_TRUE(RunUntil([song] { return song->VideoplayRawImg->isPlaying(); }));
  EXPECT_FALSE(song->btn_playclose->node().activeInTree());
  EXPECT_FALSE(song->ReturnBtn->activeInTree());
  ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->recordButton->node()); }, 30));
  Tap(song->recordButton->node());
  EXPECT_TRUE(demo::CanTouch(song->recordButton->node()));
  ASSERT_TRUE(RunUntil([song] { return !song->recordButton->node().activeInTree(); }, 2));
  EXPECT_TRUE(song->isrecord);
  EXPECT_FALSE(song->ReturnBtn->activeInTree());
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  EXPECT_TRUE(song->Skeleton_guzhang->data());
  EXPECT_TRUE(song->Skeleton_guzhang->node().activeInTree());
}

// The screen is laid out for the reference height: the face frame higher on a phone, the mascot lower on a pad.
TEST_F(SongTest, TheLayoutFollowsThePhoneOrThePad) {
  const struct {
    Vec2 screen;
    float ratio, ratiobg;
    Vec2 cameraicon, banjw;
  } devices[] = {{{2400, 1080}, 1080 / 1284.f, 1080 / 1284.f, {0, 510}, {0.32f, 0.52f}},
                 {{2048, 1536}, 1, 1536 / 1284.f, {0, 380}, {0.32f, 0.42f}}};
  for (const auto& device : devices) {
    SCOPED_TRACE(device.screen.x);
    settings.screen = {static_cast<int>(device.screen.x), static_cast<int>(device.screen.y)};
    Reopen();
    const auto song = OpenSong();
    EXPECT_FLOAT_EQ(song->ratio, device.ratio);
    EXPECT_FLOAT_EQ(song->ratiobg, device.ratiobg);
    EXPECT_EQ(song->bgparent->scale, Vec2(device.ratiobg));
    EXPECT_EQ(song->node().scale, Vec2(device.ratio));
    EXPECT_EQ(song->Skeleton_title->node().scale, Vec2(device.ratio));
    EXPECT_EQ(song->Cameraicon->position, device.cameraicon);
    EXPECT_EQ(song->Skeleton_banjw->node().anchorMin, device.banjw);
    EXPECT_EQ(song->Skeleton_banjw->node().anchorMax, device.banjw);
    // Scaled, the screen still covers the whole screen.
    EXPECT_NEAR(song->node().size.x * device.ratio, device.screen.x, 0.5);
    EXPECT_NEAR(song->node().size.y * device.ratio, device.screen.y, 0.5);
  }
}

// The room's curtains frame the stage on a pad as on a phone: a pad shows less of the room's sides, and the curtains'
// swags still reach in from both of its edges, a quarter of the way down.
TEST_F(SongTest, TheStagesCurtainsStandAtBothSidesOfEveryScreen) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    const auto song = OpenSong();
    ASSERT_TRUE(RunUntil([song] { return song->bg->sprite().texture != nullptr; }));
    RunFor(0.2);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    for (const float across : {0.04f, 0.96f}) {
      const Vec2 point(screen.width * across, screen.height * 0.75f);
      const Color seen = shown.Sample(point);
      SCOPED_TRACE(fmt::format("{}x{} at {},{}", screen.width, screen.height, point.x, point.y));
      EXPECT_GT(seen.r - seen.g, 0.3f) << "not the curtain's red: " << seen.r * 255 << "," << seen.g * 255 << ","
                                       << seen.b * 255;
    }
  }
}

// The curtains' red: redder than the drum's coral and the cat's orange, with as much blue as green.
bool IsCurtain(Color seen) { return seen.r - seen.g > 0.35f && seen.b >= seen.g - 0.02f; }

// A pad shows the room's curtains from its top corners down to the floor: the swags reach in above the avatars and,
// below the tie-backs, the drapes flare back in over the floor. On a phone, which shows the room nearly whole, the
// drapes fall at the sides and no red lies on any avatar.
TEST_F(SongTest, TheStagesCurtainsReachDownAPadAndStayOffAPhonesAvatars) {
  {
    settings.screen = {2048, 1536};
    Reopen();
    const auto song = OpenSong();
    ASSERT_TRUE(RunUntil([song] { return song->bg->sprite().texture != nullptr; }));
    RunFor(0.2);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    // Down from the top: the swags, then the drapes' feet on the floor.
    for (const float down : {0.1f, 0.2f, 0.3f, 0.72f, 0.76f}) {
      for (const float across : {0.02f, 0.98f}) {
        const Vec2 point(shown.width * across, shown.height * (1 - down));
        const Color seen = shown.Sample(point);
        SCOPED_TRACE(fmt::format("pad, {} down at {}", down, point.x));
        EXPECT_TRUE(IsCurtain(seen)) << "no curtain: " << seen.r * 255 << "," << seen.g * 255 << "," << seen.b * 255;
      }
    }
  }
  settings.screen = {2340, 1080};
  Reopen();
  const auto song = OpenSong();
  ASSERT_TRUE(RunUntil([song] { return song->bg->sprite().texture != nullptr; }));
  RunFor(0.2);
  const Bitmap shown = Get<Renderer>().CaptureScreen();
  for (int k = 0; k < MainGameLetterSong::kAvatars; ++k) {
    const Rect box = song->icons[k]->node().worldBounds();
    int red = 0;
    for (float y = box.min.y; y < box.max().y; y += 4) {
      for (float x = box.min.x; x < box.max().x; x += 4) red += IsCurtain(shown.Sample({x, y}));
    }
    EXPECT_EQ(red, 0) << "curtain over avatar " << k;
  }
}

// The room's floor has its toy drum in front of the riser on a pad as on a phone, though a pad shows less of the
// room's sides: the drum's red shows in the floor band, below the riser and the avatars.
TEST_F(SongTest, TheStagesDrumStandsOnTheFloorOfEveryScreen) {
  constexpr float kLeastShare = 0.002f;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto song = OpenSong();
    ASSERT_TRUE(RunUntil([song] { return song->bg->sprite().texture != nullptr; }));
    RunFor(0.2);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    int red = 0, all = 0;
    // The floor band, from the skirting board down to the footlights.
    for (int y = int(shown.height * 0.82f); y < int(shown.height * 0.9f); y += 2) {
      for (int x = 0; x < shown.width; x += 2, ++all) {
        const uint8_t* pixel = shown.At(x, y);
        red += pixel[0] > 200 && pixel[1] < 140 && pixel[2] < 140;
      }
    }
    EXPECT_GE(float(red) / float(all), kLeastShare) << "no drum on the floor";
  }
}

// While the child sings, both screens of the record page are lit to their rims: the song fills its screen with no
// bars above or below it, and round the face the glass is pale, not dark.
TEST_F(SongTest, TheSingingPagesScreensShowNoDarkBars) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  ASSERT_TRUE(song->VideoRawImg->isPlaying());
  RunFor(1);
  const Bitmap shown = Get<Renderer>().CaptureScreen();
  // Just inside the song's screen at its top, its foot and a corner; and in the corners that the face's oval leaves.
  const Rect video = song->VideoRawImg->node().worldBounds(), face = song->maskcamImg->node().worldBounds();
  constexpr float kIn = 12;
  const struct {
    const char* screen;
    Vec2 at;
  } looks[] = {{"song", {video.center().x, video.max().y - kIn}},
               {"song", {video.center().x, video.min.y + kIn}},
               {"song", {video.min.x + kIn, video.max().y - kIn}},
               {"face", {face.min.x + kIn, face.max().y - kIn}},
               {"face", {face.max().x - kIn, face.min.y + kIn}}};
  for (const auto& [screen, inside] : looks) {
    const Color seen = shown.Sample(inside);
    SCOPED_TRACE(fmt::format("{} at {},{}", screen, inside.x, inside.y));
    EXPECT_GT(std::min({seen.r, seen.g, seen.b}), 0.6f)
        << "dark: " << seen.r * 255 << "," << seen.g * 255 << "," << seen.b * 255;
  }
}

// A refused microphone ends the song in the quit dialog, and nothing of the song goes on behind it: the record page's
// guide neither speaks on nor counts as given, so the child still gets it next time.
TEST_F(SongTest, ARefusedMicrophoneStopsTheSongBehindTheQuitDialog) {
  callbacks.hasPermission = [](std::string_view permission) { return permission != kRecordPermission; };
  Reopen();
  const auto song = OpenSong();
  Tap(song->icons[1]->node());
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("录音权限未授权，请在设置画面开启录音权限"));
  RunFor(8);
  EXPECT_FALSE(IsPlaying("song_clickrecord"));
  EXPECT_NE(Prefs().GetInt(level_end::Key("songtipfinish")), 1);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), SizeIs(1));
}

TEST_F(SongTest, ClosingTheRecordPageBeforeAnyTakeStillPassesAndLeavesNothingToReplay) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  EXPECT_THAT(Records(), SizeIs(1));
  Tap(song->btn_backplay->node());
  RunFor(2);
  EXPECT_TRUE(song->gameEndPage->active());
  EXPECT_THAT(Records(), SizeIs(1));
  EXPECT_TRUE(server.Requests(kUpload).empty());
}

// A toddler taps twice: the replay that waits for the take to be saved starts once, and plays the take once.
TEST_F(SongTest, TwoQuickTapsOnReplayRightAfterTheStopPlayTheTakeOnce) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  RunFor(2.5);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->btn_backplay->node()); }, 5));
  ASSERT_TRUE(song->RecordScr->isRecording());
  Tap(song->btn_backplay->node());
  RunFor(0.1);
  if (demo::CanTouch(song->btn_backplay->node())) Tap(song->btn_backplay->node());
  ASSERT_TRUE(RunUntil([song] { return song->RecordPage->active(); }, 5));
  RunFor(2);
  const auto count = [this](std::string_view line) {
    return std::ranges::count_if(log, [line](const std::string& logged) { return logged.starts_with(line); });
  };
  EXPECT_EQ(count("回放"), 1);
  EXPECT_EQ(count("播放录制完成的音频"), 1);
  EXPECT_EQ(count("播放回放视频"), 1);
}

// While one control of the end page waits for the take to be saved, the others take no tap: a replay followed at once
// by a close, a play-again or a share plays the take and stays, and a close followed by a replay leaves without it.
TEST_F(SongTest, TheEndPageActsOnItsFirstTapWhileTheTakeIsSaved) {
  const struct {
    Handle<Button> MainGameLetterSong::* first;
    Handle<Button> MainGameLetterSong::* second;
    bool replays;
    const char* taps;
  } cases[] = {{&MainGameLetterSong::btn_backplay, &MainGameLetterSong::btn_close, true, "replay, close"},
               {&MainGameLetterSong::btn_backplay, &MainGameLetterSong::btn_playagain, true, "replay, again"},
               {&MainGameLetterSong::btn_backplay, &MainGameLetterSong::btn_share, true, "replay, share"},
               {&MainGameLetterSong::btn_close, &MainGameLetterSong::btn_backplay, false, "close, replay"},
               {&MainGameLetterSong::btn_playagain, &MainGameLetterSong::btn_backplay, false, "again, replay"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    Reopen();
    log.clear();
    const auto song = OpenSong();
    ChooseAvatar(song);
    Tap(song->recordButton->node());
    RunFor(2.5);
    Tap(song->btn_recordclose->node());
    ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->btn_backplay->node()); }, 5));
    ASSERT_TRUE(song->RecordScr->isRecording());
    Tap(((*song).*c.first)->node());
    RunFor(0.05);
    ASSERT_TRUE(demo::CanTouch(((*song).*c.second)->node()));
    Tap(((*song).*c.second)->node());
    RunFor(2);
    const auto replays = std::ranges::count_if(log, [](const std::string& line) { return line.starts_with("回放"); });
    EXPECT_EQ(replays, c.replays ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(song), c.replays);
    if (c.replays && song) {
      EXPECT_TRUE(song->RecordPage->active());
      EXPECT_FALSE(song->sharemask->active());
      EXPECT_TRUE(AtEndPage(song));
    }
  }
}

// The video starts 1.2 s into the take's sound, and the end page comes back 1.2 s after that sound has ended.
TEST_F(SongTest, TheReplaysEndPageComesBackAfterTheWholeTakeAndTheVideosDelay) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  RunFor(3);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  ASSERT_TRUE(RunUntil([song] { return song->RecordScr->waitPlayAudio && !song->RecordScr->isRecording(); }, 5));
  const float take = song->RecordScr->waitPlayAudio->length();
  Tap(song->btn_backplay->node());
  ASSERT_TRUE(song->RecordPage->active());
  EXPECT_NEAR(Time([song] { return song->VideoRawImg->isPlaying(); }), 1.2, 0.05);
  EXPECT_NEAR(Time([song] { return song->gameEndPage->active(); }), take, 0.1);
}

TEST_F(SongTest, LeavingRightAfterTheStopStillSavesAndUploadsTheTake) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  RunFor(2.5);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->btn_close->node()); }, 5));
  EXPECT_TRUE(song->RecordScr->isRecording());
  Tap(song->btn_close->node());
  ASSERT_TRUE(RunUntilScene("GameLevelListNew"));
  ASSERT_TRUE(server.WaitFor(kUpload));
  EXPECT_TRUE(ReadFile(data / "soundRec.wav"));
}

TEST_F(SongTest, AFailedUploadIsShownWithItsStatus) {
  server.Inject({.path = std::string("*") + kUpload, .status = 500});
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->recordButton->node());
  RunFor(2);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(RunUntilEvent(UIEventCode::ShowErrorText, 10));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), testing::Contains("文件上传失败[500]"));
}

TEST_F(SongTest, AShareHandsBackTheSongsAddressOnceHoweverOftenThePanelOpened) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  for (int opening = 0; opening < 2; ++opening) {
    Tap(song->btn_share->node());
    ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->btn_sharefri->node()); }));
    RunFor(1.1);
    if (opening == 0) {
      Tap(song->sharemaskButton->node());
      ASSERT_TRUE(RunUntil([song] { return !song->sharemask->active(); }));
    }
  }
  const demo::Request read = server.Last(kRead);
  EXPECT_EQ(read.Field("version"), "5");
  EXPECT_EQ(read.Field("themeId"), "7");
  Tap(song->btn_sharefri->node());
  ASSERT_TRUE(RunUntilHandBack());
  ASSERT_THAT(handBacks, SizeIs(1));
  EXPECT_EQ(
      handBacks[0],
      fmt::format(R"([{{"share":"sharefriend","info":"songshare","url":"{}/songs/5_7/music.mp3"}}])", server.Url()));
}

TEST_F(SongTest, AShareBeforeTheAddressArrivedCarriesNoAddress) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  server.Inject({.kind = demo::Fault::Stall, .path = std::string("*") + kRead});
  Tap(song->btn_share->node());
  ASSERT_TRUE(RunUntil([song] { return demo::CanTouch(song->btn_sharefri->node()); }));
  RunFor(1.1);
  Tap(song->btn_sharefri->node());
  ASSERT_TRUE(RunUntilHandBack());
  EXPECT_THAT(handBacks, ElementsAre(R"([{"share":"sharefriend","info":"songshare","url":null}])"));
  server.Release();
}

TEST_F(SongTest, EachThemesSongStandsOnItsOwnObject) {
  const struct {
    std::string_view lesson, object;
    bool pinyin;
  } themes[] = {{"letters-song", "LetterSongRecord", false}, {"pinyin-song", "PhoneticSongRecord", true}};
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.lesson);
    Reopen();
    const auto song = OpenSong(theme.lesson);
    EXPECT_EQ(song->node().name, theme.object);
    EXPECT_EQ(dynamic_cast<PhoneticSongGame*>(song.get()) != nullptr, theme.pinyin);
  }
}

TEST_F(SongTest, PlayingAgainReopensTheSongAtItsTitle) {
  const auto song = OpenSong();
  ChooseAvatar(song);
  Tap(song->btn_recordclose->node());
  ASSERT_TRUE(AtEndPage(song));
  Tap(song->btn_playagain->node());
  ASSERT_TRUE(RunUntil([song] { return !song; }));
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<MainGameLetterSong>().empty(); }));
  EXPECT_TRUE(demo::Visible<MainGameLetterSong>().front()->titlemask->active());
}

}  // namespace
}  // namespace tumbo
