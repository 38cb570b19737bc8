#include "engine/graphics/gpu.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <ranges>
#include <stdexcept>

#include "engine/base/log.h"

namespace tumbo {
namespace {

constexpr const char* kVertexShader = R"(
  uniform vec2 screen;
  attribute vec2 position;
  attribute vec3 uvSlot;
  attribute vec4 color;
  varying vec3 place;
  varying vec4 tint;
  void main() {
    place = uvSlot;
    tint = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
  })";

constexpr const char* kFragmentShader = R"(
  precision highp float;
  uniform sampler2D textures[4];
  varying vec3 place;
  varying vec4 tint;
  #ifndef MASK
  // A video's planes, which the slot `planarSlot` holds, if any, and are bound here too. How they make colours:
  // black, scale, red and blue, then green of blue and of red, and half a texel across and down, which keeps a sample
  // inside its plane. Brightness fills the top two thirds, the blue difference the bottom left and the red the right.
  uniform sampler2D planes;
  uniform float planarSlot;
  uniform vec4 brightness;
  uniform vec4 differences;
  vec4 Colours(vec2 at) {
    const float kTop = 2.0 / 3.0, kNone = 128.0 / 255.0;
    float y = texture2D(planes, vec2(at.x, min(at.y * kTop, kTop - differences.w))).r;
    vec2 below = vec2(at.x * 0.5, max(kTop + at.y / 3.0, kTop + differences.w));
    float u = texture2D(planes, vec2(min(below.x, 0.5 - differences.z), below.y)).r - kNone;
    float v = texture2D(planes, vec2(max(below.x + 0.5, 0.5 + differences.z), below.y)).r - kNone;
    float light = brightness.y * (y - brightness.x);
    vec3 rgb = vec3(light + brightness.z * v, light - differences.x * u - differences.y * v, light + brightness.w * u);
    return vec4(clamp(rgb, 0.0, 1.0), 1.0);
  }
  #endif
  void main() {
    vec4 texel = vec4(1.0);
    bool planar = false;
    #ifndef MASK
    // Asked first of the batch, so that the others need not ask which slot each pixel has.
    if (planarSlot > -0.5) planar = abs(place.z - planarSlot) < 0.5;
    if (planar) texel = Colours(place.xy);
    #endif
    if (planar) {}
    else if (place.z > 2.5) texel = texture2D(textures[3], place.xy);
    else if (place.z > 1.5) texel = texture2D(textures[2], place.xy);
    else if (place.z > 0.5) texel = texture2D(textures[1], place.xy);
    else if (place.z > -0.5) texel = texture2D(textures[0], place.xy);
    #ifdef MASK
    if (texel.a < 0.5) discard;
    #endif
    gl_FragColor = texel * tint;
  })";

// A picture is taken band by band, since a second whole screen is more memory than an old phone can spare.
constexpr int kRowsPerBand = 128;
// And a picture from a file goes up the same way, so that it is never held whole beside its copy on the GPU.
constexpr int kRowsPerUpload = 64;

enum Attribute { kPosition, kUvSlot, kColor };

// Where a video's planes are bound beside their slot, for the one copy of the shader that turns them into colours.
constexpr int kPlanesUnit = DrawList::kTexturesPerBatch;
constexpr float kNoSlot = -1;

