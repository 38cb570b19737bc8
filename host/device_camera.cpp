/*
 * Lists and reads cameras through a device library that is opened at run time, on first need.
 * Devices and Open both go through Driver, which loads the library and finds the input format
 * once. Open then starts a thread that decodes pictures into a single slot, from which Look takes
 * the newest; Close ends the thread and empties the slot.
 */
#include "host/device_camera.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

#include <dlfcn.h>

#include <mutex>
#include <thread>

#include "engine/video/frame_reader.h"

namespace tumbo::desktop {
namespace {

// FFmpeg's device layer, loaded when a camera is first looked for: it brings some forty libraries of its own, which a
// start without a camera does not need. It is never unloaded, since FFmpeg keeps pointers to the drivers it adds.
class DeviceLibrary {
 public:
  static std::unique_ptr<const DeviceLibrary> Load() {
    // The major version comes from the headers compiled against, so that the functions found by
    // name match their declarations: major 60 gives libavdevice.so.60.
    static constexpr char kName[] = "libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR);
    void* library = dlopen(kName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
      fmt::print(stderr, "tumbo: no cameras: {}\n", dlerror());
      return nullptr;
    }
    std::unique_ptr<DeviceLibrary> loaded(new DeviceLibrary(library));
    if (!loaded->registerAll || !loaded->listInputSources || !loaded->freeListDevices) {
      fmt::print(stderr, "tumbo: no cameras: {} lacks the functions it should have\n", kName);
      return nullptr;
    }
    // Has to run before av_find_input_format, which knows a device driver only once it is
    // registered.
    loaded->registerAll();
    return loaded;
  }

  decltype(&avdevice_list_input_sources) listInputSources;
  decltype(&avdevice_free_list_devices) freeListDevices;

 private:
  explicit DeviceLibrary(void* library)
      : listInputSources(Find<decltype(listInputSources)>(library, "avdevice_list_input_sources")),
        freeListDevices(Find<decltype(freeListDevices)>(library, "avdevice_free_list_devices")),
        registerAll(Find<decltype(registerAll)>(library, "avdevice_register_all")) {}

  template <class Function>
  static Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
  }

  decltype(&avdevice_register_all) registerAll;
};

class DeviceCamera : public CameraInput {
 public:
  explicit DeviceCamera(const char* driverName) : driverName(driverName) {}

  std::vector<CameraDevice> Devices() const override {
    AVDeviceInfoList* list = nullptr;
    if (!Driver() || devices->listInputSources(driver, nullptr, nullptr, &list) < 0) return {};
    std::vector<CameraDevice> found;
    for (const AVDeviceInfo* device : std::span(list->devices, list->nb_devices)) {
      found.push_back({.name = device->device_name, .frontFacing = true});
    }
    devices->freeListDevices(&list);
    return found;
  }

  bool Open(const std::string& name) override {
    AVFormatContext* device = nullptr;
    if (!Driver() || Media()->avformat_open_input(&device, name.c_str(), driver, nullptr) < 0) return false;
    auto decoder = Decoder::Adopt(device, AVMEDIA_TYPE_VIDEO);
    if (!decoder) return false;
    // Assigning over a running watcher stops and joins it. The stop request is looked at between
    // pictures only, so ending the thread can take until the device delivers its next one.
    watcher = std::jthread([this, source = *std::move(decoder)](std::stop_token stop) mutable {
      for (FrameReader reader(std::move(source)); !stop.stop_requested() && reader.Advance();) Swap(reader.Picture());
    });
    return true;
  }

  // Leaves the slot empty, so each picture is handed out once and a second look before the next
  // picture gives nothing.
  std::optional<Bitmap> Look(double) override { return Swap(std::nullopt); }

  void Close() override {
    // This joins the thread, after which nobody else writes the slot. Emptying it first could let
    // a late picture survive the close.
    watcher = {};
    newest.reset();
  }

 private:
  std::optional<Bitmap> Swap(std::optional<Bitmap> picture) {
    const std::scoped_lock lock(newestLock);
    return std::exchange(newest, std::move(picture));
  }

  // Loads the device layer on first use.
  const AVInputFormat* Driver() const {
    if (!tried) {
      // Set before the attempt, so that a failed load is neither repeated nor reported again by
      // this camera.
      tried = true;
      devices = Media() ? DeviceLibrary::Load() : nullptr;
      if (devices) driver = Media()->av_find_input_format(driverName);
    }
    return driver;
  }

  const char* driverName;
  mutable bool tried = false;
  mutable std::unique_ptr<const DeviceLibrary> devices;
  mutable const AVInputFormat* driver = nullptr;
  std::mutex newestLock;
  std::optional<Bitmap> newest;
  // Declared last and so destroyed first: the thread is joined while the slot and its lock still
  // exist.
  std::jthread watcher;  // A device blocks until its next picture, so it is read off the engine's thread.
};

}  // namespace

std::unique_ptr<CameraInput> OpenDeviceCamera(const char* driver) { return std::make_unique<DeviceCamera>(driver); }

}  // namespace tumbo::desktop
