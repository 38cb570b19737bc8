#include "books/reader/reader_core.h"

#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/graphics/group.h"
#include "engine/scene/scenes.h"

namespace tumbo {
namespace {

constexpr Vec2 kPage{Tools::PhoneScreenWidth_Reference, Tools::PhoneScreenHeight_Reference};

}  // namespace

void ReaderCore::SetAudioNull() {
  if (!audioSource) return;
  audioSource->Stop();
  audioSource->clip = nullptr;
}

void ReaderCore::PlayAudio(const ClipRef& clip) {
  if (audioSource) audioSource->Play(clip);
}

float ReaderCore::PlayAudioTurn(bool replay) {
  if (replay) return 0;
  PlayAudio(currPageAudioTurn);
  return LengthOf(currPageAudioTurn);
}

void ReaderCore::SetArrow(const Handle<Button>& arrow, const Sprite& sprite, bool takesTaps) {
  Image& picture = *arrow->node().Get<Image>();
  picture.SetSprite(sprite);
  picture.hitTarget = takesTaps;
}

ReaderBook BuildReaderBook(Builder canvas) {
  auto holder = canvas.Child("BookRoot", {.size = kPage});
  holder.Add<Mask>();
  auto panel = holder.Child("Book", {.at = {-kPage.x / 2, 0}, .size = {kPage.x * 2, kPage.y}});
  auto& book = panel.Add<BookPro>();
  book.BookPanel = panel.node();
  book.hasTransparentPages = false;
  book.interactable = false;
  Node& front = *Instantiate(kPageFrontTemplate, panel);
  front.name = "Page0";
  Node& back = *Instantiate(kPageBackTemplate, panel);
  back.name = "Page1";
  book.papers.push_back({front, back});
  book.LeftPageTransform = panel.Child("LeftPageTransform", {.anchor = Anchor::BottomLeft, .size = kPage});
  book.RightPageTransform =
      panel.Child("RightPageTransform", {.anchor = Anchor::Bottom, .size = kPage, .pivot = Vec2{0, 0}});
  book.ClippingPlane = panel.Child("ClippingPlane", {.hidden = true});
  book.ClippingPlane->Add<Mask>();
  return {panel, book, front};
}

}  // namespace tumbo