GLuint Link(const char* defines) {
  const GLuint program = glCreateProgram();
  for (const auto& [kind, text] : {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
    const GLuint shader = glCreateShader(kind);
    const char* sources[] = {defines, text};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glBindAttribLocation(program, kPosition, "position");
  glBindAttribLocation(program, kUvSlot, "uvSlot");
  glBindAttribLocation(program, kColor, "color");
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("the graphics driver refused the shaders");
  constexpr GLint kUnits[DrawList::kTexturesPerBatch] = {0, 1, 2, 3};
  glUseProgram(program);
  glUniform1iv(glGetUniformLocation(program, "textures"), DrawList::kTexturesPerBatch, kUnits);
  glUniform1i(glGetUniformLocation(program, "planes"), kPlanesUnit);
  glUniform1f(glGetUniformLocation(program, "planarSlot"), kNoSlot);
  return program;
}

void Unpremultiply(Bitmap& bitmap) {
  for (uint8_t *pixel = bitmap.rgba.data(), *end = pixel + bitmap.rgba.size(); pixel != end; pixel += 4) {
    if (pixel[3] == 255 || pixel[3] == 0) continue;
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>(std::min(255, pixel[i] * 255 / pixel[3]));
  }
}

void FlipRows(Bitmap& bitmap) {
  for (int y = 0; y < bitmap.height / 2; ++y) {
    std::swap_ranges(bitmap.At(0, y), bitmap.At(0, y) + bitmap.width * 4, bitmap.At(0, bitmap.height - 1 - y));
  }
}

// A smaller opaque rectangle hides too little to be worth looking for what lies under it.
constexpr float kSmallestCover = 1.f / 16;

Rect Bounds(const DrawList::Vertex* corners) {
  Vec2 low(corners[0].x, corners[0].y), high = low;
  for (int i = 1; i < 3; ++i) {
    low = glm::min(low, Vec2(corners[i].x, corners[i].y));
    high = glm::max(high, Vec2(corners[i].x, corners[i].y));
  }
  return {low, high - low};
}

// Whether a triangle with these bounds covers no pixel of a screen of `size`: it has no width or no height, or lies
// wholly beside the screen.
bool ShowsNothing(Rect bounds, Vec2 size) {
  const Vec2 high = bounds.min + bounds.size;
  return !(bounds.size.x > 0 && bounds.size.y > 0 && high.x > 0 && high.y > 0 && bounds.min.x < size.x &&
           bounds.min.y < size.y);
}

bool Holds(Rect outer, Rect inner) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
         inner.min.x + inner.size.x <= outer.min.x + outer.size.x &&
         inner.min.y + inner.size.y <= outer.min.y + outer.size.y;
}

// Where two triangles are the halves of an upright rectangle, in one colour at full alpha from one slot, so that they
// paint over everything inside it with exactly what they show, if their texture is wholly opaque. A pixel on its edge
// belongs to the rectangle by the same rule as to any triangle inside it.
std::optional<Rect> SolidRectangle(const DrawList::Vertex* corners) {
  const Rect bounds = Bounds(corners);
  if (!(bounds.size.x > 0 && bounds.size.y > 0)) return std::nullopt;
  const Vec2 high = bounds.min + bounds.size;
  unsigned missing[2] = {};
  for (int half = 0; half < 2; ++half) {
    unsigned held = 0;
    for (int i = 0; i < 3; ++i) {
      const DrawList::Vertex& corner = corners[half * 3 + i];
      const bool left = corner.x == bounds.min.x, bottom = corner.y == bounds.min.y;
      if ((!left && corner.x != high.x) || (!bottom && corner.y != high.y)) return std::nullopt;
      if (corner.color[3] != 255 || corner.slot != corners[0].slot) return std::nullopt;
      held |= 1u << ((left ? 0 : 2) | (bottom ? 0 : 1));
    }
    if (std::popcount(held) != 3) return std::nullopt;
    missing[half] = ~held & 0xF;
  }
  // Each half leaves out the corner that the other one has, across the diagonal.
  const auto corner = [](unsigned bit) { return std::countr_zero(bit); };
  if ((corner(missing[0]) ^ corner(missing[1])) != 3) return std::nullopt;
  return bounds;
}

// The corners of the panel that a screen lies on.
constexpr int kFloorCorners = 6;

// The colour of the panel that a screen lies on: a plain opaque rectangle of one colour that the list paints first,
// outside any mask, and that covers the whole screen.
std::optional<Color> Floor(const DrawList& list, std::span<const DrawList::Vertex> vertices,
                           std::span<const DrawList::Batch> batches) {
  if (batches.empty() || vertices.size() < kFloorCorners) return std::nullopt;
  const DrawList::Batch& first = batches.front();
  if (first.pass != DrawList::Pass::Paint || first.maskDepth != 0 || first.first != 0 || first.count < kFloorCorners ||
      vertices[0].slot >= 0) {
    return std::nullopt;
  }
  const auto panel = vertices.first(kFloorCorners);
  const auto box = SolidRectangle(panel.data());
  if (!box || !Holds(*box, {{0, 0}, list.size()})) return std::nullopt;
  const auto color = panel[0].color;
  if (!std::ranges::all_of(panel, [&](const DrawList::Vertex& corner) { return corner.color == color; })) {
    return std::nullopt;
  }
  return Color::Bytes(color[0], color[1], color[2]);
}

void Describe(Attribute attribute, int count, GLenum type, size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(DrawList::Vertex),
                        reinterpret_cast<void*>(offset));
}

}  // namespace

