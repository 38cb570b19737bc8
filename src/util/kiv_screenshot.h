// Pictures of the screen, saved as PNG files. A file that cannot be written is logged, and `action` does not run.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"

namespace tumbo::KivTool {

// These three take the picture at the end of the frame. `rect` is in pixels, from the bottom left.
void ScreenShot(std::string fileName);
Routine ScreenShotTex(std::string fileName, Callback<> action = {});
Routine ScreenShotTexRect(Rect rect, std::string fileName, Callback<> action = {});

// What the camera sees, at once and at the size of `rect`. It activates the camera's node and leaves it so.
Result<TextureRef> ScreenShotTexRectCamera(Camera& camera, Rect rect, const std::string& fileName);

}  // namespace tumbo::KivTool
