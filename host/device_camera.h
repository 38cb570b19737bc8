// The desktop's cameras, through FFmpeg's device layer.
#pragma once

#include "engine/video/camera_feed.h"

namespace tumbo::desktop {

// `driver` is FFmpeg's name for a kind of device. A desktop's cameras all face the user.
std::unique_ptr<CameraInput> OpenDeviceCamera(const char* driver = "v4l2");

}  // namespace tumbo::desktop