Gpu::Gpu(size_t spareBytes) : spareBytes(spareBytes) {
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  Describe(kPosition, 2, GL_FLOAT, offsetof(DrawList::Vertex, x));
  Describe(kUvSlot, 3, GL_FLOAT, offsetof(DrawList::Vertex, u));
  Describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color));
  // Rows of grey and alpha are two bytes a pixel, of any width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_STENCIL_TEST);
}

Gpu::~Gpu() {
  for (const auto& [texture, entry] : uploaded) glDeleteTextures(1, &entry.name);
  glDeleteBuffers(1, &buffer);
  glDeleteProgram(paintProgram);
  glDeleteProgram(maskProgram);
}

void Gpu::MakeRoom(std::span<const DrawList::Batch> batches, std::span<const DrawList::Binding> covered) {
  // Long enough for what a curtain hides for a moment to be there again when it lifts, without a decode.
  constexpr uint64_t kDrawsCovered = 30;
  ++draws;
  for (const DrawList::Batch& batch : batches) {
    for (const DrawList::Binding& binding : batch.textures) {
      if (const auto found = uploaded.find(binding.texture.get()); found != uploaded.end()) {
        found->second.lastDraw = draws;
        found->second.coveredFrom = 0;
      }
    }
  }
  for (const DrawList::Binding& binding : covered) {
    const auto found = uploaded.find(binding.texture.get());
    if (found == uploaded.end() || found->second.lastDraw == draws) continue;
    Uploaded& entry = found->second;
    if (entry.coveredFrom == 0 || entry.lastDraw + 1 < draws) entry.coveredFrom = draws;
    if (draws - entry.coveredFrom < kDrawsCovered) entry.lastDraw = draws;
  }
  newestFirst.clear();
  for (const auto& [texture, entry] : uploaded) newestFirst.emplace_back(entry.lastDraw, texture);
  std::ranges::sort(newestFirst, std::greater());

  // The pictures that come back are small, a pressed face or a hint; a large one, a backdrop or a title card, would
  // take the room of dozens of them, and goes once it is out of sight.
  const size_t largest = spareBytes / 4;
  size_t spare = 0;
  bool deleted = false;
  for (const auto& [lastDraw, texture] : newestFirst) {
    const Uploaded& entry = uploaded[texture];
    const bool keptSpare = entry.bytes <= largest && (spare += entry.bytes) <= spareBytes;
    if (!entry.texture.expired() && (lastDraw == draws || keptSpare)) continue;
    glDeleteTextures(1, &entry.name);
    uploaded.erase(texture);
    deleted = true;
  }
  std::erase_if(seen, [](const auto& entry) { return entry.second.texture.expired(); });
  if (deleted) LetGoOfDeleted();
}

void Gpu::ShownAgain(const DrawList& list) {
  // A curtain's moment counts the frames that it stands still too: a sheet that nothing moves on would otherwise
  // keep what it hides until something changes, however long that takes.
  const auto held = [&](const DrawList::Binding& binding) { return uploaded.contains(binding.texture.get()); };
  if (std::ranges::any_of(list.covered(), held)) MakeRoom(list.batches(), list.covered());
}

void Gpu::LinkPrograms() {
  if (paintProgram) return;
  paintProgram = Link("");
  maskProgram = Link("#define MASK\n");
  compilerHeld = true;
}

