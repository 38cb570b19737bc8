/*
 * Makes nodes for display and switches the camera feed. The skeleton functions differ in where the
 * data and the parent come from, and meet in ShowSkeleton. PlayGif and CreateLine look their
 * parent up by name before they make a node, so a wrong name adds nothing to the scene. OpenCamera
 * and CloseCamera both work on the CameraFeed that the engine holds.
 */
#include "util/kiv_views.h"

#include "core/host.h"
#include "core/paths.h"
#include "engine/graphics/hit_test.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/video/camera_feed.h"
#include "util/kiv_layout.h"
#include "util/kiv_tool.h"

namespace tumbo::KivTool {
namespace {

constexpr char kCameraPermission[] = "android.permission.CAMERA";

Node* ParentNamed(std::string_view name) {
  Node* parent = FindNode(name);
  if (!parent) LogError("the scene lacks {}", name);
  return parent;
}

// Accepts a null skeleton or parent, so callers can pass on the results of their lookups
// unchecked. The scene owns the view that is returned.
SkeletonView* ShowSkeleton(SkeletonRef data, std::string name, Node* parent, bool takesTaps) {
  if (!data || !parent) return nullptr;
  auto& view = parent->AddChild(std::move(name)).Add<SkeletonView>(std::move(data));
  view.FitToBounds();
  view.hitTarget = takesTaps;
  return &view;
}

}  // namespace

SkeletonView* GetSpineFromAB(const Bundle* bundle, const std::string& dataAssetName, std::string_view parentPos) {
  if (!bundle) return nullptr;
  return ShowSkeleton(LoadSkeleton(*bundle, dataAssetName), dataAssetName, ParentNamed(parentPos), true);
}

SkeletonView* GetSpineFromResPath(const std::string& path, std::string_view parentPos) {
  const fs::path asset = Engine::Current().config().packagedFolder / "Resources" / path;
  // The reader gets a bare file name and asks for files through the callback, which looks in the
  // asset's own folder. For the path "a/b" it starts with "b", and each file is read from
  // Resources/a.
  const auto data =
      ReadSkeleton(asset.filename(), [&](const std::string& file) { return ReadFile(asset.parent_path() / file); });
  return data ? ShowSkeleton(*data, asset.filename(), ParentNamed(parentPos), true) : nullptr;
}

SkeletonView* GetSpineAniFromAB(const std::string& path, const std::string& dataAssetName, Node& transform) {
  const auto bundle = Bundle::Open(path);
  return bundle ? ShowSkeleton(LoadSkeleton(*bundle, dataAssetName), dataAssetName, &transform, false) : nullptr;
}

SkeletonView* GetSpineAniFromABPack(const std::string& ABname, const std::string& dataAssetName, Node& transform) {
  // The two strings are simply joined, so the folder part must already end in its separator.
  return GetSpineAniFromAB(Tools::ABSpinePathNoFile() + ABname, dataAssetName, transform);
}

KivGif* PlayGif(std::string_view ParentName, const std::string& pathName, bool circulate, Vec2 vector2,
                Vec2 vector2size) {
  // CreateRawImage takes only the name and returns a reference, so a missing parent has to be
  // caught before it.
  if (!ParentNamed(ParentName)) return nullptr;
  Node& picture = CreateRawImage(ParentName);
  picture.name = "imageGif";
  picture.size = vector2size;
  AnchorMinMax(picture, vector2);
  auto& gif = picture.Add<KivGif>();
  gif.playKind = circulate ? 1 : 0;
  gif.loadRes(StreamingAssetsPathSet(pathName));
  return &gif;
}

Polyline* CreateLine(Vec2 startVector, Vec2 endVector, Color color, std::string_view parentPosition, float width,
                     int orderNum) {
  Node* parent = ParentNamed(parentPosition);
  if (!parent) return nullptr;
  // The node starts under the scene root and moves to its parent with its world transform kept.
  // The parent's position and scale therefore do not shift the two points, which are given in
  // world space.
  Node& node = SceneRoot().AddChild("Line");
  node.layer = parent->layer;
  node.SetParent(*parent, Keep::World);
  node.SendToBack();
  auto& line = node.Add<Polyline>();
  line.SetStyle({.startWidth = width, .endWidth = width, .startColor = color, .endColor = color, .roundCaps = false});
  line.SetPoints({startVector, endVector});
  line.sortingOrder = orderNum;
  return &line;
}

bool isInObject(const Node& object, Vec2 screenPosition) {
  return std::ranges::any_of(HitTestAll(screenPosition), [&](const Node* hit) { return hit->IsWithin(object); });
}

void OpenCamera(TextureRef& webCamTexture, Image& cameraImg, bool isfront) {
  if (!host::HasPermission(kCameraPermission)) return Log("打开摄像头权限授权失败");
  Log("打开摄像头权限授权成功");
  auto& feed = Engine::Current().Get<CameraFeed>();
  const auto devices = feed.Devices();
  // Takes the first device whose `frontFacing` equals `isfront`.
  const auto device = std::ranges::find(devices, isfront, &CameraDevice::frontFacing);
  if (device == devices.end()) return;
  Log("{}", isfront ? "打开前置摄像头" : "打开后置摄像头");
  if (TextureRef live = feed.Start(device->name, cameraImg)) webCamTexture = std::move(live);
}

void CloseCamera(const TextureRef& webCamTexture) {
  // The texture only tells whether a camera was opened. Stop acts on the feed itself, and the
  // caller's reference stays set.
  if (!webCamTexture) return;
  Log("关闭摄像头");
  Engine::Current().Get<CameraFeed>().Stop();
}

}  // namespace tumbo::KivTool
