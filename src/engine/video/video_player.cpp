#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/graphics/image.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

constexpr double kLongestVideo = 3600;
constexpr float kHighestFrameRate = 240;

// The picture due at that time, from a reader of its own: a texture lets go of its pixels once the GPU has them, and
// may want them again long after, when the video is closed.
std::function<Bitmap()> PictureAt(MediaFileRef file, double time) {
  return [file = std::move(file), time] {
    const auto reader = FrameReader::Open(file);
    if (!reader) return Bitmap(1, 1, kBlack);
    (*reader)->AdvanceTo(time);
    return (*reader)->Picture();
  };
}

Texture::PlaneSource PlanesAt(MediaFileRef file, double time) {
  return [file = std::move(file), time]() -> std::optional<Planes> {
    const auto reader = FrameReader::Open(file);
    if (!reader) return std::nullopt;
    (*reader)->AdvanceTo(time);
    return (*reader)->PlanarPicture();
  };
}

}  // namespace

class VideoClocks : public Service {
 public:
  std::vector<Handle<VideoPlayer>> players;
  bool held = false;

  void Tick(Phase phase) override {
    if (phase != Phase::Media) return;
    std::erase_if(players, [](const auto& player) { return !player; });
    if (held && Get<Clock>().timeScale != 0) held = false;
    const bool holding = held;
    // By index and count, without a copy of the list: a player made meanwhile waits for the next frame.
    for (size_t i = 0, count = players.size(); i < count; ++i) {
      const Handle<VideoPlayer> player = players[i];
      if (!player) continue;
      if (holding && player->playhead.state() == Playhead::State::Playing) {
        player->playhead.Pause();
        player->heldByHold = true;
      } else if (!holding && std::exchange(player->heldByHold, false)) {
        player->playhead.Play();
      }
      if (player) player->Advance();
    }
  }
};

void HoldVideos() { Get<VideoClocks>().held = true; }

void ReleaseVideos() { Get<VideoClocks>().held = false; }

VideoPlayer::VideoPlayer() { Get<VideoClocks>().players.emplace_back(*this); }

Result<> VideoPlayer::Prepare(const std::filesystem::path& file) { return Open(MediaFile::Open(file)); }

Result<> VideoPlayer::PrepareBytes(std::string bytes) { return Open(MediaFile::FromBytes(std::move(bytes))); }

void VideoPlayer::Close() {
  Unload();
  screen = std::make_shared<Texture>();
}

void VideoPlayer::Unload() {
  reader.reset();
  file.reset();
  decoding.reset();
  heldInBackground = heldByHold = false;
  seconds = 0;
  playhead.Load(nullptr, 0);
}

Result<> VideoPlayer::Open(const Result<MediaFileRef>& opened) {
  Unload();
  auto pictures = opened ? FrameReader::Open(*opened) : opened.failure();
  if (pictures && (*pictures)->seconds() <= 0) pictures = Failure{"it has no length"};
  if (!pictures) {
    LogError("cannot play a video: {}", pictures.failure().reason);
    return pictures.failure();
  }
  reader = *pictures;
  file = *opened;
  seconds = std::min(reader->seconds(), kLongestVideo);
  rate = std::min(reader->frameRate(), kHighestFrameRate);
  playhead.Load(AudioClip::SoundTrackOf(file), seconds);

  screen->SetSource(reader->size(), [] { return Bitmap(1, 1, kBlack); });
  shownFrame = -1;
  ShowFrame();
  if (auto* image = node().Get<Image>()) image->SetSprite(screen);
  return {};
}

void VideoPlayer::Play() {
  if (reader && enabled() && node().activeInTree()) playhead.Play();
}

void VideoPlayer::Pause() {
  heldInBackground = heldByHold = false;
  playhead.Pause();
}

void VideoPlayer::Stop() {
  heldInBackground = heldByHold = false;
  playhead.Stop();
  ShowFrame();
}

void VideoPlayer::Seek(double time) {
  playhead.Seek(time);
  ShowFrame();
}

void VideoPlayer::OnFocus(bool focused) {
  if (focused && std::exchange(heldInBackground, false)) playhead.Play();
  if (focused || !isPlaying()) return;
  playhead.Pause();
  heldInBackground = true;
}

void VideoPlayer::Advance() {
  const bool ended = playhead.Advance(volume, loop);
  ShowFrame();
  if (ended) onEnd.Emit();
}

void VideoPlayer::ShowFrame() {
  if (decoding && decoding->IsDone()) {
    Frame made = std::exchange(decoding, std::nullopt)->Outcome();
    if (auto* planes = std::get_if<Planes>(&made)) {
      screen->SetPlanes(std::move(*planes), PlanesAt(file, decodingTime), PictureAt(file, decodingTime));
    } else {
      screen->SetPixels(std::get<Bitmap>(std::move(made)), PictureAt(file, decodingTime));
    }
  }
  // While the worker is busy the pictures that fall due are skipped, so a slow device stays with the sound.
  if (!reader || decoding || std::exchange(shownFrame, frame()) == frame()) return;
  const double time = shownFrame / static_cast<double>(rate);
  // The GPU is given the decoder's planes, and turns them into colours as it draws, which are only made here for
  // whoever reads the pixels: three eighths of the bytes to hold and to send up.
  if (Get<Clock>().isVirtual()) {
    screen->SetPlanes(
        screen->size(),
        [reader = reader, time] {
          reader->AdvanceTo(time);
          return reader->PlanarPicture();
        },
        [reader = reader, time] {
          reader->AdvanceTo(time);
          return reader->Picture();
        });
  } else {
    decoding = OnWorker([reader = reader, time]() -> Frame {
      reader->AdvanceTo(time);
      if (auto planes = reader->PlanarPicture()) return *std::move(planes);
      return reader->Picture();
    });
    decodingTime = time;
  }
}

}  // namespace tumbo
