/*
 * Builds the picture object, loads the region images into its "Parts" child and switches regions
 * on and off. PaintPrefab gathers all the images before it adds any region, while
 * SelectPaintPrefab adds a single one as it arrives. ShowRegion finds a region by its position
 * among the children, so the order in which they are added matters.
 */
#include "games/paint/paint_picture.h"

#include "core/http_request.h"
#include "core/tools.h"
#include "engine/physics/collider.h"
#include "games/paint/engine/shapes.h"
#include "games/paint/engine/tool.h"

namespace tumbo {
namespace {

constexpr Vec2 kPictureSize{1000, 800}, kAnimatedPictureSize{1200, 800};
// Of the screen's height.
constexpr float kPhoneShare = 0.8f, kPadShare = 0.6f;
constexpr float kLandingShare = 0.8f;

// Index 0 holds because BuildPaintPicture gives the picture "Parts" as its first child.
Node& PartsOf(const Node& picture) { return picture.child(0); }

}  // namespace

void RegionLoader::OnCreate() {
  GetMainInfo();
  Node& cakeRect = node();
  if (testDetail().subType == "3") cakeRect.size = kAnimatedPictureSize;
  // Makes the picture's height a fixed share of the screen's: 800 high on a phone screen of 1000,
  // it gets 0.8 * 1000 / 800 = 1.
  cakeRect.scale = Vec2((Tools::IsPhone() ? kPhoneShare : kPadShare) * Tools::ScreenHeight() / cakeRect.size.y);
}

void RegionLoader::Load(int index, std::function<void(Sprite)> arrived) {
  const auto& region = testDetail().quesContents->regionList.at(index);
  HttpRequest::Instance().GetLocalTexture2D(region.localPath, region.size, {*this, std::move(arrived)});
}

// A region keeps its picture's shape and is as wide as the picture object.
Node& RegionLoader::AddRegion(int index, const Sprite& sprite) const {
  // A sprite 500 wide in a picture 1000 wide is scaled by 2. One without width keeps scale 1,
  // which avoids dividing by zero.
  const float scale = sprite.size().x > 0 ? node().size.x / sprite.size().x : 1;
  const auto region =
      Builder(PartsOf(node()))
          .Image(fmt::format("Sprite{}", index), {.size = sprite.size(), .scale = scale}, {.sprite = sprite});
  region.node().layer = painting::kLowCameraLayer;
  region.Add<SpriteCollider>(sprite);
  return region;
}

void PaintPrefab::OnCreate() {
  // The base class may change the node's size, so it runs before the collider is measured from it.
  RegionLoader::OnCreate();
  FitLandingArea();
}

void PaintPrefab::OnStart() {
  sprites.resize(testDetail().quesContents->regionList.size());
  for (int index = 0; index < std::ssize(sprites); ++index) {
    Load(index, [this, index](Sprite sprite) {
      sprites[index] = std::move(sprite);
      // Files can arrive in any order. Waiting until no slot is empty lets AddRegions go by index,
      // so that each region's position equals its index.
      if (std::ranges::count(sprites, Sprite()) == 0) AddRegions();
    });
  }
}

void PaintPrefab::AddRegions() const {
  for (int index = 0; index < std::ssize(sprites); ++index) AddRegion(index, sprites[index]);
  ShowRegion(node(), 0);
}

void PaintPrefab::Init() {
  node().Get<Image>()->SetNativeSize();
  // The collider holds a size worked out earlier, so it has to be computed again for the outline's
  // size.
  FitLandingArea();
}

void PaintPrefab::FitLandingArea() const { node().Get<BoxCollider>()->size = node().size * kLandingShare; }

void SelectPaintPrefab::Init(int index) {
  Load(index, [this, index](const Sprite& sprite) { AddRegion(index, sprite); });
}

void BuildPaintPicture(Builder picture) {
  picture.Put({.size = kPictureSize});
  picture.node().tag = "CharacterPart";
  picture.Child("Parts", kFill);
  picture.Add<Image>().hiddenWhileEmpty = true;
  picture.Add<BoxCollider>().SetEnabled(false);
  picture.Add<PaintPrefab>();
  picture.Add<SelectPaintPrefab>().SetEnabled(false);
}

void ShowRegion(const Node& picture, int index) {
  // An index beyond the last child switches every region off.
  for (int position = 0; const auto& region : PartsOf(picture).children()) region->SetActive(position++ == index);
}

void ShowAllRegions(const Node& picture) {
  for (const auto& region : PartsOf(picture).children()) {
    region->Get<SpriteCollider>()->SetEnabled(false);
    region->SetActive(true);
  }
}

}  // namespace tumbo
