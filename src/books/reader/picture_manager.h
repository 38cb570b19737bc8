// The older picture-book reader: each page is a framed picture with its hot spots over a strip of dialogue lines,
// which play one after the other in the automatic mode, and step by swipe in the manual one.
#pragma once

#include "books/reader/new_picture_manager.h"
#include "books/reader/page_sources.h"
#include "engine/ui/toggle.h"

namespace tumbo {

class PageControl;
class PageBanner;

enum class AutoModel { Automatic = 0, Manual = 1 };

class PictureManager : public SingletonBaseUI<PictureManager>, public BookReader, public ReaderCore {
 public:
  static void Build(Node& root);

  Handle<Node> pictureShowDexPanel;
  Handle<Toggle> autoPlay;
  Handle<Image> toggleRay;  // The toggle's check mark: it takes taps only while the toggle does.

  AutoModel autoModel = AutoModel::Automatic;
  bool turnPage = false;
  std::vector<Handle<PageControl>> pageControls;
  std::vector<Handle<PageBanner>> pageList;
  std::map<int, OlderPageRef> stores;  // By page; only the animations of pages far behind are dropped.
  int nextPageNeedRemoveIndex = 0, prePageNeedRemoveIndex = 0;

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
  Routine LoadNextPage();
  Routine LoadPrePage(bool switchPage);
  Routine NextPage();
  Routine PrePage(bool switchPage);
  Routine InsantiateNewGroup(Handle<Node> page, bool alreadyHas);
  Routine UpdateBtnStatus();
  Routine LimitBtnDoubleClick();
  Routine StopAni(Handle<SkeletonView> ske, float time, int hot);
  Task<bool> Load(std::vector<int> numbers, OlderLoad load);
  void OnMode(bool isOn);
  // Only an arrival backwards logs what it found.
  void ContinuationRule(bool logs);
  PageBanner& StripOf(Node& page, bool& made);
  void StartStrip(PageBanner& strip, bool alreadyHas, bool comeback);
  void HotClick(int hot, Handle<SkeletonView> image);
  void LockToggle(bool locked);
  void Read();
  void BookEnterFirstPage();
  void ReadBookOver();
  void LoadingExit();
  int pageCount() const;
  BookPlace Place() const;
};

}  // namespace tumbo
