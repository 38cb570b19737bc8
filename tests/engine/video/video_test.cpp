#include <malloc.h>

#include <random>
#include <thread>

#include "engine/audio/media_file.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "engine/ui/builder.h"
#include "engine/video/camera_feed.h"
#include "engine/video/frame_reader.h"
#include "engine/video/gif.h"
#include "engine/video/video_player.h"
#include "tests/support/engine/ear.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;

std::string NameOf(Color color) {
  const auto is = [&](Vec3 pure) { return glm::distance(Vec3(color.r, color.g, color.b), pure) < 0.04f; };
  return is({1, 0, 0}) ? "red" : is({0, 1, 0}) ? "green" : is({0, 0, 1}) ? "blue" : "other";
}

std::string ColourOf(const TextureRef& texture) { return NameOf(texture->ReadPixels().Sample({0, 0})); }

class VideoTest : public EngineTest {
 protected:
  VideoTest() {
    player.onEnd.Connect(owner, [this] { ++ends; });
  }

  std::string Shown() { return ColourOf(image.sprite().texture); }

  Ear& ear = Ear::Install();
  Image& image = SceneRoot().AddChild("Screen").Add<Image>();
  VideoPlayer& player = image.node().Add<VideoPlayer>();
  int ends = 0;
};

TEST_F(VideoTest, ItPlaysWithItsSoundToTheEndEvenWhenItsFileIsCleanedUp) {
  ASSERT_TRUE(WriteFile(data / "video", ColoursVideo()));
  ASSERT_TRUE(player.Prepare(data / "video"));
  fs::remove(data / "video");
  EXPECT_THAT(image.sprite().size(), IsAt(64, 32));
  EXPECT_EQ(player.frameCount(), 30);
  EXPECT_EQ(player.frameRate(), 10);
  EXPECT_EQ(Shown(), "red");

  SetTimeScale(0);
  player.SetVolume(0.5f);
  player.Play();
  RunFrames(59);
  EXPECT_EQ(Shown(), "red");
  RunFrames(2);
  EXPECT_EQ(Shown(), "green");
  EXPECT_NEAR(ear.Peak(0.3), 1 / 16.f, 0.01);
  EXPECT_THAT(Get<Audio>().sources(), IsEmpty());

  RunFrames(200);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(Shown(), "blue");
  player.Play();
  RunFrames();
  EXPECT_EQ(Shown(), "red");
}

TEST_F(VideoTest, ItSeeksBothWaysPausesAndLoops) {
  ASSERT_TRUE(player.PrepareBytes(ColoursVideo()));
  for (const auto& [time, colour] : {std::pair{2.0, "blue"}, {1.95, "green"}, {0.9, "red"}, {99.0, "blue"}}) {
    player.Seek(time);
    EXPECT_EQ(Shown(), colour) << time;
  }
  player.Seek(1);
  player.loop = true;
  player.Play();
  RunFrames(30);
  player.Pause();
  RunFor(5);
  EXPECT_EQ(player.frame(), 15);
  EXPECT_EQ(ear.Peak(0.1), 0);

  player.Play();
  RunFor(5);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(Shown(), "red");
}

TEST_F(VideoTest, ItWaitsWhileTheAppIsAway) {
  ASSERT_TRUE(player.PrepareBytes(ColoursVideo()));
  player.Play();
  engine.SetFocus(false);
  RunFor(5);
  EXPECT_EQ(player.time(), 0);
  engine.SetFocus(true);
  EXPECT_TRUE(RunUntil([&] { return ends == 1; }, 3.1));
}

TEST_F(VideoTest, HighDefinitionColoursAndOddWidthsComeOutRight) {
  ASSERT_TRUE(player.PrepareBytes(Ffmpeg(
      "-f lavfi -i color=lime:70x18:10:1 -vf scale=in_color_matrix=bt601:out_color_matrix=bt709 -colorspace bt709",
      ".mp4")));
  EXPECT_EQ(Shown(), "green");
  EXPECT_GT(player.texture()->ReadPixels().Sample({69, 17}).g, 0.9f);
}

