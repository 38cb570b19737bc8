// What both picture-book readers hold and do alike: the page-curl book and its frame, the page voice and the arrows.
#pragma once

#include <map>
#include <vector>

#include "core/theme_state.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "engine/ui/button.h"
#include "ui/book/book_pro.h"

namespace tumbo {

class ReaderCore {
 public:
  // The scene's.
  Handle<BookPro> ControledBook;
  float PageFlipTime = 1;
  Handle<Node> loading, bg;
  Handle<Button> returnBtn, nextBtn, preBtn;
  ClipRef pageTrun, switchPageAudio, currPageAudioTurn;
  Sprite hand;

  // Shared with the exit dialog, which reports the page and whether the book was reading itself.
  OpenBook& state = OpenBook::Instance();
  int& index = state.index_;
  bool& autoPlayStatus = state.autoPlayStatus;
  bool& gameOver = state.gameOver;

  std::vector<Handle<Node>> pages;
  std::map<int, bool> everyPageSkeIsLoad;
  bool isPageFlipping = false, lastPage = false, loadSucc = false;
  SkeletonRef tipSke;
  Handle<SoundSource> audioSource;

  void SetAudioNull();
  void PlayAudio(const ClipRef& clip);
  // The page-turn voice, and how long it lasts; nothing on a replay.
  float PlayAudioTurn(bool replay);

 protected:
  static void SetArrow(const Handle<Button>& arrow, const Sprite& sprite, bool takesTaps);
  // The loading screen's way back: the return picture, drawn sharp, at its own size in the top left corner.
  void ShowLoadingBack(const Sprite& picture);

  Sprite nextSp, nextSp_Gray, preSp, preSp_Gray;
  bool imgSetNative = false;
  RoutineHandle StopThisAni;
};

// The page-curl book of a reader's screen under `canvas`, with its first sheet. Its spine runs down the middle of the
// screen's page, whose left-hand neighbour lies off screen.
struct ReaderBook {
  Builder panel;
  BookPro& book;
  Node& front;
};
ReaderBook BuildReaderBook(Builder canvas);

}  // namespace tumbo