void Gpu::ShowPlanes(const DrawList::Batch& batch, int slot) {
  if (slot < 0 && planarSlot < 0) return;
  glUseProgram(paintProgram);
  glUniform1f(glGetUniformLocation(paintProgram, "planarSlot"), slot < 0 ? kNoSlot : static_cast<float>(slot));
  planarSlot = slot;
  if (slot < 0) return;
  const Uploaded& entry = uploaded.at(batch.textures[slot].texture.get());
  const Planes::Colours& make = entry.colours;
  glUniform4f(glGetUniformLocation(paintProgram, "brightness"), make.black, make.scale, make.red, make.blue);
  glUniform4f(glGetUniformLocation(paintProgram, "differences"), make.greenOfBlue, make.greenOfRed,
              0.5f / static_cast<float>(entry.width), 0.5f / static_cast<float>(entry.height));
  glActiveTexture(GL_TEXTURE0 + kPlanesUnit);
  glBindTexture(GL_TEXTURE_2D, entry.name);
}

void Gpu::Shown() {
  // Software OpenGL's compiler holds its whole library of built-in functions, more than a screen of pictures.
  if (std::exchange(compilerHeld, false)) glReleaseShaderCompiler();
}

void Gpu::LetGoOfDeleted() {
  LinkPrograms();
  for (int unit = 0; unit <= kPlanesUnit; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  ShowPlanes({}, -1);
  glUseProgram(paintProgram);
  glColorMask(false, false, false, false);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // Three corners in one place, from no buffer: a triangle that covers nothing.
  constexpr Attribute kAttributes[] = {kPosition, kUvSlot, kColor};
  for (const Attribute attribute : kAttributes) glDisableVertexAttribArray(attribute);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  for (const Attribute attribute : kAttributes) glEnableVertexAttribArray(attribute);
}

void Gpu::Bind(const TextureRef& texture) {
  Uploaded& entry = uploaded[texture.get()];
  if (!entry.name) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // A picture that the screen shows larger than before is read again, and goes up once it is decoded.
  if (std::exchange(entry.version, texture->version()) == texture->version() && !texture->decoded() &&
      !texture->planned()) {
    return;
  }

  entry.texture = texture;
  entry.lastDraw = draws;
  bool opaque = true;
  // A picture that changes at the same size, a video's frame, is written into the storage it has: giving it new
  // storage for every frame costs the driver an allocation of the whole picture each time.
  const auto storage = [&](int width, int height, GLenum format, size_t bytesPerPixel) {
    if (entry.width != width || entry.height != height || entry.format != format) {
      glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
      entry.width = width;
      entry.height = height;
      entry.format = format;
      ++storagesMade;
    }
    entry.bytes = static_cast<size_t>(width) * height * bytesPerPixel;
  };
  const auto start = [&](int width, int height) { storage(width, height, GL_RGBA, 4); };
  const auto send = [](const Bitmap& rows, int top) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, rows.width, rows.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.rgba.data());
  };
  // What goes up from a file may be the part of the picture that the screen shows.
  const auto cut = [&] {
    const Rect pixels = texture->gpuPixels();
    entry.part.reset();
    if (pixels.size != texture->gpuSize()) entry.part = Uploaded::Part{texture->gpuSize(), pixels};
  };
  const auto planes = texture->planar() ? texture->ReadPlanes() : nullptr;
  entry.planar = planes != nullptr;
  if (planes) {
    // Turned into colours as they are drawn.
    entry.part.reset();
    const int height = planes->height * 3 / 2;
    storage(planes->width, height, GL_LUMINANCE, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, planes->width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                    planes->bytes.data());
    entry.colours = planes->colours;
  } else if (auto decoded = texture->TakeDecoded()) {
    cut();
    // Decoded and premultiplied on a worker: only the copy is left for this thread.
    start(decoded->width, decoded->height);
    for (int top = 0; Bitmap & band : decoded->bands) {
      send(band, top);
      top += band.height;
      band = {};
    }
    opaque = decoded->opaque;
  } else if (texture->planned()) {
    // Decoded here as it goes up, a band at a time.
    int top = 0;
    opaque = texture->DecodePlanned(
        [&](int width, int height) {
          cut();
          start(width, height);
          top = 0;
        },
        [&](Bitmap& band) {
          send(band, top);
          top += band.height;
        });
  } else {
    entry.part.reset();
    const bool grey = texture->grey;
    texture->ReadRows(kRowsPerUpload, [&](Bitmap& rows, int top, int height) {
      if (top == 0) {
        if (grey) {
          storage(rows.width, height, GL_LUMINANCE_ALPHA, 2);
        } else {
          start(rows.width, height);
        }
        opaque = true;
      }
      if (texture->premultiplied) {
        for (size_t alpha = 3; alpha < rows.rgba.size() && opaque; alpha += 4) opaque = rows.rgba[alpha] == 255;
      } else {
        opaque &= Premultiply(rows);
      }
      if (!grey) return send(rows, top);
      // Premultiplied, a grey's three colours are one brightness, which the GPU gives back for each of them.
      greyRows.resize(rows.rgba.size() / 2);
      for (size_t from = 0, to = 0; from < rows.rgba.size(); from += 4, to += 2) {
        greyRows[to] = rows.rgba[from];
        greyRows[to + 1] = rows.rgba[from + 3];
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, rows.width, rows.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                      greyRows.data());
    });
  }
  seen[texture.get()] = {texture, texture->version(), opaque};
  texture->Sent();
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
    glTexParameteri(GL_TEXTURE_2D, filter, texture->pointFilter ? GL_NEAREST : GL_LINEAR);
  }
  for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D, wrap, texture->repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
}

