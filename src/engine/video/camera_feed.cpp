#include "engine/video/camera_feed.h"

#include <cmath>

#include "engine/io/worker.h"
#include "engine/scene/clock.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

class FileCamera : public CameraInput {
 public:
  explicit FileCamera(std::filesystem::path video) : video(std::move(video)) {}

  std::vector<CameraDevice> Devices() const override { return {{.name = video.filename(), .frontFacing = true}}; }

  bool Open(const std::string&) override {
    Close();
    const auto file = MediaFile::Open(video);
    const auto opened = file ? FrameReader::Open(*file) : file.failure();
    if (opened) reader = *opened;
    return reader != nullptr;
  }

  // A picture is decoded on a worker, as a real camera's arrive from a thread of its own: it is given at the first
  // look after it is ready, and the next one is asked for then.
  std::optional<Bitmap> Look(double seconds) override {
    std::optional<Bitmap> ready;
    if (next && next->IsDone()) ready = std::exchange(next, std::nullopt)->Outcome();
    if (!next) {
      const double time = reader->seconds() > 0 ? std::fmod(seconds, reader->seconds()) : 0;
      next = OnWorker([reader = reader, time]() -> std::optional<Bitmap> {
        const double before = reader->time();
        reader->AdvanceTo(time);
        return reader->time() == before ? std::nullopt : std::optional(reader->Picture());
      });
    }
    return ready;
  }

  // A picture being decoded meanwhile keeps the reader it was decoded from.
  void Close() override {
    reader.reset();
    next.reset();
  }

 private:
  std::filesystem::path video;
  std::shared_ptr<FrameReader> reader;
  std::optional<Work<std::optional<Bitmap>>> next;
};

}  // namespace

std::unique_ptr<CameraInput> OpenFileCamera(std::filesystem::path video) {
  return std::make_unique<FileCamera>(std::move(video));
}

TextureRef CameraFeed::Start(const std::string& name, Handle<Image> viewer) {
  Stop();
  shownIn = std::move(viewer);
  seconds = 0;
  if (input->Open(name)) return live = std::make_shared<Texture>();
  LogWarning("the camera {} cannot be opened", name);
  return nullptr;
}

void CameraFeed::Stop() {
  if (std::exchange(live, nullptr)) input->Close();
}

void CameraFeed::Tick(Phase phase) {
  if (phase != Phase::Media || !live) return;
  auto picture = input->Look(seconds += Get<Clock>().realDelta());
  if (!picture) return;
  live->SetPixels(*std::move(picture));
  if (const auto viewer = std::exchange(shownIn, {})) viewer->SetSprite(live);
}

}  // namespace tumbo
