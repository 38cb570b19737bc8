#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/graphics/image.h"
#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

constexpr double kLongestVideo = 3600;
constexpr float kHighestFrameRate = 240;

}  // namespace

class VideoClocks : public Service {
 public:
  std::vector<Handle<VideoPlayer>> players;

  void Tick(Phase phase) override {
    if (phase != Phase::Media) return;
    std::erase_if(players, [](const auto& player) { return !player; });
    for (const auto& player : std::vector(players)) player->Advance(Get<Clock>().realDelta());
  }
};

Result<> VideoPlayer::Prepare(const std::filesystem::path& file) {
  auto bytes = ReadFile(file);
  if (!bytes) LogError("{}", bytes.failure().reason);
  return PrepareBytes(bytes ? *std::move(bytes) : "");
}

Result<> VideoPlayer::PrepareBytes(std::string bytes) {
  if (!sound) {
    sound = node().Add<SoundSource>();
    Get<VideoClocks>().players.push_back(*this);
  }
  reader.reset();
  Stop();
  sound->clip.reset();
  seconds = 0;

  const auto file = std::make_shared<const std::string>(std::move(bytes));
  auto pictures = Demuxer::Open(file, AVMEDIA_TYPE_VIDEO);
  if (pictures && (*pictures)->stream().codecpar->width <= 0) pictures = Failure{"it has no pictures"};
  if (!pictures) {
    LogError("cannot play a video: {}", pictures.failure().reason);
    return pictures.failure();
  }
  reader = std::make_shared<FrameReader>(*std::move(pictures));
  seconds = std::min(reader->seconds(), kLongestVideo);
  rate = std::min(reader->frameRate(), kHighestFrameRate);
  if (Demuxer::Open(file, AVMEDIA_TYPE_AUDIO)) {
    if (const auto clip = AudioClip::FromFileBytes(file, "video")) sound->clip = *clip;
  }
  shownFrame = -1;
  ShowFrame();
  if (auto* image = node().Get<Image>()) image->SetSprite(screen);
  return {};
}

void VideoPlayer::Play() {
  if (!reader || playing || !isLive()) return;
  if (position >= seconds) position = 0;
  playing = true;
  sound->Play();
  sound->Seek(static_cast<float>(position));
}

void VideoPlayer::Pause() {
  playing = false;
  if (sound) sound->Stop();
}

void VideoPlayer::Stop() {
  Pause();
  Seek(0);
}

void VideoPlayer::Seek(double time) {
  position = std::clamp(time, 0.0, seconds);
  if (playing) {
    if (!sound->isPlaying() && !sound->isPaused()) sound->Play();
    sound->Seek(static_cast<float>(position));
  }
  ShowFrame();
}

void VideoPlayer::SetVolume(float volume) {
  if (sound) sound->volume = volume;
}

void VideoPlayer::Advance(double elapsed) {
  // Whoever pauses every sound source pauses the picture along with its sound.
  if (!playing || sound->isPaused()) return;
  position = std::min(position + elapsed, seconds);
  ShowFrame();
  if (position < seconds) return;
  Pause();
  if (loop) Play();
  onEnd.Emit();
}

void VideoPlayer::ShowFrame() {
  const int due = std::min(frame(), frameCount() - 1);
  if (!reader || std::exchange(shownFrame, due) == due) return;
  screen->SetSource(reader->size(), [reader = reader, time = due / static_cast<double>(rate)] {
    reader->AdvanceTo(time);
    return reader->Picture();
  });
}

}  // namespace tumbo
