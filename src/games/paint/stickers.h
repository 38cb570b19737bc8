// The stickers that a child drags onto the painted picture, and the slots in which they wait.
#pragma once

#include "core/screen.h"
#include "engine/physics/collider.h"
#include "engine/ui/builder.h"

namespace tumbo {

inline constexpr char kSlotTemplate[] = "PaintGame/Prefabs/FruitItem";

// The payload of OutlineShow.
struct OutlineStatus {
  bool show = false;
  int key = 0;  // The sticker's key - 1.
};

struct StickerGround {
  Handle<Node> afterDragParent;  // Holds a sticker while it is dragged, clear of the panel's mask.
  Handle<BoxCollider> landing;
};

// Let go over the picture, it sends CakeDragOver and is gone; anywhere else it goes back.
class DragFruitToItem : public SingletonBaseUI<DragFruitToItem> {
 public:
  void Init(int stickerKey, StickerGround where);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnBeginDrag();
  void OnEndDrag();
  bool OverlapsPicture() const;

  int key = 0;
  StickerGround ground;
  Handle<Node> startParent;
  ClipRef audioClip;
};

// A pile of stickers over their common outline. It keeps whatever looks its scene gives it.
class DragDecorateItem : public SingletonBaseUI<DragDecorateItem> {
 public:
  Handle<Image> outline;

  void Init(int answer, const StickerGround& ground);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void ShowAtOwnSize(Handle<Image> image, const FileRecord& file);

  std::vector<int> currTypeList;
  int alreadyDrag = 0, tempKey = -1;
};

// The same, on the common card.
class FruitItem : public DragDecorateItem {
 protected:
  void OnCreate() override;
};

void BuildStickerSlot(Builder slot);

}  // namespace tumbo