bool Gpu::HasUploaded(const Texture& texture) const {
  const auto found = uploaded.find(&texture);
  return found != uploaded.end() && found->second.version == texture.version() && !found->second.texture.expired();
}

size_t Gpu::HeldBytes() const {
  size_t bytes = 0;
  for (const auto& [texture, entry] : uploaded) bytes += entry.bytes;
  return bytes;
}

bool Gpu::IsOpaque(const TextureRef& texture) {
  const auto known = seen.find(texture.get());
  if (known != seen.end() && known->second.texture.lock() == texture && known->second.version == texture->version()) {
    return known->second.opaque;
  }
  Bind(texture);
  return seen[texture.get()].opaque;
}

Gpu::Visible Gpu::Unhidden(const DrawList& list) {
  const std::vector<DrawList::Vertex>& points = list.vertices();
  struct Cover {
    Rect box;
    int first;  // Its first corner: what came before it is beneath it.
  };
  struct Candidate : Cover {
    TextureRef texture;
  };
  std::vector<Candidate> candidates;
  const float least = list.size().x * list.size().y * kSmallestCover;
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.pass != DrawList::Pass::Paint || batch.maskDepth != 0) continue;
    for (int at = batch.first; at + 6 <= batch.first + batch.count; at += 3) {
      const auto box = SolidRectangle(&points[at]);
      if (!box || box->size.x * box->size.y < least || ShowsNothing(*box, list.size())) continue;
      const auto slot = static_cast<int>(points[at].slot);
      candidates.push_back({{*box, at}, slot >= 0 ? batch.textures[slot].texture : nullptr});
    }
  }
  const auto heldBy = [](const std::vector<Cover>& covers, Rect bounds, int at) {
    return std::ranges::any_of(covers,
                               [&](const Cover& cover) { return cover.first > at && Holds(cover.box, bounds); });
  };
  // From the top down, so that a picture under a panel is not sent up only to learn that it is opaque. What the
  // list does not draw at all goes first, so that it is not held beside what is sent up here.
  std::vector<Cover> covers;
  if (!candidates.empty()) MakeRoom(list.batches(), list.covered());
  for (const Candidate& candidate : std::views::reverse(candidates)) {
    if (heldBy(covers, candidate.box, candidate.first)) continue;
    if (candidate.texture && !IsOpaque(candidate.texture)) continue;
    covers.push_back(candidate);
  }

  Visible visible;
  for (const DrawList::Batch& batch : list.batches()) {
    DrawList::Batch kept = batch;
    kept.first = static_cast<int>(visible.vertices.size());
    std::array<bool, DrawList::kTexturesPerBatch> shown{};
    for (int at = batch.first; at + 3 <= batch.first + batch.count; at += 3) {
      const Rect bounds = Bounds(&points[at]);
      // A picture turned edge on, or slid off the screen, is not sent up for nothing.
      if (ShowsNothing(bounds, list.size())) continue;
      // Only painting is left out: a mask's stencil counts wherever it is on the screen.
      if (batch.pass == DrawList::Pass::Paint && heldBy(covers, bounds, at)) continue;
      visible.vertices.insert(visible.vertices.end(), points.begin() + at, points.begin() + at + 3);
      if (const auto slot = static_cast<int>(points[at].slot); slot >= 0) shown[slot] = true;
    }
    kept.count = static_cast<int>(visible.vertices.size()) - kept.first;
    if (kept.count == 0) continue;
    for (size_t slot = 0; slot < kept.textures.size(); ++slot) {
      if (!shown[slot]) kept.textures[slot].texture = nullptr;
    }
    visible.batches.push_back(std::move(kept));
  }
  return visible;
}

