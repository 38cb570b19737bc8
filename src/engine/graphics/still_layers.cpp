/*
 * Stands one transparent picture in for the leading stamps of a long run, in a layer found again
 * by the run's first graphic. Each frame the run is checked against the stamps already kept, and a
 * mismatch starts the layer over. Once settled, the layer takes in further stamps; the picture is
 * drawn first and the remaining stamps over it, which keeps their order.
 */
#include "engine/graphics/still_layers.h"

#include <algorithm>

#include "engine/graphics/renderer.h"

namespace tumbo {
namespace {

// Fewer than this are quicker to draw than to photograph.
constexpr size_t kWorthKeeping = 24;
constexpr int kFramesToSettle = 20;

}  // namespace

void StillLayers::Stamp::Draw(DrawList& list) const {
  list.transform = transform;
  list.tint = tint;
  graphic->Draw(list, rect);
}

void StillLayers::Layer::Draw(DrawList& list) const {
  list.transform = {};
  list.tint = kWhite;
  if (picture) list.Box(picture, place, {{}, place.size});
}

void StillLayers::Layer::Take(std::span<const Stamp> more) {
  DrawList list;
  list.Clear(screen, {0, 0, 0, 0});
  Draw(list);
  for (const Stamp& stamp : more) kept.emplace_back(stamp).Draw(list);

  // The box starts inside out, so if nothing was drawn its size stays negative and no picture is
  // made.
  Vec2 low = screen, high;
  for (const DrawList::Vertex& vertex : list.vertices()) {
    low = glm::min(low, Vec2{vertex.x, vertex.y});
    high = glm::max(high, Vec2{vertex.x, vertex.y});
  }
  low = glm::max(glm::floor(low), 0.f);
  place = {low, glm::min(glm::ceil(high), screen) - low};
  if (place.size.x > 0 && place.size.y > 0) picture = Texture::FromBitmap(Get<Renderer>().Render(list).Crop(place));
}

void StillLayers::Draw(DrawList& list, std::span<const Stamp> run) {
  std::erase_if(layers, [](const Layer& layer) { return !layer.first.graphic; });
  if (run.size() > kWorthKeeping) {
    auto layer = std::ranges::find(layers, run.front().graphic, [](const Layer& each) { return each.first.graphic; });
    if (layer == layers.end()) layer = layers.insert(layer, Layer{run.front()});
    // Just the kept stamps are compared, so graphics added at the end don't unsettle the layer.
    const bool stoodStill = layer->first == run.front() && layer->screen == list.size() &&
                            layer->kept.size() <= run.size() &&
                            std::ranges::equal(layer->kept, run.first(layer->kept.size()));
    if (!stoodStill) *layer = {run.front(), list.size()};
    // The last one is left out, since it is the one under the child's finger.
    const auto fresh = run.subspan(layer->kept.size());
    // With 30 stamps at rest, the 21st frame takes 29. The count runs on, so 25 fresh stamps later
    // are taken at once.
    if (++layer->framesStill > kFramesToSettle && fresh.size() > kWorthKeeping)
      layer->Take(fresh.first(fresh.size() - 1));
    layer->Draw(list);
    run = run.subspan(layer->kept.size());
  }
  for (const Stamp& stamp : run) stamp.Draw(list);
}

}  // namespace tumbo
