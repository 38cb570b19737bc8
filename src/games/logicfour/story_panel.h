// The logic-four theme's story player: the story's pictures as the pages of a page-curl book, each read by its clip,
// turning by themselves and closing after the last. Skipping or finishing marks the story seen; closing does not.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/ui/button.h"
#include "games/logicfour/story_player.h"
#include "ui/book/book_pro.h"

namespace tumbo {

class StoryPanel : public StoryPlayer {
 public:
  int currSort = 0;
  std::vector<Sprite> sprites;
  std::vector<ClipRef> audioClips;
  std::vector<bool> clipArrived;
  Handle<SoundSource> audioSource;
  std::vector<Handle<Image>> mainImgs;
  Handle<BookPro> bookPro;
  Handle<Button> close, skip;
  float ratio = 1;
  bool isPageFlipping = false;
  float PageFlipTime = 0.75f;
  ClipRef TurnPage;

  void Init(int sort, bool isAuto) override;
  void Next();
  void Skip();
  void Clear();

 protected:
  void OnCreate() override;

 private:
  void BuildBook(int pages);
  Routine LoadCartoonAndAudio();
  Routine PlayCartoon();
  Routine LoadResources();
  int Playable() const;
};

// The family's story player, under the name that the map and the story list ask for.
void RegisterStoryPlayer();

}  // namespace tumbo
