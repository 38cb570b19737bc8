// The first park's trophy gallery: this month's three cups, won or still to win, and the park's past trophies in
// pages of a few slots with arrows. It reads only files that the word-list download has fetched.
#pragma once

#include <vector>

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/ui/builder.h"

namespace tumbo {

class Button;

namespace cnword {

// The trophies of a history page: the first one's position and how many there are.
struct HistoryPage {
  int first = 0, count = 0;
};

// Pages of `slots` for `trophies`, none when there are none.
int HistoryPages(int trophies, int slots);
// Page `page`, counted from 1.
HistoryPage PageOf(int page, int trophies, int slots);

}  // namespace cnword

class CNWordCupMain : public SingletonBaseUI<CNWordCupMain> {
 public:
  Handle<Node> SafeArea, trophyBG, trophyFrame;
  std::vector<Handle<Image>> TrophyImage, HistoryCup;
  Handle<Button> ReturnButton, LeftButton, RightButton;
  ClipRef BackgroundAudio, ButtonAudio;

  int CurrentPage = 1, page = 0, residual = 0;
  Sprite salver, YellowBack, LeftBt, RighttBt;

  void LeftBtn();
  void RightBtn();
  Routine TurnPage(int shown);
  void ReturnBtn();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine LoadSource();
  Routine SwitchImage();
  // Puts the page's trophies in their slots and plinths in the rest.
  Task<bool> ShowPage(int shown, bool logged);
  // A picture that arrives once its page has been left is dropped.
  void Load(Handle<Image> slot, const std::string& key, int forPage);
  int History() const;
};

void BuildTrophyGalleryScene(Builder scene);

}  // namespace tumbo