// The GPU is given a video's planes and turns them into colours as it draws, by the same matrix and range as the
// bitmap that the frame is converted into for reading: the picture on the screen is that bitmap drawn, to within a
// few levels, at the video's own size and larger, to the last row and column, in standard and high definition, in
// narrow and full range, and turned as a phone says it was held.
TEST_F(VideoTest, AVideoDrawnFromItsPlanesLooksAsItsPictureInColoursDoes) {
  Builder scene{SceneRoot()};
  const auto canvas = scene.Canvas("Canvas");
  canvas->FitScreen();
  const auto shown = canvas.Image("Shown", kFill, {});
  auto& video = shown->node().Add<VideoPlayer>();
  // Smooth, so that the colour differences, which are shared by four pixels, are the same whichever pixels blend them.
  const std::string gradients = "-f lavfi -i gradients=size=320x180:rate=10:duration=1:speed=0.1 -c:v libx264 ";
  for (const auto& [options, screen] : {
           std::pair{gradients + "-pix_fmt yuv420p", Vec2(320, 180)},
           {gradients + "-pix_fmt yuv420p", Vec2(1000, 600)},
           {gradients + "-pix_fmt yuv420p -vf scale=out_color_matrix=bt709 -colorspace bt709", Vec2(500, 300)},
           {gradients + "-pix_fmt yuvj420p -color_range pc", Vec2(320, 180)},
           {gradients + "-pix_fmt yuv420p", Vec2(180, 320)},
       }) {
    engine.SetScreenSize(screen);
    std::string movie = Ffmpeg(options, ".mp4");
    if (screen.y > screen.x) {
      ASSERT_TRUE(WriteFile(data / "stored.mp4", movie));
      RunTool("ffmpeg -nostdin -v error -i stored.mp4 -c copy -metadata:s:v rotate=90 turned.mp4", data.path());
      movie = *ReadFile(data / "turned.mp4");
    }
    ASSERT_TRUE(video.PrepareBytes(movie));
    video.Seek(0.5);
    RunFrames();
    ASSERT_TRUE(video.texture()->planar());
    // Every screen has the picture's shape; a tall one, that of the video turned.
    EXPECT_EQ(video.texture()->size().x > video.texture()->size().y, screen.x > screen.y);
    const Bitmap fromPlanes = Get<Renderer>().CaptureScreen();
    const auto reader = *FrameReader::Open(MediaFile::FromBytes(movie));
    reader->AdvanceTo(0.5);
    shown->SetSprite(Texture::FromBitmap(reader->Picture()));
    const Bitmap fromColours = Get<Renderer>().CaptureScreen();

    ASSERT_EQ(fromPlanes.rgba.size(), fromColours.rgba.size());
    // A wrong matrix or range shows all over, and a sample from the wrong plane along the sides.
    int near = 0, nearOnTheSides = 0, sides = 0;
    for (int y = 0; y < fromPlanes.height; ++y) {
      for (int x = 0; x < fromPlanes.width; ++x) {
        const uint8_t *planes = fromPlanes.At(x, y), *colours = fromColours.At(x, y);
        bool close = true;
        for (int channel = 0; channel < 3; ++channel) close &= std::abs(planes[channel] - colours[channel]) <= 4;
        near += close;
        if (x == 0 || y == 0 || x + 1 == fromPlanes.width || y + 1 == fromPlanes.height) {
          ++sides;
          nearOnTheSides += close;
        }
      }
    }
    EXPECT_GT(near, fromPlanes.width * fromPlanes.height * 99 / 100) << options << " on " << screen.x;
    EXPECT_GT(nearOnTheSides, sides * 99 / 100) << options << " on " << screen.x;
  }
}

// The shader turns the planes of one picture at a time into colours, so that two videos drawn together, and a
// picture between them, each show their own.
TEST_F(VideoTest, TwoVideosDrawnTogetherShowTheirOwnPictures) {
  engine.SetScreenSize({300, 100});
  Builder scene{SceneRoot()};
  const auto canvas = scene.Canvas("Canvas");
  canvas->FitScreen();
  const std::string colours = ColoursVideo();
  std::vector<VideoPlayer*> players;
  const auto third = [](float left) { return Place{.anchor = Anchor::Left, .at = {left, 0}, .size = {100, 100}}; };
  for (const float left : {0, 200}) {
    players.push_back(&canvas.Image("Video", third(left), {}).Add<VideoPlayer>());
    ASSERT_TRUE(players.back()->PrepareBytes(colours));
  }
  canvas.Image("Between", third(100), {.sprite = Texture::FromBitmap(Bitmap(4, 4, Color{0, 1, 0, 1}))});
  players[1]->Seek(2.5);
  RunFrames();
  ASSERT_TRUE(players[0]->texture()->planar());
  const Bitmap screen = Get<Renderer>().CaptureScreen();
  EXPECT_EQ(NameOf(screen.Sample({50, 50})) + NameOf(screen.Sample({150, 50})) + NameOf(screen.Sample({250, 50})),
            "redgreenblue");
}

