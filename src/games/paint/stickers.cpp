/*
 * Fills a slot with a pile of stickers and lets them be dragged onto the painted picture.
 * DragDecorateItem::Init makes a DragFruitToItem for each index that StickersOfSlot gives, with a
 * key one above that index. A drag sends OutlineShow with key - 1, and a slot reacts if that
 * number is in its own currTypeList by moving its outline up or down. Letting go over the picture
 * sends CakeDragOver with the same number and hides the sticker; elsewhere the sticker returns to
 * the parent it had when Init ran.
 */
#include "games/paint/stickers.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/tools.h"
#include "engine/graphics/hit_test.h"
#include "engine/input/input.h"
#include "games/paint/paint_rules.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kSlotSize{320, 270}, kStickerSize{255, 199};
// A slot's children: its frame, the outline, and then the stickers.
constexpr int kOutlinePlace = 1, kStickerPlace = 2;

// Null when the list names no file there. Positions count from 1.
template <class List>
const FileRecord* EntryOf(const List& list, int position) {
  if (position < 1 || position > std::ssize(list)) return nullptr;
  return list[position - 1].localPath.empty() ? nullptr : &list[position - 1];
}

}  // namespace

void DragFruitToItem::OnCreate() {
  GetMainInfo();
  auto& pointable = node().GetOrAdd<Pointable>();
  pointable.onDragBegin.Connect(*this, [this] { OnBeginDrag(); });
  pointable.onDrag.Connect(*this, [this](const PointerEvent& pointer) { node().SetWorldPosition(pointer.worldPoint); });
  pointable.onDragEnd.Connect(*this, [this] { OnEndDrag(); });
}

void DragFruitToItem::OnStart() { Get<Input>().multiTouch = false; }

void DragFruitToItem::Init(int stickerKey, StickerGround where) {
  key = stickerKey;
  ground = std::move(where);
  // Kept as the way back after a missed drop, so the sticker must already hang in its slot when
  // Init runs.
  startParent = node().parent();
  if (const FileRecord* sound = EntryOf(testDetail().quesContents->dottedAudioList, key)) {
    HttpRequest::Instance().GetAudioClip(sound->localPath, {*this, [this](const ClipRef& clip) { audioClip = clip; }});
  }
}

void DragFruitToItem::OnBeginDrag() {
  node().SetParent(*ground.afterDragParent);
  DispatchUIEvent(UIEventCode::OutlineShow, OutlineStatus{true, key - 1});
  // Without a sound for this key, or before it has loaded, the drag goes on and leaves other
  // sounds playing.
  if (!audioClip) return;
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(audioClip);
}

void DragFruitToItem::OnEndDrag() {
  DispatchUIEvent(UIEventCode::OutlineShow, OutlineStatus{false, key - 1});
  if (OverlapsPicture()) {
    Log("水果ID{}", key);
    DispatchUIEvent(UIEventCode::CakeDragOver, key - 1);
    node().SetActive(false);
  } else {
    node().SetParent(*startParent);
    node().position = {};
  }
}

// The sticker lies on the screen and the picture in the world, so their colliders could never meet.
bool DragFruitToItem::OverlapsPicture() const {
  const Node& picture = ground.landing->node();
  const Rect sticker = node().worldBounds(), landing = ground.landing->Box();
  // Both corners move into the picture's own space before the boxes are compared. If the landing
  // box spans 0 to 100 and the sticker 90 to 150, they overlap, as 90 < 100 and 0 < 150; a sticker
  // that starts at 100 merely touches and does not count.
  const Vec2 low = ScreenToLocal(picture, sticker.min), high = ScreenToLocal(picture, sticker.max());
  return glm::all(glm::lessThan(low, landing.max())) && glm::all(glm::lessThan(landing.min, high));
}

void DragDecorateItem::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::OutlineShow});
}

void DragDecorateItem::Init(int answer, const StickerGround& ground) {
  const QuesContent& question = testDetail().quesContents;
  Tools::RectAdapt(node());
  if (const FileRecord* picture = EntryOf(question.dottedList, answer)) ShowAtOwnSize(outline, *picture);

  currTypeList = StickersOfSlot(question, answer);
  for (int number = 0; const int index : currTypeList) {
    const auto sticker =
        Builder(node()).Image(fmt::format("Fruit{}", number++), {.size = kStickerSize}, {.hitTarget = true});
    // Each sticker goes in at place 2 and pushes the earlier ones up, so three of them end as
    // Fruit2, Fruit1, Fruit0 after the outline. The minimum keeps the place valid in a slot with
    // fewer children.
    sticker.node().SetSiblingIndex(std::min(kStickerPlace, node().childCount() - 1));
    sticker.Add<DragFruitToItem>().Init(index + 1, ground);
    ShowAtOwnSize(sticker, question.choiceList[index]);
  }
}

void DragDecorateItem::ShowAtOwnSize(Handle<Image> image, const FileRecord& file) {
  const auto show = [image](const TextureRef& texture) {
    image->SetSprite(texture);
    image->SetNativeSize();
    Tools::RectAdapt(image->node());
  };
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {*image, show});
}

void DragDecorateItem::ExecuteUIEvent(UIEventCode, const EventData& data) {
  const auto& status = data.As<OutlineStatus>();
  if (std::ranges::count(currTypeList, status.key) == 0) return;
  // The begin and the end of one drag carry the same key, so the exchange counts them once. The
  // count goes up inside the Log arguments and has to be kept if that call goes.
  if (std::exchange(tempKey, status.key) != status.key)
    Log("共有贴图{}个,已使用{}个", currTypeList.size(), ++alreadyDrag);
  // While one sticker is out, the outline hides the rest of the pile.
  const bool covers = status.show && alreadyDrag != std::ssize(currTypeList);
  outline->node().SetSiblingIndex(covers ? node().childCount() - 1 : kOutlinePlace);
}

void FruitItem::OnCreate() {
  DragDecorateItem::OnCreate();
  ShowWhenLoaded(node().Get<Image>(), LoadResources::ins().SelectItem_BG);
  ShowWhenLoaded(node().Find("Frame")->Get<Image>(), LoadResources::ins().SelectItem12_Frame);
}

void BuildStickerSlot(Builder slot) {
  slot.Put({.size = kSlotSize});
  slot.Add<Image>().mode = ImageMode::Sliced;
  // Made before the outline, so that the frame is child 0 and the outline child 1, as
  // kOutlinePlace expects; FruitItem::OnCreate looks it up by this name.
  slot.Image("Frame", kFill, {.color = palette::kYellow, .mode = ImageMode::Sliced});
  slot.Add<FruitItem>().outline = slot.Image("Outline", {.size = kStickerSize});
}

}  // namespace tumbo
