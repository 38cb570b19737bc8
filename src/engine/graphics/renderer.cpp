#include "engine/graphics/renderer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <future>

#include "engine/graphics/view.h"
#include "engine/io/worker.h"

namespace tumbo {

double ThreadSeconds() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void Renderer::Tick(Phase phase) {
  if (phase == Phase::Io) stale |= display->PumpEvents();
  if (phase != Phase::Draw || !(measuring || display->ShowsFrames())) return;
  // The frame on time shows what this one did, so that what moves keeps an even pace.
  if (Engine::Current().early()) return;
  if (view) {
    view->Retake();
  } else {
    view.emplace();
  }
  // Until the first scene has something in it, a window keeps showing nothing: a frame of black would only keep the
  // first picture waiting while it is sent to the screen.
  if (drawn == 0 && view->Empty()) return;
  next.Clear(ScreenSize(), view->Background());
  view->Draw(next);
  const bool changed = std::exchange(stale, false) || !next.SamePicture(shown);
  bool sharper = false;
  // The last frame stays on the screen until the pictures of this one are decoded, and the frames go on meanwhile.
  // Frames that are only measured go nowhere, so their pictures stay compressed.
  const bool inAWindow = display->ShowsFrames();
  const bool ready = !(inAWindow && (changed || sharpening)) || PicturesReady(next, PixelsPerUnit(), sharper);
  // A still frame is the one the last pictures were worked out for.
  if (inAWindow) LetGoOfUnshown(false);
  if (!ready) {
    stale = true;
    return;
  }
  if (!changed && !sharper) {
    ++framesUnchanged;
    if (inAWindow) display->ShownAgain(shown);
    return;
  }
  framesUnchanged = 0;
  std::swap(shown, next);
  ++drawn;
  const double start = ThreadSeconds();
  display->Show(shown);
  rasterising += ThreadSeconds() - start;
}

void Renderer::RestWhileStill() {
  // Timers are late by a rest at most, which nobody notices on a screen where nothing moves.
  constexpr int kFramesBeforeResting = 60, kRestMillis = 66;
  if (framesUnchanged > kFramesBeforeResting) display->WaitForEvents(kRestMillis);
}

namespace {

// How many units of the screen a texel of the triangle covers at most, along its most stretched direction.
float Stretch(const DrawList::Vertex* corners, Vec2 texels) {
  const auto texel = [&](int i) { return Vec2(corners[i].u, corners[i].v) * texels; };
  const auto place = [&](int i) { return Vec2(corners[i].x, corners[i].y); };
  const Vec2 e1 = texel(1) - texel(0), e2 = texel(2) - texel(0);
  const Vec2 f1 = place(1) - place(0), f2 = place(2) - place(0);
  const float area = e1.x * e2.y - e2.x * e1.y;
  if (std::abs(area) < 1e-6f) return 0;
  // The map from texels to the screen, which takes e1 to f1 and e2 to f2, and the larger of its singular values.
  const float a = (f1.x * e2.y - f2.x * e1.y) / area, b = (f2.x * e1.x - f1.x * e2.x) / area;
  const float c = (f1.y * e2.y - f2.y * e1.y) / area, d = (f2.y * e1.x - f1.y * e2.x) / area;
  const float half = (a * a + b * b + c * c + d * d) / 2, det = a * d - b * c;
  return std::sqrt(half + std::sqrt(std::max(0.f, half * half - det * det)));
}

// The box of the corners' u and v.
Rect Sampled(const DrawList::Vertex* corners) {
  Vec2 low(corners[0].u, corners[0].v), high = low;
  for (int i = 1; i < 3; ++i) {
    low = glm::min(low, Vec2(corners[i].u, corners[i].v));
    high = glm::max(high, Vec2(corners[i].u, corners[i].v));
  }
  return {low, high - low};
}

Rect Union(Rect a, Rect b) {
  const Vec2 low = glm::min(a.min, b.min);
  return {low, glm::max(a.max(), b.max()) - low};
}

Rect Intersection(Rect a, Rect b) {
  const Vec2 low = glm::max(a.min, b.min);
  return {low, glm::max(glm::min(a.max(), b.max()) - low, Vec2(0))};
}

// Whether `outer` holds `inner`, but for what a triangle cut by a mask may stray by.
bool Within(Rect inner, Rect outer) {
  constexpr float kSlack = 1e-4f;
  return glm::all(glm::greaterThanEqual(inner.min, outer.min - kSlack)) &&
         glm::all(glm::lessThanEqual(inner.max(), outer.max() + kSlack));
}

// Sizes go up in steps of a quarter octave, so that a picture that grows is read again a few times, not every frame.
float RoundedUp(float scale) {
  constexpr float kStepsPerOctave = 4;
  return std::min(1.f, std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave) / kStepsPerOctave));
}

}  // namespace

