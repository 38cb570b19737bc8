#include "host/device_camera.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

#include <mutex>
#include <thread>

#include "engine/video/frame_reader.h"

namespace tumbo::desktop {
namespace {

class DeviceCamera : public CameraInput {
 public:
  explicit DeviceCamera(const char* driverName) {
    av_log_set_level(AV_LOG_QUIET);
    avdevice_register_all();
    driver = av_find_input_format(driverName);
  }

  std::vector<CameraDevice> Devices() const override {
    AVDeviceInfoList* list = nullptr;
    if (!driver || avdevice_list_input_sources(driver, nullptr, nullptr, &list) < 0) return {};
    std::vector<CameraDevice> devices;
    for (const AVDeviceInfo* device : std::span(list->devices, list->nb_devices)) {
      devices.push_back({.name = device->device_name, .frontFacing = true});
    }
    avdevice_free_list_devices(&list);
    return devices;
  }

  bool Open(const std::string& name) override {
    AVFormatContext* device = nullptr;
    if (!driver || avformat_open_input(&device, name.c_str(), driver, nullptr) < 0) return false;
    auto decoder = Decoder::Adopt(device, AVMEDIA_TYPE_VIDEO);
    if (!decoder) return false;
    watcher = std::jthread([this, source = *std::move(decoder)](std::stop_token stop) mutable {
      for (FrameReader reader(std::move(source)); !stop.stop_requested() && reader.Advance();) Swap(reader.Picture());
    });
    return true;
  }

  std::optional<Bitmap> Look(double) override { return Swap(std::nullopt); }

  void Close() override {
    watcher = {};
    newest.reset();
  }

 private:
  std::optional<Bitmap> Swap(std::optional<Bitmap> picture) {
    const std::scoped_lock lock(newestLock);
    return std::exchange(newest, std::move(picture));
  }

  const AVInputFormat* driver;
  std::mutex newestLock;
  std::optional<Bitmap> newest;
  std::jthread watcher;  // A device blocks until its next picture, so it is read off the engine's thread.
};

}  // namespace

std::unique_ptr<CameraInput> OpenDeviceCamera(const char* driver) { return std::make_unique<DeviceCamera>(driver); }

}  // namespace tumbo::desktop