void Gpu::Draw(const DrawList& list, Rect viewport, Vec2 buffer) {
  const bool wholeBuffer = viewport.min.x <= 0 && viewport.min.y <= 0 && viewport.min.x + viewport.size.x >= buffer.x &&
                           viewport.min.y + viewport.size.y >= buffer.y;
  Draw(list, list.vertices(), list.batches(), viewport, wholeBuffer);
}

std::span<const DrawList::Vertex> Gpu::InParts(std::span<const DrawList::Vertex> vertices,
                                               std::span<const DrawList::Batch> batches) {
  // The pictures go up first, since one that goes up as a part of itself moves what its corners sample.
  bool parts = false;
  for (const DrawList::Batch& batch : batches) {
    for (const DrawList::Binding& binding : batch.textures) {
      if (!binding.texture) continue;
      Bind(binding.texture);
      parts |= uploaded[binding.texture.get()].part.has_value();
    }
  }
  if (!parts) return vertices;
  partCorners.assign(vertices.begin(), vertices.end());
  for (const DrawList::Batch& batch : batches) {
    std::array<const Uploaded::Part*, DrawList::kTexturesPerBatch> slots{};
    for (size_t slot = 0; slot < batch.textures.size(); ++slot) {
      if (const TextureRef& texture = batch.textures[slot].texture; texture && uploaded[texture.get()].part) {
        slots[slot] = &*uploaded[texture.get()].part;
      }
    }
    for (int at = batch.first; at < batch.first + batch.count; ++at) {
      DrawList::Vertex& corner = partCorners[at];
      const Uploaded::Part* part = corner.slot >= 0 ? slots[static_cast<size_t>(corner.slot)] : nullptr;
      if (!part) continue;
      corner.u = (corner.u * part->whole.x - part->pixels.min.x) / part->pixels.size.x;
      corner.v = (corner.v * part->whole.y - part->pixels.min.y) / part->pixels.size.y;
    }
  }
  return partCorners;
}