float Renderer::PixelsPerUnit() const {
  const Vec2 room = display->Room(), screen = ScreenSize();
  return room.x > 0 && room.y > 0 ? std::min(room.x / screen.x, room.y / screen.y) : 1;
}

void Renderer::CollectStretches(const DrawList& list) {
  stretches.clear();
  const auto& points = list.vertices();
  // Each picture's part is first the box of what its triangles sample.
  for (const DrawList::Batch& batch : list.batches()) {
    for (int at = batch.first; at + 3 <= batch.first + batch.count; at += 3) {
      const auto slot = static_cast<int>(points[at].slot);
      if (slot < 0 || !batch.textures[slot].texture->fromFile()) continue;
      const TextureRef& texture = batch.textures[slot].texture;
      const float stretch = Stretch(&points[at], texture->size());
      const Rect sampled = Sampled(&points[at]);
      const auto known = std::ranges::find(stretches, texture, &Shown::texture);
      if (known == stretches.end()) {
        stretches.push_back({texture, stretch, sampled});
      } else {
        known->stretch = std::max(known->stretch, stretch);
        known->part = Union(known->part, sampled);
      }
    }
  }
  for (Shown& shown : stretches) {
    std::optional<Rect> told;
    for (const DrawList::Part& part : list.parts()) {
      if (part.texture == shown.texture) told = told ? Union(*told, part.area) : part.area;
    }
    // Sharp pixels and a pattern that repeats sample beyond any part's edge.
    const Texture& texture = *shown.texture;
    const bool cut = told && !texture.pointFilter && !texture.repeats && Within(shown.part, *told);
    shown.part = cut ? Intersection(*told, Texture::kWhole) : Texture::kWhole;
  }
}

glm::ivec2 Renderer::WantedPixels(const Texture& texture, float stretch, float pixelsPerUnit) {
  const float scale = stretch * pixelsPerUnit;
  return glm::ceil(texture.size() * (scale > 0 ? RoundedUp(scale) : 1));
}

bool Renderer::PicturesReady(const DrawList& list, float pixelsPerUnit, bool& sharper) {
  CollectStretches(list);
  // Each worker that decodes keeps memory of its own, so a screen of many new pictures waits for a few at a time.
  constexpr int kDecodesAtOnce = 3;
  int decoding =
      static_cast<int>(std::ranges::count_if(stretches, [](const Shown& each) { return each.texture->decoding(); }));
  const auto decode = [&](const TextureRef& texture, glm::ivec2 pixels, Rect part) {
    if (decoding == kDecodesAtOnce || texture->decoding()) return;
    texture->Decode(pixels, part);
    if (texture->decoding() || texture->decoded()) asked.push_back({texture});
    ++decoding;
  };
  bool ready = true;
  sharpening = false;
  for (auto& [texture, stretch, part] : stretches) {
    const glm::ivec2 wanted = WantedPixels(*texture, stretch, pixelsPerUnit);
    const bool cutShort = CutShort(*texture, part);
    if (cutShort && texture->decoded()) texture->TakeDecoded();
    const bool held = display->Holds(*texture) && !cutShort;
    if (texture->decoded()) {
      sharper |= held;
      continue;
    }
    if (!held) {
      decode(texture, wanted, part);
      ready = false;
      continue;
    }
    if (wanted.x > texture->gpuSize().x || wanted.y > texture->gpuSize().y) decode(texture, wanted, part);
    sharpening |= texture->decoding();
  }
  return ready;
}

bool Renderer::CutShort(const Texture& texture, Rect& part) {
  // The part never shrinks, and a picture shown beyond it goes up whole from then on: cut again to each new part, one
  // whose part grows would be decoded anew for every frame.
  if (texture.gpuSize() == Vec2()) return false;
  const bool beyond = !Within(part, texture.gpuPart());
  part = beyond ? Texture::kWhole : texture.gpuPart();
  return beyond;
}

