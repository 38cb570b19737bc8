/*
 * Gives the picture-book readers null-checked control of their voice player, paints their arrows
 * and loading picture, and builds the node tree of the page-curl book.
 */
#include "books/reader/reader_core.h"

#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/graphics/group.h"
#include "engine/scene/scenes.h"

namespace tumbo {
namespace {

constexpr Vec2 kPage{Tools::PhoneScreenWidth_Reference, Tools::PhoneScreenHeight_Reference};
constexpr Vec2 kLoadingBackAnchor{0.062f, 0.882f};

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
  // A replay starts no clip and reports zero length.
  if (replay) return 0;
  PlayAudio(currPageAudioTurn);
  return LengthOf(currPageAudioTurn);
}

void ReaderCore::SetArrow(const Handle<Button>& arrow, const Sprite& sprite, bool takesTaps) {
  Image& picture = *arrow->node().Get<Image>();
  picture.SetSprite(sprite);
  picture.hitTarget = takesTaps;
}

void ReaderCore::ShowLoadingBack(const Sprite& picture) {
  Node& back = *loading->Find("Back");
  Image& image = *back.Get<Image>();
  // The filter is set on the texture, so it holds for other sprites cut from it too.
  if (picture.texture) picture.texture->pointFilter = true;
  image.SetSprite(picture);
  image.SetNativeSize();
  Tools::RectAdapt(back);
  // Equal anchors make a point: on a 2996 by 1284 screen, about 186 from the left and 1132 up.
  back.anchorMin = back.anchorMax = kLoadingBackAnchor;
  back.position = {};
}

ReaderBook BuildReaderBook(Builder canvas) {
  auto holder = canvas.Child("BookRoot", {.size = kPage});
  holder.Add<Mask>();
  // The panel is 5992 wide and centred at -1498, so its right half fills the mask.
  auto panel = holder.Child("Book", {.at = {-kPage.x / 2, 0}, .size = {kPage.x * 2, kPage.y}});
  BookPro& book = BuildTemplateBook(panel, kPage);
  book.interactable = false;
  return {panel, book, *book.papers.front().Front};
}

}  // namespace tumbo