void Gpu::Draw(const DrawList& list, std::span<const DrawList::Vertex> vertices,
               std::span<const DrawList::Batch> batches, Rect viewport, bool wholeBuffer) {
  MakeRoom(batches, list.covered());
  vertices = InParts(vertices, batches);
  const glm::ivec2 corner = viewport.min, size = viewport.size;
  const Color background = list.background();
  int skipped = 0;
  glViewport(corner.x, corner.y, size.x, size.y);
  glColorMask(true, true, true, true);
  // A screen that lies on a panel of one colour, in a viewport with no bars beside it, is cleared to that colour, as a
  // bare window's first frame is, and draws only what lies on it: its first frame waits for no shader to be made, and
  // no frame paints the panel pixel by pixel. A clear cut to part of the frame buffer would be drawn as triangles.
  const auto floor = wholeBuffer ? Floor(list, vertices, batches) : std::nullopt;
  if (floor) {
    vertices = vertices.subspan(kFloorCorners);
    skipped = kFloorCorners;
  }
  const Color clear = floor.value_or(background);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (vertices.empty()) return;
  LinkPrograms();
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(DrawList::Vertex), vertices.data(), GL_STREAM_DRAW);
  for (const GLuint program : {maskProgram, paintProgram}) {
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "screen"), list.size().x, list.size().y);
  }

  for (const DrawList::Batch& batch : batches) {
    // Counted from the first corner that is sent up.
    const int first = std::max(0, batch.first - skipped), count = batch.first + batch.count - skipped - first;
    if (count <= 0) continue;
    const bool paints = batch.pass == DrawList::Pass::Paint;
    for (size_t slot = 0; slot < batch.textures.size(); ++slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      // A slot that none of the batch's triangles shows any more is never sampled for them.
      if (const TextureRef& texture = batch.textures[slot].texture) {
        Bind(texture);
      } else {
        glBindTexture(GL_TEXTURE_2D, 0);
      }
    }
    glColorMask(paints, paints, paints, paints);
    glStencilFunc(GL_EQUAL, batch.maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : batch.pass == DrawList::Pass::EnterMask ? GL_INCR : GL_DECR);
    // A mask takes a video's shape from its planes as from colours: the whole picture.
    if (!paints) {
      glUseProgram(maskProgram);
      glDrawArrays(GL_TRIANGLES, first, count);
      continue;
    }
    std::array<bool, DrawList::kTexturesPerBatch> planar{};
    for (size_t slot = 0; slot < batch.textures.size(); ++slot) {
      const auto found =
          batch.textures[slot].texture ? uploaded.find(batch.textures[slot].texture.get()) : uploaded.end();
      planar[slot] = found != uploaded.end() && found->second.planar;
    }
    // The shader turns one slot's planes into colours: triangles that show another's are drawn apart, in order.
    const auto planarSlotOf = [&](int at) {
      const auto slot = static_cast<int>(vertices[at].slot);
      return slot >= 0 && planar[slot] ? slot : -1;
    };
    const auto planarSlots = std::ranges::count(planar, true);
    for (int start = first, end = first + count; start < end;) {
      int slot = planarSlots == 1 ? static_cast<int>(std::ranges::find(planar, true) - planar.begin()) : -1;
      int next = planarSlots > 1 ? start : end;
      for (; next < end; next += 3) {
        const int shown = planarSlotOf(next);
        if (shown >= 0 && slot >= 0 && shown != slot) break;
        if (shown >= 0) slot = shown;
      }
      ShowPlanes(batch, slot);
      glUseProgram(paintProgram);
      glDrawArrays(GL_TRIANGLES, start, next - start);
      start = next;
    }
  }
}

void Gpu::Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take) {
  const int width = static_cast<int>(list.size().x), height = static_cast<int>(list.size().y);
  const int band = std::min(height, kRowsPerBand);
  GLuint frame = 0, color = 0, stencil = 0;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, band, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &stencil);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, band);
  glGenFramebuffers(1, &frame);
  glBindFramebuffer(GL_FRAMEBUFFER, frame);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);

  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    // OpenGL counts rows from the bottom, so the top band is the last one up. The bands stand where they always
    // have, from the bottom, so that the pictures stay the same to the pixel.
    // A panel over a whole game leaves the game's pictures where they are, off the GPU.
    const Visible visible = Unhidden(list);
    Bitmap rows(0, 0);
    for (int bottom = (height - 1) / band * band; bottom >= 0; bottom -= band) {
      const int count = std::min(band, height - bottom);
      if (rows.height != count) rows = Bitmap(width, count);
      Draw(list, visible.vertices, visible.batches, {{0, -bottom}, list.size()}, true);
      glReadPixels(0, 0, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows.rgba.data());
      FlipRows(rows);
      Unpremultiply(rows);
      take(rows);
    }
  } else {
    LogError("cannot draw off screen at {} x {}", width, height);
    take(Bitmap(width, height));
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &frame);
  glDeleteRenderbuffers(1, &stencil);
  glDeleteTextures(1, &color);
  Shown();
}

}  // namespace tumbo
