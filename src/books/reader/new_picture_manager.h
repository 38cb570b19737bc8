// The picture-book reader: the book as a page-curl book whose pages read themselves, with hot spots to tap, arrows and
// swipes to turn, and the end panel after the last page. It loads only the pages near the one on view.
#pragma once

#include <map>

#include "books/reader/page_sources.h"
#include "books/reader/reader_core.h"

namespace tumbo {

class NewPageControl;
class ShowHotEffectPanel;

// What ends a book: the end panel of the reader's scene.
class PictureEnd {
 public:
  virtual ~PictureEnd() = default;
  virtual void PictureGameOver() = 0;
};

class NewPictureManager : public SingletonBaseUI<NewPictureManager>, public BookReader, public ReaderCore {
 public:
  static void Build(Node& root);

  Handle<ShowHotEffectPanel> showHotEffect;
  Handle<Node> newPictureEnd;  // Carries the PictureEnd.
  bool& showIsOpen = state.showIsOpen;

  std::vector<Handle<NewPageControl>> pageControls;
  PageWindow everyPageSourceList;

  void AddPage(Node& page, int number) override;

  void Next(bool switchPage);
  void Previous(bool switchPage);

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

  bool bgSizeOver = false, hasAdjust = false;
  bool arrivalPending = false;
};

// Whether the daily mark under `key` lets a report go out now, which then renews it; `logs` tells both times.
bool TakeDailyMark(const std::string& key, bool logs = false);

}  // namespace tumbo
