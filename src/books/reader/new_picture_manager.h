// The picture-book reader: the book as a page-curl book whose pages read themselves, with hot spots to tap, arrows and
// swipes to turn, and the end panel after the last page. It loads only the pages near the one on view.
#pragma once

#include <map>

#include "books/reader/page_sources.h"
#include "core/theme_state.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"
#include "ui/book/book_pro.h"

namespace tumbo {

class NewPageControl;
class ShowHotEffectPanel;

// What ends a book: the end panel of the reader's scene.
class PictureEnd {
 public:
  virtual ~PictureEnd() = default;
  virtual void PictureGameOver() = 0;
};

class NewPictureManager : public SingletonBaseUI<NewPictureManager>, public BookReader {
 public:
  static void Build(Node& root);

  // The scene's.
  Handle<BookPro> ControledBook;
  float PageFlipTime = 1;
  Handle<Node> loading, bg;
  Handle<Button> returnBtn, nextBtn, preBtn;
  ClipRef pageTrun, switchPageAudio, currPageAudioTurn;
  Sprite hand;
  Handle<ShowHotEffectPanel> showHotEffect;
  Handle<Node> newPictureEnd;  // Carries the PictureEnd.
  std::string shopAddress;     // Where the last page of a periphery book leads.

  // Shared with the exit dialog, which reports the page and whether the book was reading itself.
  OpenBook& state = OpenBook::Instance();
  int& index = state.index_;
  bool& autoPlayStatus = state.autoPlayStatus;
  bool& gameOver = state.gameOver;
  bool& showIsOpen = state.showIsOpen;

  std::vector<Handle<Node>> pages;
  std::vector<Handle<NewPageControl>> pageControls;
  PageWindow everyPageSourceList;
  std::map<int, bool> everyPageSkeIsLoad;
  bool isPageFlipping = false, lastPage = false, loadSucc = false;
  SkeletonRef tipSke;
  Handle<SoundSource> audioSource;

  void AddPage(Node& page, int number) override;

  void Next(bool switchPage);
  void Previous(bool switchPage);
  void SetAudioNull();
  void PlayAudio(const ClipRef& clip);
  float PlayAudioTurn(bool replay);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine LoadSource();
  Routine CreatSpine();
  Routine LoadSceneRes();
  Routine LoadingAnimation();
  Routine LoadNextPage();
  Routine LoadPrePage();
  Routine NextPage();
  Routine PrePage();
  Routine UpdateBtnStatus();
  Routine InsantiateNewGroup(Handle<Node> page, bool alreadyHas);
  Routine StopAni(Handle<SkeletonView> ske, float time, int page, int hot);
  Task<bool> LoadPages(std::vector<int> numbers, bool atFront);
  Routine StartPage();
  void FirstPageLayout(Vec2 picture);
  void HotClick(int hot, Handle<SkeletonView> image);
  void EndOfBook();
  void Read();
  void BookEnterFirstPage();
  void ReadBookOver();
  void LoadingExit();
  void AdaptBtns();
  BookPlace Place() const;
  int pageCount() const;
  void SetArrow(const Handle<Button>& arrow, const Sprite& sprite, bool takesTaps);

  Sprite nextSp, nextSp_Gray, preSp, preSp_Gray;
  bool imgSetNative = false, bgSizeOver = false, hasAdjust = false;
  bool arrivalPending = false;
  RoutineHandle StopThisAni;
};

// Whether the daily mark under `key` lets a report go out now, which then renews it; `logs` tells both times.
bool TakeDailyMark(const std::string& key, bool logs = false);

}  // namespace tumbo