void Renderer::LetGoOfUnshown(bool all) {
  // Long enough for a picture that blinks or slides out for a moment to keep its decode.
  constexpr int kFramesLeftOut = 30;
  // What a picture of the screen did not send up, a window's frame must not decode.
  if (all) {
    for (const Shown& shown : stretches) shown.texture->DropPlan();
  }
  std::erase_if(asked, [&](Asked& each) {
    const TextureRef texture = each.texture.lock();
    if (!texture || !(texture->decoding() || texture->decoded())) return true;
    const bool inFrame = std::ranges::any_of(stretches, [&](const Shown& shown) { return shown.texture == texture; });
    each.framesLeftOut = inFrame && !all ? 0 : each.framesLeftOut + 1;
    if (!texture->decoded() || (!all && each.framesLeftOut <= kFramesLeftOut)) return false;
    texture->TakeDecoded();
    return true;
  });
}

void Renderer::AwaitPictures(const DrawList& list) {
  // What the workers are decoding already goes up once they are done; the rest is decoded as it goes up.
  CollectStretches(list);
  for (auto& [texture, stretch, part] : stretches) {
    texture->AwaitDecoding();
    const glm::ivec2 wanted = WantedPixels(*texture, stretch);
    const bool again = CutShort(*texture, part) || wanted.x > texture->gpuSize().x || wanted.y > texture->gpuSize().y;
    if (texture->decoded() && again) texture->TakeDecoded();
    if (texture->decoded()) continue;
    if (!display->Holds(*texture) || again) texture->Plan(wanted, part);
  }
}

Bitmap Renderer::Render(const DrawList& list) {
  AwaitPictures(list);
  const double start = ThreadSeconds();
  Bitmap picture = display->Render(list);
  rasterising += ThreadSeconds() - start;
  // What the picture left out, hidden under a panel, was decoded for nothing.
  LetGoOfUnshown(true);
  return picture;
}

Bitmap Renderer::CaptureScreen() { return Render(ScreenList()); }

void Renderer::CaptureScreen(const std::function<void(const Bitmap& rows)>& take) {
  const DrawList list = ScreenList();
  AwaitPictures(list);
  const double start = ThreadSeconds();
  display->Render(list, take);
  rasterising += ThreadSeconds() - start;
  LetGoOfUnshown(true);
}

Bitmap Renderer::CaptureScreen(Rect area) {
  const glm::ivec2 screen = ScreenSize();
  const Rect cut = Bitmap::CropArea(area, screen);
  const int width = static_cast<int>(cut.size.x), height = static_cast<int>(cut.size.y);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (rowBytes * height == 0) return Bitmap(width, height);
  // A part of most of the screen is megabytes that are new to the process, and the first write to each of their pages
  // costs more than the copy: a worker makes them while this thread draws the screen.
  constexpr size_t kMadeElsewhere = size_t{1} << 20;
  std::future<Bitmap> room;
  if (rowBytes * height >= kMadeElsewhere) {
    auto made = std::make_shared<std::promise<Bitmap>>();
    room = made->get_future();
    detail::SubmitWork([made, width, height] { made->set_value(Bitmap(width, height)); }, [] {});
  }
  Bitmap part;
  const auto take = [&] { part = room.valid() ? room.get() : Bitmap(width, height); };
  // Rows counted from the top of the screen, as the bands come.
  const int first = screen.y - static_cast<int>(cut.min.y + cut.size.y);
  int top = 0;
  CaptureScreen([&](const Bitmap& rows) {
    if (part.rgba.empty()) take();
    for (int y = std::max(first, top); y < std::min(first + part.height, top + rows.height); ++y) {
      std::copy_n(rows.At(static_cast<int>(cut.min.x), y - top), rowBytes, part.At(0, y - first));
    }
    top += rows.height;
  });
  if (part.rgba.empty()) take();
  return part;
}

DrawList Renderer::ScreenList() const {
  DrawList list;
  const View view;
  list.Clear(ScreenSize(), view.Background());
  view.Draw(list);
  return list;
}

Bitmap Renderer::Capture(const Camera& camera, Vec2 pixels) {
  DrawList list;
  list.Clear(pixels, {0, 0, 0, 0});
  View().Draw(list, camera);
  return Render(list);
}

}  // namespace tumbo
