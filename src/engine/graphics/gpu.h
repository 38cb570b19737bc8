// Draws draw lists with OpenGL ES 2, in whichever context is current. Its owner keeps that context alive.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/graphics/draw_list.h"

namespace tumbo {

class Gpu {
 public:
  // Pictures that are out of sight stay uploaded up to `spareBytes`, for the frames that bring them back, each no more
  // than a quarter of that.
  explicit Gpu(size_t spareBytes);
  ~Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  // Into `viewport` of the bound frame buffer, which is `buffer` pixels large; the rest takes the background.
  void Draw(const DrawList& list, Rect viewport, Vec2 buffer);
  // Whether these pixels of the texture are uploaded.
  bool HasUploaded(const Texture& texture) const;
  // What the uploaded textures take, in bytes.
  size_t HeldBytes() const;
  // How many times a texture was given new storage on the GPU.
  size_t storages() const { return storagesMade; }
  // Off screen, at the list's size, handing the picture over a band of rows at a time, top first.
  void Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take);
  // Once the frame that Draw drew is on the screen. The driver keeps what compiled the shaders for as long as the
  // context lives unless it is told to let it go, and letting it go takes a moment, which no frame should wait for.
  void Shown();
  // The list that Draw drew stays on the screen for one more frame, unchanged: what a sheet hides there counts it.
  void ShownAgain(const DrawList& list);

 private:
  struct Uploaded {
    std::weak_ptr<Texture> texture;
    unsigned name = 0;
    int version = -1;
    size_t bytes = 0;
    // The storage that the GPU was last given for it, which pixels of the same size and kind are written into.
    int width = 0, height = 0;
    unsigned format = 0;
    // A video's planes, which the shader turns into colours thus.
    bool planar = false;
    Planes::Colours colours;
    uint64_t lastDraw = 0;
    // The draw since which an opaque sheet over the whole screen has hidden it, or 0.
    uint64_t coveredFrom = 0;
    // For a picture that went up as a part of itself: its whole size at the scale it went up at, and where in that
    // the part lies, from the top left.
    struct Part {
      Vec2 whole;
      Rect pixels;
    };
    std::optional<Part> part;
  };

  struct Seen {
    std::weak_ptr<Texture> texture;
    int version = -1;
    bool opaque = false;
  };

  // The triangles to draw, in batches that bind only the textures that their triangles show.
  struct Visible {
    std::vector<DrawList::Vertex> vertices;
    std::vector<DrawList::Batch> batches;
  };

  // `wholeBuffer` tells of a viewport that leaves no part of the frame buffer beside it.
  void Draw(const DrawList& list, std::span<const DrawList::Vertex> vertices, std::span<const DrawList::Batch> batches,
            Rect viewport, bool wholeBuffer);
  void Bind(const TextureRef& texture);
  // The corners, less what they sample of pictures that went up as a part of themselves: that part's own.
  std::span<const DrawList::Vertex> InParts(std::span<const DrawList::Vertex> vertices,
                                            std::span<const DrawList::Batch> batches);
  // On the first draw that has triangles, so that a window shows a screen of one colour before any shader is made.
  void LinkPrograms();
  // Has the shader turn the planes in that slot of the batch into colours, or no slot's for -1.
  void ShowPlanes(const DrawList::Batch& batch, int slot);
  // Frees the dead textures, and beyond a budget those that have not been drawn for longest. What a sheet over the
  // whole screen has hidden for a while counts as not drawn.
  void MakeRoom(std::span<const DrawList::Batch> batches, std::span<const DrawList::Binding> covered);
  // The driver keeps the textures of the last draw until a draw binds others, even once they are deleted, which would
  // hold them beside the pictures sent up next. A draw that binds none and covers nothing lets them go.
  void LetGoOfDeleted();
  // Whether every pixel of the texture is wholly there, which takes sending it up once.
  bool IsOpaque(const TextureRef& texture);
  // The list less what an opaque rectangle drawn later hides wholly, and what covers no pixel at all.
  Visible Unhidden(const DrawList& list);

  size_t spareBytes;
  bool compilerHeld = false;
  size_t storagesMade = 0;
  unsigned paintProgram = 0, maskProgram = 0, buffer = 0;
  // The slot whose planes the shader was last told to turn into colours.
  int planarSlot = -1;
  uint64_t draws = 0;
  std::unordered_map<const Texture*, Uploaded> uploaded;
  std::unordered_map<const Texture*, Seen> seen;
  std::vector<std::pair<uint64_t, const Texture*>> newestFirst;  // Kept, so that making room allocates nothing.
  std::vector<uint8_t> greyRows;  // A band of grey and alpha on its way up, kept so that letters allocate nothing.
  std::vector<DrawList::Vertex> partCorners;  // The corners of a frame that shows a part of a picture, so kept too.
};

}  // namespace tumbo
