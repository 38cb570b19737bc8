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

class PictureManager : public SingletonBaseUI<PictureManager>, public BookReader {
 public:
  static void Build(Node& root);

  Handle<BookPro> ControledBook;
  float PageFlipTime = 1;
  Handle<Node> loading, bg, pictureShowDexPanel;
  ClipRef pageTrun, switchPageAudio, currPageAudioTurn;
  Handle<Button> returnBtn, nextBtn, preBtn;
  Handle<Toggle> autoPlay;
  Handle<Image> toggleRay;  // The toggle's check mark: it takes taps only while the toggle does.
  Sprite hand;

  OpenBook& state = OpenBook::Instance();
  int& index = state.index_;
  bool& autoPlayStatus = state.autoPlayStatus;
  bool& gameOver = state.gameOver;
  AutoModel autoModel = AutoModel::Automatic;
  bool isPageFlipping = false, lastPage = false, turnPage = false, loadSucc = false;
  std::vector<Handle<Node>> pages;
  std::vector<Handle<PageControl>> pageControls;
  std::vector<Handle<PageBanner>> pageList;
  std::map<int, OlderPageRef> stores;  // By page; only the animations of pages far behind are dropped.
  std::map<int, bool> everyPageSkeIsLoad;
  SkeletonRef tipSke;
  Handle<SoundSource> audioSource;
  int nextPageNeedRemoveIndex = 0, prePageNeedRemoveIndex = 0;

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
  Routine LoadNextPage();
  Routine LoadPrePage(bool switchPage);
  Routine NextPage();
  Routine PrePage(bool switchPage);
  Routine InsantiateNewGroup(Handle<Node> page, bool alreadyHas);
  Routine UpdateBtnStatus();
  Routine LimitBtnDoubleClick();
  Routine StopAni(Handle<SkeletonView> ske, float time, int hot);
  Task<bool> Load(int number);
  void OnMode(bool isOn);
  void ContinuationRule();
  PageBanner& StripOf(Node& page, bool& made);
  void StartStrip(PageBanner& strip, bool alreadyHas, bool comeback);
  void HotClick(int hot, Handle<SkeletonView> image);
  void SetArrow(const Handle<Button>& arrow, const Sprite& sprite, bool takesTaps);
  void LockToggle(bool locked);
  void Read();
  void BookEnterFirstPage();
  void ReadBookOver();
  void LoadingExit();
  int pageCount() const;
  BookPlace Place() const;

  Sprite nextSp, nextSp_Gray, preSp, preSp_Gray;
  bool imgSetNative = false;
  RoutineHandle StopThisAni;
};

}  // namespace tumbo
