// Things to look at, made from code: skeletons, GIFs, lines and the camera's picture. What makes something gives null,
// and logs why, when its asset or the parent of that name is missing.
#pragma once

#include "engine/graphics/image.h"
#include "engine/graphics/polyline.h"
#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_view.h"
#include "util/kiv_gif.h"

namespace tumbo::KivTool {

// A skeleton on top of its parent's other children, in a rectangle that fits it. These two take taps...
SkeletonView* GetSpineFromAB(const Bundle* bundle, const std::string& dataAssetName, std::string_view parentPos);
SkeletonView* GetSpineFromResPath(const std::string& path, std::string_view parentPos);
// ...and these two, which read the bundle file at once, do not. The second looks among the current question's.
SkeletonView* GetSpineAniFromAB(const std::string& path, const std::string& dataAssetName, Node& transform);
SkeletonView* GetSpineAniFromABPack(const std::string& ABname, const std::string& dataAssetName, Node& transform);

// A packaged GIF, centred on the fraction `vector2` of its parent. With `circulate` it plays once; without, it loops.
KivGif* PlayGif(std::string_view ParentName, const std::string& pathName, bool circulate, Vec2 vector2,
                Vec2 vector2size);

// The ends are points of the world.
Polyline* CreateLine(Vec2 startVector, Vec2 endVector, Color color, std::string_view parentPosition, float width,
                     int orderNum);

// Whether a hit target at or below the object lies under that point, covered or not.
bool isInObject(const Node& object, Vec2 screenPosition);

// Leaves `webCamTexture` as it is when access is denied or there is no camera on that side.
void OpenCamera(TextureRef& webCamTexture, Image& cameraImg, bool isfront);
void CloseCamera(const TextureRef& webCamTexture);

}  // namespace tumbo::KivTool
