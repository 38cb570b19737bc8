// The picture to be coloured: an outline over the strokes, and under them the regions that take paint.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"

namespace tumbo {

// What the two region loaders share. Both sit on the picture, whose child "Parts" gets the regions.
class RegionLoader : public ScreenBase {
 protected:
  void OnCreate() override;
  void Load(int index, std::function<void(Sprite)> arrived);
  Node& AddRegion(int index, const Sprite& sprite) const;
};

// Loads every region as soon as the picture is on show, and shows the first.
class PaintPrefab : public RegionLoader {
 public:
  // Gives the picture its outline's own size.
  void Init();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void FitLandingArea() const;
  void AddRegions() const;

  std::vector<Sprite> sprites;
};

class SelectPaintPrefab : public RegionLoader {
 public:
  // Loads and shows that one region.
  void Init(int index);
};

// The template. Its box collider, off at first, is where stickers land.
void BuildPaintPicture(Builder picture);

// Only that region takes paint.
void ShowRegion(const Node& picture, int index);
// None of them takes paint any more.
void ShowAllRegions(const Node& picture);

}  // namespace tumbo