// What the heap gives out, however it was had.
size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// A decoder holds the pictures that the stream's reordering still needs, and no more: those go once they are used,
// and all of them when it seeks, as a looping video does at its end, not only when the video is closed.
TEST_F(VideoTest, ADecoderHoldsOnlyThePicturesThatTheStreamStillNeeds) {
  // Each picture takes 1.4 MB, and the encoder reorders them three at a time.
  const std::string movie = Ffmpeg("-f lavfi -i testsrc=size=1280x720:rate=10:duration=2 -c:v libx264 -bf 3", ".mp4");
  constexpr size_t kPicture = size_t{1280} * 720 * 3 / 2;
  const auto decoder = *Decoder::Open(MediaFile::FromBytes(movie), AVMEDIA_TYPE_VIDEO);
  const size_t before = HeapInUse();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(decoder->NextFrame());
  EXPECT_GE(Decoder::PictureBytes(), kPicture * 3);
  decoder->Seek(0);
  EXPECT_LT(HeapInUse() - before, kPicture);
  EXPECT_LT(Decoder::PictureBytes(), kPicture);
  const AVFrame* first = decoder->NextFrame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->best_effort_timestamp, 0);
}

TEST_F(VideoTest, APhoneVideoShowsTheWayUpThatItsDisplayMatrixSays) {
  // Four colours, one in each quarter, so that any turn or mirror shows.
  const std::string stored = Ffmpeg(
      "-f lavfi -i color=red:64x32:10:1,drawbox=32:0:32:16:lime:fill,drawbox=0:16:32:16:blue:fill,"
      "drawbox=32:16:32:16:white:fill -c:v libx264 -pix_fmt yuv444p",
      ".mp4");
  ASSERT_TRUE(WriteFile(data / "stored.mp4", stored));
  for (const int rotate : {0, 90, 180, 270}) {
    const std::string name = fmt::format("turned{}.mp4", rotate);
    RunTool(fmt::format("ffmpeg -nostdin -v error -i stored.mp4 -c copy -metadata:s:v rotate={} {}", rotate, name),
            data.path());
    RunTool(fmt::format("ffmpeg -nostdin -v error -i {} -frames:v 1 -f rawvideo -pix_fmt rgba {}.rgba", name, name),
            data.path());
    ASSERT_TRUE(player.Prepare(data / name));
    const Bitmap shown = player.texture()->ReadPixels();
    const std::string reference = *ReadFile(data / (name + ".rgba"));
    ASSERT_EQ(shown.rgba.size(), reference.size()) << rotate;
    EXPECT_THAT(player.texture()->size(), IsAt(shown.width, shown.height));
    for (const Vec2& at : {Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.75f)}) {
      const int x = static_cast<int>(at.x * shown.width), y = static_cast<int>(at.y * shown.height);
      const size_t i = (static_cast<size_t>(y) * shown.width + x) * 4;
      for (size_t channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(shown.rgba[i + channel], static_cast<uint8_t>(reference[i + channel]), 24)
            << rotate << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(VideoTest, ABadFileLeavesNothingToPlay) {
  const std::string indexFirst = ColoursVideo("-movflags faststart"), indexLast = ColoursVideo();
  std::string noise(20000, 0);
  std::ranges::generate(noise, std::mt19937(1));
  for (const auto& bytes : {noise, ToneFile(1, ".mp3"), indexFirst.substr(0, indexFirst.size() * 2 / 3),
                            indexLast.substr(0, indexLast.size() / 2)}) {
    ASSERT_TRUE(player.PrepareBytes(indexLast));
    log.clear();
    EXPECT_FALSE(player.PrepareBytes(bytes));
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(Logged("cannot play a video"));
  }
  EXPECT_FALSE(player.Prepare(data / "missing.mp4"));
  EXPECT_FALSE(player.Prepare(data.path()));
}

TEST(VideoOnTheRealClock, PicturesArriveFromAWorkerAndThePlayerMayDieMeanwhile) {
  Engine engine({});
  auto& player = SceneRoot().AddChild("Screen").Add<VideoPlayer>();
  ASSERT_TRUE(player.PrepareBytes(ColoursVideo()));
  player.Seek(2.5);
  EXPECT_EQ(ColourOf(player.texture()), "other");
  for (int tries = 0; ColourOf(player.texture()) != "blue" && tries < 30000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step();
  }
  EXPECT_EQ(ColourOf(player.texture()), "blue");
  player.Seek(1);
  player.node().Destroy();
  engine.Step();
  EXPECT_THAT(engine.faults(), IsEmpty());
}

// Software OpenGL keeps a copy of every picture, so a picture of the video is let go here once it is up: the screen
// goes on showing it, and it is decoded afresh when it is wanted again, though the video is closed by then.
TEST(VideoOnTheRealClock, APictureIsLetGoOnceItIsUpAndDecodedAgainWhenWanted) {
  Engine engine({});
  const auto display = OpenHeadlessDisplay();
  engine.Provide(std::make_shared<Renderer>(display));
  engine.SetScreenSize({200, 100});
  Builder scene{SceneRoot()};
  const auto canvas = scene.Canvas("Canvas");
  canvas->FitScreen();
  auto& player = canvas.Image("Screen", kFill, {}).Add<VideoPlayer>();
  ASSERT_TRUE(player.PrepareBytes(ColoursVideo()));
  player.Seek(2.5);
  const TextureRef picture = player.texture();
  for (int tries = 0; ColourOf(picture) != "blue" && tries < 30000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step();
  }
  // The decoder's planes: a byte and a half a pixel, where colours take four, and the same on the GPU.
  constexpr size_t kPlanes = size_t{64} * 32 * 3 / 2;
  EXPECT_EQ(picture->heldBytes(), kPlanes);
  EXPECT_EQ(NameOf(Get<Renderer>().CaptureScreen().Sample(ScreenSize() / 2.f)), "blue");
  EXPECT_EQ(picture->heldBytes(), 0u);
  EXPECT_EQ(display->HeldBytes(), kPlanes);
  player.Close();
  EXPECT_EQ(ColourOf(picture), "blue");
  EXPECT_THAT(engine.faults(), IsEmpty());
}

TEST_F(VideoTest, AGifGivesItsFramesAndTheirDelays) {
  const std::string gif = Ffmpeg(
      "-filter_complex 'color=red:8x4:5:0.2[r]; color=lime:8x4:5:0.2[g]; [r][g]concat, split[a][b]; "
      "[a]palettegen[p]; [b][p]paletteuse' -final_delay 50",
      ".gif");
  const auto frames = DecodeGif(gif);
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 2u);
  EXPECT_THAT(frames->at(0).texture->size(), IsAt(8, 4));
  EXPECT_EQ(ColourOf(frames->at(0).texture) + ColourOf(frames->at(1).texture), "redgreen");
  EXPECT_FLOAT_EQ(frames->at(0).seconds, 0.2f);
  EXPECT_FLOAT_EQ(frames->at(1).seconds, 0.5f);
  EXPECT_FALSE(DecodeGif(gif.substr(0, 20)));
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Routine Keep(Task<Result<std::vector<GifFrame>>> loading, std::optional<Result<std::vector<GifFrame>>>& into) {
  into = co_await std::move(loading);
}

TEST_F(VideoTest, AGifThatIsLoadedIsDecodedOffTheGamesThread) {
  const std::string gif = Ffmpeg(
      "-filter_complex 'testsrc=size=320x240:rate=20:duration=4, split[a][b]; "
      "[a]palettegen[p]; [b][p]paletteuse'",
      ".gif");
  double begin = ThreadCpuSeconds();
  ASSERT_EQ(DecodeGif(gif)->size(), 80u);
  const double decoding = ThreadCpuSeconds() - begin;

  std::optional<Result<std::vector<GifFrame>>> loaded, broken;
  begin = ThreadCpuSeconds();
  image.StartRoutine(Keep(LoadGif(gif), loaded));
  image.StartRoutine(Keep(LoadGif(gif.substr(0, 20)), broken));
  ASSERT_TRUE(RunUntil([&] { return loaded && broken; }, 5));
  const double frames = ThreadCpuSeconds() - begin;
  EXPECT_LT(frames, decoding / 3) << "the frames decoded it: " << frames << " s against " << decoding;
  ASSERT_TRUE(*loaded);
  ASSERT_EQ((*loaded)->size(), 80u);
  EXPECT_THAT((*loaded)->back().texture->size(), IsAt(320, 240));
  EXPECT_FLOAT_EQ((*loaded)->front().seconds, 0.05f);
  EXPECT_FALSE(*broken);
  EXPECT_TRUE(Logged("cannot read a GIF"));
}

// Opening a film is answered at once, but its sound is measured by a worker: a container that keeps no length for it
// has every packet of it walked. A film without sound still opens, stays silent and says nothing of it.
TEST_F(VideoTest, AVideosSoundIsMeasuredOffTheThreadThatOpensIt) {
  const std::string video =
      Ffmpeg("-f lavfi -i color=red:64x32:1:d=240 -f lavfi -i sine=440:d=240 -c:v libx264 -c:a aac", ".mp4");
  const std::string mute = Ffmpeg("-f lavfi -i color=red:64x32:10:d=2 -c:v libx264 -pix_fmt yuv420p", ".mp4");
  // The first film of a run also opens the decoders. The bytes are copied before the clock starts.
  const auto file = MediaFile::FromBytes(video);
  ASSERT_TRUE(AudioClip::FromMedia(file));
  ASSERT_TRUE(FrameReader::Open(file));
  double begin = ThreadCpuSeconds();
  ASSERT_TRUE(FrameReader::Open(file));
  const double pictures = ThreadCpuSeconds() - begin;
  begin = ThreadCpuSeconds();
  const auto measured = AudioClip::FromMedia(file);
  const double measuring = ThreadCpuSeconds() - begin;
  ASSERT_TRUE(measured);
  EXPECT_NEAR((*measured)->length(), 240, 0.1);

  std::string bytes = video;
  begin = ThreadCpuSeconds();
  ASSERT_TRUE(player.PrepareBytes(std::move(bytes)));
  const double opening = ThreadCpuSeconds() - begin;
  EXPECT_LT(opening, pictures + measuring / 2)
      << "opening it measured the sound: " << opening << " s, against " << pictures << " s for its pictures and "
      << measuring << " s for its sound";
  EXPECT_EQ(player.frameCount(), 240);
  player.Play();
  RunFrames(30);
  EXPECT_NEAR(ear.Peak(0.3), 1 / 8.f, 0.01);

  ASSERT_TRUE(player.PrepareBytes(mute));
  player.Play();
  RunFrames(30);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(ear.Peak(0.3), 0);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(VideoTest, AFileCameraRunsRoundAndRoundUntilItIsStopped) {
  ASSERT_TRUE(WriteFile(data / "view", ColoursVideo()));
  auto& camera = engine.Provide(std::make_shared<CameraFeed>(OpenFileCamera(data / "view")));
  ASSERT_TRUE(camera.Start(camera.Devices().at(0).name, image));
  for (const char* colour : {"red", "green", "blue", "red"}) {
    RunFor(0.5);
    EXPECT_EQ(Shown(), colour);
    RunFor(0.5);
  }
  EXPECT_THAT(image.sprite().size(), IsAt(64, 32));
  camera.Stop();
  const int version = image.sprite().texture->version();
  RunFor(1);
  EXPECT_EQ(image.sprite().texture->version(), version);
}

TEST_F(VideoTest, AFileCameraDecodesOffTheGamesThread) {
  const std::string video = Ffmpeg("-f lavfi -i testsrc=size=1280x720:rate=30:duration=2 -g 1", ".mp4");
  ASSERT_TRUE(WriteFile(data / "view", video));
  const auto reader = FrameReader::Open(*MediaFile::Open(data / "view"));
  ASSERT_TRUE(reader);
  ASSERT_TRUE((*reader)->Advance());
  ASSERT_EQ((*reader)->Picture().width, 1280);
  double begin = ThreadCpuSeconds();
  ASSERT_TRUE((*reader)->Advance());
  ASSERT_EQ((*reader)->Picture().width, 1280);
  const double decoding = ThreadCpuSeconds() - begin;

  auto& camera = engine.Provide(std::make_shared<CameraFeed>(OpenFileCamera(data / "view")));
  ASSERT_TRUE(camera.Start(camera.Devices().at(0).name, image));
  double longest = 0;
  int versions = 0;
  for (int frame = 0, last = -1; frame < 60; ++frame) {
    begin = ThreadCpuSeconds();
    engine.Step();
    longest = std::max(longest, ThreadCpuSeconds() - begin);
    if (const auto& shown = image.sprite().texture; shown && std::exchange(last, shown->version()) != last) ++versions;
  }
  EXPECT_GT(versions, 20) << "the camera stood still";
  EXPECT_THAT(image.sprite().size(), IsAt(1280, 720));
  EXPECT_LT(longest, decoding / 2) << "a frame decoded a picture: " << longest << " s against " << decoding;
}

}  // namespace
}  // namespace tumbo
