// Keeps a picture of long runs of costly graphics that stand still, such as the finished strokes of a painting, so that
// a frame costs the same however many there are. The graphics stay what they are: when one changes, the run is drawn
// piece by piece again until it has come to rest.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphic.h"

namespace tumbo {

class StillLayers {
 public:
  // Everything that decides how one graphic comes out.
  struct Stamp {
    Handle<const Graphic> graphic;
    int revision;
    Rect rect;
    Affine transform;
    Color tint;

    void Draw(DrawList& list) const;
    bool operator==(const Stamp&) const = default;
  };

  // The graphics follow one another in drawing order.
  void Draw(DrawList& list, std::span<const Stamp> run);

 private:
  struct Layer {
    Stamp first;
    Vec2 screen;
    std::vector<Stamp> kept;  // The start of the run, which the picture shows.
    TextureRef picture;
    Rect place;
    int framesStill = 0;

    void Draw(DrawList& list) const;
    void Take(std::span<const Stamp> more);
  };

  std::vector<Layer> layers;
};

}  // namespace tumbo
