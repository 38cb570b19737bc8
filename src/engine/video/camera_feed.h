// The device's cameras, as a live texture.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/graphics/image.h"
#include "engine/scene/engine.h"

namespace tumbo {

struct CameraDevice {
  std::string name;
  bool frontFacing = false;
  float rotation = 0;  // Degrees clockwise that its pictures have to be turned.
};

// Where the pictures come from. As it stands it is a machine without a camera; real ones are the host's business.
class CameraInput {
 public:
  virtual ~CameraInput() = default;
  virtual std::vector<CameraDevice> Devices() const { return {}; }
  virtual bool Open(const std::string& /*name*/) { return false; }
  // A new picture, if there is one `seconds` after opening. It must not block.
  virtual std::optional<Bitmap> Look(double /*seconds*/) { return std::nullopt; }
  virtual void Close() {}
};

// One front camera that shows a video file, round and round.
std::unique_ptr<CameraInput> OpenFileCamera(std::filesystem::path video);

class CameraFeed : public Service {
 public:
  explicit CameraFeed(std::shared_ptr<CameraInput> input = std::make_shared<CameraInput>()) : input(std::move(input)) {}

  std::vector<CameraDevice> Devices() const { return input->Devices(); }
  // Null when that camera does not open. The texture has no size until the first picture arrives, which is when
  // `viewer` is given it.
  TextureRef Start(const std::string& name, Handle<Image> viewer = {});
  void Stop();
  bool isRunning() const { return live != nullptr; }

  void Tick(Phase phase) override;
  void Close() override { Stop(); }

 private:
  std::shared_ptr<CameraInput> input;
  TextureRef live;
  Handle<Image> shownIn;
  double seconds = 0;
};

}  // namespace tumbo
