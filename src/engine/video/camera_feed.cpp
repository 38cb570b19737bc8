#include "engine/video/camera_feed.h"

#include <cmath>

#include "engine/scene/clock.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

class FileCamera : public CameraInput {
 public:
  explicit FileCamera(std::filesystem::path video) : video(std::move(video)) {}

  std::vector<CameraDevice> Devices() const override { return {{.name = video.filename(), .frontFacing = true}}; }

  bool Open(const std::string&) override {
    const auto file = MediaFile::Open(video);
    const auto opened = file ? FrameReader::Open(*file) : file.failure();
    if (opened) reader = *opened;
    return reader != nullptr;
  }

  std::optional<Bitmap> Look(double seconds) override {
    const double before = reader->time();
    reader->AdvanceTo(reader->seconds() > 0 ? std::fmod(seconds, reader->seconds()) : 0);
    return reader->time() == before ? std::nullopt : std::optional(reader->Picture());
  }

  void Close() override { reader.reset(); }

 private:
  std::filesystem::path video;
  std::shared_ptr<FrameReader> reader;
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
