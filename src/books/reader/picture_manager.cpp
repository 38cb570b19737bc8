/*
 * Drives a picture book from opening to the end panel, with index as the page that the routines,
 * button handlers and the strip of lines share. Opening loads a first window of pages and builds
 * page 0; each turn then moves index, loads what the new position needs, and starts that page's
 * strip. A page's picture and hot spots are built once, on the first arrival, and found again
 * later. Loading must come before the strip starts, because the strip reads the page from stores,
 * and the toggle stays locked until the arrows are renewed.
 */
#include "books/reader/picture_manager.h"

#include <numeric>

#include "assets/load_resources.h"
#include "books/reader/finger_check.h"
#include "books/reader/page_banner.h"
#include "books/reader/picture_books.h"
#include "books/reader/picture_end.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/input/pointable.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/palette.h"
#include "util/kiv_numbers.h"

namespace tumbo {

namespace {

constexpr float kPictureWidth = 1350;
constexpr Vec2 kPictureAt{0, 110};
constexpr float kPhoneHeight = 1080;
// Passed to PlayEmpty: the first when a hot spot's time is up, the second when a tap clears the
// page's animations.
constexpr float kStopMix = 0.5f, kRestMix = 1;
// Arrivals at the last three pages drop no animations: with 10 pages, index 6 still drops one and
// index 7 does not.
constexpr int kWindowTail = 3;

// The finger hints are skeleton views placed directly on the page too, so without the name test
// they would upset the count in HotClick.
bool IsAnimation(const Node& child) {
  return child.Get<SkeletonView>() && child.name.find("Finger") == std::string::npos;
}

}  // namespace

// The order of the calls fixes a page's place in pages, and index refers to that place, not to
// number.
void PictureManager::AddPage(Node& page, int number) {
  if (PageControl* control = page.Get<PageControl>()) control->index = number;
  pages.push_back(page);
}

// Counts the pages in the book's record, while Next tests for the end against the nodes gathered
// in pages.
int PictureManager::pageCount() const { return std::ssize(testDetail().quesContents->pageList); }

BookPlace PictureManager::Place() const { return {main.versionName, main.themeId, main.bookID}; }

void PictureManager::OnCreate() {
  GetMainInfo();
  state = OpenBook{};
  autoPlayStatus = true;
  DispatchUIEvent(UIEventCode::UpdateIndex, pageCount());
  StartRoutine(LoadSource());
  SetTimeScale(1);
  main.currentScene = SceneIndex::PictureBook;
  levelProgress.fromBook = true;
  returnBtn->onClick.Connect(*this, [this] {
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    DispatchUIEvent(UIEventCode::QuitShowAni);
  });
  // The arrows only raise events with the current index. turnPage tells the one-second lock that a
  // turn is under way, so that the lock leaves the toggle to UpdateBtnStatus.
  nextBtn->onClick.Connect(*this, [this] {
    Log("手动翻下一页");
    StartRoutine(LimitBtnDoubleClick());
    turnPage = true;
    DispatchUIEvent(UIEventCode::PictureBook_NextPage, index);
    DispatchUIEvent(UIEventCode::TempCloseRaycast, index);
  });
  preBtn->onClick.Connect(*this, [this] {
    Log("手动翻上一页");
    turnPage = true;
    DispatchUIEvent(UIEventCode::PictureBook_PrePage, index);
    DispatchUIEvent(UIEventCode::TempCloseRaycast, index);
  });
  loading->Find("Back")->Get<Button>()->onClick.Connect(*this, [this] {
    // Once the start pages are in, this button does nothing; before that it leaves and reports an
    // exit during loading.
    if (loadSucc) return;
    DispatchUIEvent(UIEventCode::DirectReturn);
    LoadingExit();
  });
  // Page 0 has nothing before it, so the arrow starts without taps, matching its grey picture.
  preBtn->node().Get<Image>()->hitTarget = false;
  audioSource = node().GetOrAdd<SoundSource>();
  if (Node* mark = autoPlay->node().Find("Background/Checkmark")) toggleRay = *mark->Get<Image>();
  autoPlay->onChange.Connect(*this, [this](bool isOn) { OnMode(isOn); });
  // Takes the mode from the toggle's position at opening directly, without the click sound, lock
  // and events of OnMode.
  autoModel = autoPlay->isOn() ? AutoModel::Automatic : AutoModel::Manual;
}

void PictureManager::OnStart() {
  StartRoutine(CreatSpine());
  StartRoutine(LoadSceneRes());
  Adapt();
  Node& holder = *ControledBook->BookPanel->parent();
  // Fits the book by height: on a phone, a screen height of 1080 leaves the scale as it is, and
  // 1620 makes it 1.5 times as large.
  holder.scale *= Tools::ScreenHeight() / (Tools::IsPhone() ? kPhoneHeight : Tools::PadScreenHeight_Reference);
  for (const auto& child : bg->children()) child->SetActive(!Tools::IsPhone());
  Read();
}

// Both records are keyed by page index alone, so entries left behind would be taken for the pages
// of the next book.
void PictureManager::OnDestroy() {
  levelProgress.picture_AutoPlayStatusEach.clear();
  levelProgress.picture_AutoPlayStatusBeforeSpine.clear();
  if (!loadSucc) LoadingExit();
  SingletonBaseUI::OnDestroy();
}

// Waits for the pictures one by one and puts each on its button as it comes. Both states of each
// arrow are kept, since UpdateBtnStatus swaps them at every turn.
Routine PictureManager::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.Left_Gray);
  preSp_Gray = art.Left_Gray;
  preBtn->node().Get<Image>()->SetSprite(preSp_Gray);
  co_await Loaded(art.Right_Gray);
  nextSp_Gray = art.Right_Gray;
  co_await Loaded(art.Left);
  preSp = art.Left;
  co_await Loaded(art.Right);
  nextSp = art.Right;
  nextBtn->node().Get<Image>()->SetSprite(nextSp);
  co_await Loaded(art.returnBtn);
  ShowLoadingBack(art.returnBtn);
}

// Runs beside the page loading, so tipSke may still be empty when a page is built; that page then
// gets no finger hints.
Routine PictureManager::CreatSpine() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.picturebook_point);
  tipSke = art.picturebook_point;
}

void PictureManager::OnMode(bool isOn) {
  StartRoutine(LimitBtnDoubleClick());
  // Either way the page may read on; only a page with a replay, or one recorded as stopped, stops it below.
  autoPlayStatus = true;
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  if (isOn) {
    Log("自动");
  } else {
    Log("手动");
  }
  // Both lists can be shorter than index: controls are gathered only after loading, and strips are
  // added as pages are first reached. A toggle during loading therefore finds neither and changes
  // only the mode and the status.
  PageControl* page = index < std::ssize(pageControls) ? pageControls[index].get() : nullptr;
  PageBanner* strip = index < std::ssize(pageList) ? pageList[index].get() : nullptr;
  if (isOn) {
    if (page) page->ChangeRaycast(true, false);
    autoModel = AutoModel::Automatic;
    if (strip) strip->CloseRePlay();
    DispatchUIEvent(UIEventCode::PictureBook_Replay, index);
    return;
  }
  autoModel = AutoModel::Manual;
  if (strip) strip->OpenRePlay();
  // Two records can stop a page in manual mode: membership in the first, or a stored false in the
  // second. Only the second also changes the page's raycast.
  if (levelProgress.picture_AutoPlayStatusEach.contains(index)) autoPlayStatus = false;
  if (const auto found = levelProgress.picture_AutoPlayStatusBeforeSpine.find(index);
      found != levelProgress.picture_AutoPlayStatusBeforeSpine.end() && !found->second) {
    autoPlayStatus = false;
    if (page) page->ChangeRaycast(false, false);
  }
  // Written back so that ContinuationRule finds the same answer when the reader comes back to this
  // page. The automatic mode returns above and leaves the record alone.
  levelProgress.picture_AutoPlayStatusBeforeSpine[index] = autoPlayStatus;
  DispatchUIEvent(UIEventCode::TempCloseRaycast, index);
  DispatchUIEvent(UIEventCode::PictureBook_Replay, index);
}

// Merges the loaded pages into stores. An empty result gives false, and the calling routines end
// there without starting a page.
Task<bool> PictureManager::Load(std::vector<int> numbers, OlderLoad load) {
  std::vector<OlderPageRef> loaded =
      co_await LoadOlderPages(testDetail().quesContents->pageList, std::move(numbers), Place(), *this, load);
  if (loaded.empty()) co_return false;
  for (OlderPageRef& page : loaded) {
    if (const auto held = stores.find(page->page); held != stores.end()) {
      // Only the animations of a page can have left; the rest is kept.
      if (held->second->actions.empty()) held->second->actions = page->actions;
    } else {
      stores[page->page] = std::move(page);
    }
  }
  co_return true;
}

Routine PictureManager::LoadSceneRes() {
  loading->SetActive(true);
  const LoadResources& art = LoadResources::ins();
  // Points at the slot in the shared resources rather than copying it: the animation may arrive
  // later, and the wait below must see the slot being filled.
  const SkeletonRef* chosen = &art.bigage;
  if (main.period == "1") chosen = RandomInt(0, 2) == 0 ? &art.small_biscuit : &art.small_run;
  co_await Until([chosen] { return *chosen != nullptr; });
  Node& spinner = loading->AddChild("LoadingAnimation");
  auto& view = spinner.Add<SkeletonView>(*chosen);
  spinner.scale *= Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  spinner.SetWorldPosition(loading->worldPosition());
  if (!(*chosen)->animations.empty()) view.Loop(0);
  loadSucc = false;
  const int first = OlderStartPages(pageCount());
  // Two separate counters choose whose animations to drop: forward turns count up from page 0,
  // backward turns count down from the last start page. With 3 start pages they begin at 0 and 2.
  nextPageNeedRemoveIndex = 0;
  prePageNeedRemoveIndex = first - 1;
  LogError("先加载{}页内容", first);
  if (first == 0) {
    QuitWithError(kPageLoadFailure);
    co_return;
  }
  // With 3 start pages this asks for pages 0, 1 and 2.
  std::vector<int> startPages(first);
  std::iota(startPages.begin(), startPages.end(), 0);
  if (!co_await Load(std::move(startPages), OlderLoad::Start)) co_return;
  Log("头像图片加载完成");
  LogError("资源加载完毕");
  if (!main.gameType.empty()) DispatchUIEvent(UIEventCode::PictureBookFromFlow);
  // From here the loading screen's "Back" is dead, and OnDestroy no longer reports an exit during
  // loading.
  loadSucc = true;
  pageControls.clear();
  for (const Handle<Node>& page : pages) pageControls.push_back(*page->Get<PageControl>());
  StartRoutine(InsantiateNewGroup(pages.front(), false));
  // The control is started only after the page's picture and hot spots exist; building waits for
  // the picture and so can end later.
  co_await Until([this] { return everyPageSkeIsLoad[index]; });
  pageControls.front()->Init(0, *this);
  bool made = false;
  PageBanner& strip = StripOf(*pages.front(), made);
  BookEnterFirstPage();
  StartStrip(strip, false, false);
  loading->SetActive(false);
  // Sets the replay button to the mode, which the reader may have switched while the book was
  // loading.
  autoModel == AutoModel::Manual ? strip.OpenRePlay() : strip.CloseRePlay();
}

// Finds the page's strip by name or builds it, so a page visited again keeps its strip, and made
// is true only for a new one.
PageBanner& PictureManager::StripOf(Node& page, bool& made) {
  Node* existing = page.Find(kBannerName);
  made = existing == nullptr;
  if (!existing) {
    existing = &page.Assemble(kBannerName, PageBanner::Build);
  }
  PageBanner& strip = *existing->Get<PageBanner>();
  strip.pictureManager = *this;
  if (!existing->Get<FingerCheck>()) {
    auto& swipe = existing->Add<FingerCheck>();
    const Handle<PageBanner> banner = strip;
    // Every page reached has its own swipe check, so only the strip of the page on show may
    // answer, and not during a flip or after the end.
    swipe.stripLive = [this, banner] {
      return banner && banner->pageControl && index == banner->pageControl->index && !gameOver && !isPageFlipping;
    };
    swipe.stepStrip = [banner](bool forward) {
      if (!banner) return;
      banner->MoveTween(forward, false);
      forward ? banner->ManualSwitchNextPage(false) : banner->ManualSwitchPreviousPage();
    };
  }
  // Only a new strip is added. Pages are first reached in order, so its place in the list matches
  // the page index that OnMode looks up.
  if (made) pageList.push_back(strip);
  return strip;
}

void PictureManager::StartStrip(PageBanner& strip, bool alreadyHas, bool comeback) {
  // The at call throws for a page that is not held, so a successful Load must come first.
  const OlderPage& page = *stores.at(index);
  strip.Init(page.lineClips, page.texts, page.pics, page.roles, alreadyHas, page.avatars, comeback);
}

void PictureManager::Next(bool switchPage) {
  BookPro& book = *ControledBook;
  if (isPageFlipping || gameOver || book.CurrentPaper() >= std::ssize(book.papers)) return;
  // A book of one page never arrives at its last page by a turn, so its completion is reported
  // here, just before the end panel opens.
  if (pages.size() == 1) ReadBookOver();
  // Going on from the last page turns nothing: with 10 pages, a call at index 9 ends the book.
  // gameOver then stops further calls at the guard above.
  if (std::ssize(pages) == index + 1) {
    gameOver = true;
    pictureShowDexPanel->SetActive(true);
    // The end panel is reached through its PictureEnd interface, so this reader need not know
    // which panel class it was given.
    for (const auto& part : pictureShowDexPanel->components()) {
      if (auto* end = dynamic_cast<PictureEnd*>(part.get())) end->PictureGameOver();
    }
    return;
  }
  if (switchPage) {
    PlayAudio(switchPageAudio);
  } else {
    SetAudioNull();
    PlayAudio(pageTrun);
  }
  // Bars further turns until the flip's callback. The toggle has a lock of its own, which
  // UpdateBtnStatus releases.
  isPageFlipping = true;
  LockToggle(true);
  PageFlipper::FlipPage(book, PageFlipTime * 0.5f, FlipMode::RightToLeft, [this] { isPageFlipping = false; });
  // Moves at once, while the paper is still turning, because the routines started from here work
  // on the new page.
  index += 1;
  StartRoutine(LoadNextPage());
  // Completion is reported on arrival at the last page, not when the end panel opens: with 10
  // pages, as index becomes 9.
  if (std::ssize(pages) == index + 1) ReadBookOver();
}

void PictureManager::Previous(bool switchPage) {
  BookPro& book = *ControledBook;
  if (isPageFlipping || book.CurrentPaper() >= std::ssize(book.papers) || index == 0) return;
  if (switchPage) {
    PlayAudio(switchPageAudio);
  } else {
    SetAudioNull();
    PlayAudio(pageTrun);
  }
  isPageFlipping = true;
  LockToggle(true);
  PageFlipper::FlipPage(book, PageFlipTime * 0.5f, FlipMode::LeftToRight, [this] { isPageFlipping = false; });
  index -= 1;
  // switchPage also decides how the strip restarts: PrePage passes its opposite as comeback.
  StartRoutine(LoadPrePage(switchPage));
}

Routine PictureManager::LoadNextPage() {
  if (index >= 1) {
    LogError("loading~~~~~~加载第{}页内容", index);
    if (!co_await Load({index}, OlderLoad::Forward)) co_return;
    Log("头像图片加载完成");
  }
  StartRoutine(NextPage());
}

// The page arrived at was loaded on the way forward, so this fetches the one before it: going back
// from 4 to 3 loads page 2. At page 0 there is nothing to fetch.
Routine PictureManager::LoadPrePage(bool switchPage) {
  if (index >= 1) {
    if (!co_await Load({index - 1}, OlderLoad::Backward)) co_return;
    Log("头像图片加载完成");
  }
  StartRoutine(PrePage(switchPage));
}

// Settles autoPlayStatus for the page arrived at, in manual mode only. A recorded status wins; a
// first arrival records the present one. A page listed in picture_AutoPlayStatusEach without a
// recorded status keeps the value carried over from the page just left.
void PictureManager::ContinuationRule(bool logs) {
  if (autoModel != AutoModel::Manual) return;
  if (!levelProgress.picture_AutoPlayStatusEach.contains(index)) autoPlayStatus = true;
  const int number = pageControls.at(index)->index;
  auto& recorded = levelProgress.picture_AutoPlayStatusBeforeSpine;
  if (const auto found = recorded.find(number); found != recorded.end()) {
    if (logs) LogError("切换到{}时,自动播放状态={}", number, found->second ? "True" : "False");
    autoPlayStatus = found->second;
  } else {
    if (logs) LogError("切换到{}时,添加播放状态={}", number, autoPlayStatus ? "True" : "False");
    recorded[number] = autoPlayStatus;
  }
}

Routine PictureManager::NextPage() {
  if (index == std::ssize(pages) - 1) lastPage = true;
  ContinuationRule(false);
  Node& page = *pages.at(index);
  // The background child shows that the page was built earlier. Its ready flag is then already
  // set, so the wait below passes at once.
  const bool alreadyHas = page.Find("BG" + std::to_string(index)) != nullptr;
  StartRoutine(InsantiateNewGroup(page, alreadyHas));
  co_await Until([this] { return everyPageSkeIsLoad[index]; });
  pageControls.at(index)->Init(index, *this);
  bool made = false;
  PageBanner& strip = StripOf(page, made);
  StartStrip(strip, alreadyHas, false);
  StartRoutine(UpdateBtnStatus());
  // Drops one page's animations per arrival: with 10 pages, at index 1 to 6. The built hot spots
  // go on working, since a tap uses the view's own data and the page's clips and transitions,
  // which stay.
  if (index < pageCount() - kWindowTail) {
    LogError("loading~~~~~~翻下一页移除第{}页内容", nextPageNeedRemoveIndex);
    if (const auto held = stores.find(nextPageNeedRemoveIndex); held != stores.end()) held->second->actions.clear();
    nextPageNeedRemoveIndex += 1;
  }
}

// Builds nothing, because a page can be reached backwards only after it was reached forwards; the
// strip is therefore told that the page already exists.
Routine PictureManager::PrePage(bool switchPage) {
  lastPage = false;
  ContinuationRule(true);
  pageControls.at(index)->Init(index, *this);
  bool made = false;
  PageBanner& strip = StripOf(*pages.at(index), made);
  const OlderPage& page = *stores.at(index);
  Log("当前页码={},语音数量={},旁白数量={},手动翻页返回={}", index, page.lineClips.size(), page.texts.size(),
      !switchPage);
  StartStrip(strip, true, !switchPage);
  StartRoutine(UpdateBtnStatus());
  if (index < pageCount() - kWindowTail) {
    LogError("loading~~~~~~翻上一页移除第{}页内容", prePageNeedRemoveIndex);
    // The counter can run below zero; find then meets no page and nothing is cleared.
    if (const auto held = stores.find(prePageNeedRemoveIndex); held != stores.end()) held->second->actions.clear();
    prePageNeedRemoveIndex -= 1;
  }
  // Nothing here waits, and without this statement the function would not be a coroutine.
  co_return;
}

Routine PictureManager::InsantiateNewGroup(Handle<Node> page, bool alreadyHas) {
  if (alreadyHas) co_return;
  // Kept apart from index, which a page turn could change while this waits for the picture.
  const int number = index;
  const model::PageList& record = testDetail().quesContents->pageList.at(number);
  Node& back = page->AddChild("BG" + std::to_string(number));
  Image& picture = back.Add<Image>();
  picture.hiddenWhileEmpty = true;
  HttpRequest::Instance().GetLocalTexture2D(
      record.backImg.localPath, record.backImg.size,
      {*this, [this, picture = Handle<Image>(picture)](const TextureRef& texture) {
         if (!texture || !picture) return;
         picture->SetSprite(Tools::CreateSprite(texture));
         picture->SetNativeSize();
         imgSetNative = true;
       }});
  // The width needed for the scale is known only once the picture is in. The flag is shared by all
  // pages, so it is reset for the next one.
  co_await Until([this] { return imgSetNative; });
  imgSetNative = false;
  // Brings the picture to a common width: one 2700 wide gets 0.5. The lower bound of 1 avoids
  // dividing by zero.
  const float f = kPictureWidth / std::max(1.f, picture.node().rect().size.x);
  back.position = kPictureAt;
  back.scale = Vec2(f);
  back.SetSiblingIndex(0);
  const OlderPage& store = *stores.at(number);
  for (int i = 0; i < std::ssize(store.actions); ++i) {
    Log("page={},index={},ske={}", number, i, store.actions[i] ? "skeleton" : "none");
    Node& spot = page->AddChild("c_action_animation" + std::to_string(i + 1) + "_SkeletonData");
    auto& view = spot.Add<SkeletonView>(store.actions[i]);
    view.PlayEmpty(0);
    spot.scale = Vec2(f);
    view.FitToBounds();
    spot.position = back.position;
    // Each animation goes in right above the background and pushes the earlier ones up, so three
    // of them lie as background, 3, 2, 1. HotClick relies on this order.
    spot.SetSiblingIndex(1);
    // A hot spot of several animations plays by itself and takes no taps; one without its animation shows nothing.
    if (!store.actions[i] || store.actions[i]->animations.size() > 1) continue;
    view.hitTarget = true;
    spot.Add<Pointable>().onClick.Connect(*this, [this, i, view = Handle<SkeletonView>(view)] { HotClick(i, view); });
    if (!tipSke) continue;
    Node& finger = spot.AddChild("Finger_" + spot.name);
    finger.Add<SkeletonView>(tipSke);
    // Made under the spot to take its place, then moved to the page with its world position kept,
    // so that it can be ordered among the page's own children.
    finger.SetParent(*page, Keep::World);
    finger.SetSiblingIndex(page->childCount() - 3);
    finger.SetActive(false);
    // The hand is made for the first hot spot of the first page only.
    if (number != 0 || i != 0) continue;
    Node& handNode = finger.AddChild("Hand");
    Image& handPicture = handNode.Add<Image>();
    handPicture.SetSprite(hand);
    handPicture.SetNativeSize();
    handNode.SetParent(*page, Keep::World);
    // The move to the page carries over the scale of the spot, so it is set back to full size.
    handNode.scale = Vec2(1);
    handNode.SetSiblingIndex(page->childCount() - 2);
    handNode.SetActive(false);
  }
  // A page without hot spots is built once its picture is in.
  everyPageSkeIsLoad[number] = true;
}

// Silences the page, clears its animations, then plays the tapped one with its clip and times its
// stop.
void PictureManager::HotClick(int hot, Handle<SkeletonView> image) {
  const auto store = stores.find(index);
  if (store == stores.end() || !image) return;
  const OlderPage& page = *store->second;
  SetAudioNull();
  Node& pageNode = *pages.at(index);
  int number = 0;
  // Walks from the top child down because the animations were stacked in reverse: the first one
  // met is hot spot 0, which keeps number in step with transitions. Transition animations are left
  // as they are.
  for (int i = pageNode.childCount() - 1; i >= 0; --i) {
    Node& child = pageNode.child(i);
    if (!IsAnimation(child)) continue;
    const bool transition = number < std::ssize(page.transitions) && page.transitions[number];
    if (!transition) child.Get<SkeletonView>()->PlayEmpty(kRestMix);
    ++number;
  }
  if (Node* handNode = pageNode.Find("Hand")) handNode->SetActive(false);
  if (TakeDailyMark("HotClickOnceADay" + main.webID, true)) {
    // Page numbers in these reports start at 1, so index 0 is sent as "1".
    UpLoadBILog::PictureHotTipsClickMoudle(main.bookID, std::to_string(index + 1));
    UpLoadBILog::NewPictureHotTipsClickMoudle(main.bookID, std::to_string(index + 1));
  }
  const ClipRef clip = hot < std::ssize(page.hotClips) ? page.hotClips[hot] : nullptr;
  if (Node* strip = pageNode.Find(kBannerName)) {
    strip->Get<PageBanner>()->PlayHeadSpine({}, "", clip, {}, image->node().name);
  }
  Log("播放动画");
  const bool transition = hot < std::ssize(page.transitions) && page.transitions[hot];
  if (image->data() && !image->data()->animations.empty()) image->Set(0, !transition && clip);
  // The timer of an earlier tap would otherwise run out during this animation and could clear it.
  StopThisAni.Stop();
  // The clip's length wins over the animation's: a 4-second clip over a 1.5-second animation gives
  // 4. With neither, the time is 0.
  const float time =
      clip ? LengthOf(clip)
           : (image->data() && !image->data()->animations.empty() ? image->data()->animations[0].duration : 0);
  StopThisAni = StartRoutine(StopAni(image, time, hot));
}

Routine PictureManager::StopAni(Handle<SkeletonView> ske, float time, int hot) {
  co_await Seconds(time);
  const auto store = stores.find(index);
  const bool transition =
      store != stores.end() && hot < std::ssize(store->second->transitions) && store->second->transitions[hot];
  Log("第{}页,第{}个过渡开关==={}", index, hot, transition);
  // The view may have gone during the wait, hence the check. A transition is not cleared and stays
  // as it ended.
  if (!transition && ske) ske->PlayEmpty(kStopMix);
}

void PictureManager::LockToggle(bool locked) {
  autoPlay->interactable = !locked;
  if (toggleRay) toggleRay->hitTarget = !locked;
}

Routine PictureManager::UpdateBtnStatus() {
  LogError("更新按钮状态");
  SetArrow(nextBtn, nextSp_Gray, false);
  SetArrow(preBtn, preSp_Gray, false);
  nextBtn->node().SetActive(false);
  preBtn->node().SetActive(false);
  // The arrows stay hidden for the same half of PageFlipTime that the flip is given.
  co_await Seconds(PageFlipTime * 0.5f);
  const int n = std::ssize(pages), i = index;
  // The last page keeps its "next" arrow, since Next opens the end panel from there. With 5 pages,
  // index 1 to 4 get both arrows and index 0 only "next".
  if ((0 < i && i < n - 1) || i == n - 1) {
    SetArrow(nextBtn, nextSp, true);
    SetArrow(preBtn, preSp, true);
  } else if (i == 0 && n >= 2) {
    SetArrow(nextBtn, nextSp, true);
  }
  nextBtn->node().SetActive(true);
  preBtn->node().SetActive(true);
  LockToggle(false);
  turnPage = false;
}

Routine PictureManager::LimitBtnDoubleClick() {
  LockToggle(true);
  co_await Seconds(1);
  // If a turn began within the second, the toggle stays locked, and UpdateBtnStatus frees it when
  // the new page is ready.
  if (!turnPage) LockToggle(false);
}

void PictureManager::Read() {
  std::string edition = main.versionName, theme = main.themeId;
  // Books from this shelf are marked under a fixed edition and theme: server type "0" without the
  // test theme gives a mark starting "7_135_".
  if (levelProgress.fromPeripheryShelf) {
    edition = "7";
    const bool production = main.serverType == "0" || main.serverType == "2";
    theme = production ? (main.isTestTheme_2309 ? "134" : "135") : "141";
  }
  const std::string mark =
      fmt::format("{}_{}_{}_{}_{}_BookDexHaveRead", edition, theme, main.webID, main.nickName, main.bookID);
  std::vector<std::string>& list = levelProgress.bookHasReadList;
  // The stored list replaces the one in memory if it can be parsed; otherwise the one in memory is
  // kept and written out below.
  if (const auto stored = Json::Parse(Prefs().GetString("BookDexHaveRead"))) {
    list.clear();
    for (const Json& item : stored->items()) list.push_back(item.text());
  }
  // A book read again adds no second mark.
  if (std::ranges::find(list, mark) == list.end()) list.push_back(mark);
  Json::Array items;
  for (const std::string& item : list) items.emplace_back(item);
  Prefs().SetString("BookDexHaveRead", Json(items).Dump());
}

void PictureManager::BookEnterFirstPage() {
  UpLoadBILog::EnterFirstPagePictureMoudle(main.bookID);
  UpLoadBILog::NewEnterFirstPagePictureMoudle(main.bookID);
  // Start and end carry the same time and the duration is "0": the record marks an arrival, not a
  // length of reading.
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  UpLoadCRM::CRMRequest({.CRMelementId = main.bookID,
                         .CRMelement3 = main.upLoadCRM.week,
                         .CRMelement4 = "绘本",
                         .CRMoperaName = "36",
                         .CRMblockName = "电子绘本",
                         .CRMoperaElement = main.bookName,
                         .CRMstartDate = now,
                         .CRMendDate = now,
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "浏览电子绘本CRM统计"});
  const int64_t seconds = Tools::ConvertDataTimeToLong(Tools::Now());
  LogError("curtimer={}", seconds);
  // Read only for the log, and before the mark below is taken. Whole days are shown: 90000 seconds
  // apart logs 1.
  if (const auto stored = ParseLong(Prefs().GetString("OnceADay" + main.webID))) {
    LogError("startTime =={}", *stored);
    LogError("timer=={}", std::abs(seconds - *stored) / (24 * 60 * 60));
  }
  if (TakeDailyMark("OnceADay" + main.webID)) {
    UpLoadBILog::EnterFirstPagePicture_EveryDay_Moudle(main.bookID);
    UpLoadBILog::NewEnterFirstPagePicture_EveryDay_Moudle(main.bookID);
  }
}

void PictureManager::ReadBookOver() {
  UpLoadBILog::PictureOverSubmitMoudle(main.bookID);
  UpLoadBILog::NewPictureOverSubmitMoudle(main.bookID);
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  UpLoadCRM::CRMRequest({.CRMelementId = main.bookID,
                         .CRMelement3 = main.upLoadCRM.week,
                         .CRMelement4 = "绘本",
                         .CRMoperaName = "36",
                         .CRMblockName = "电子绘本",
                         .CRMoperaElement = main.bookName,
                         .CRMoperaDesc = "完成",
                         .CRMstartDate = now,
                         .CRMendDate = now,
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "完成电子绘本阅读CRM统计"});
  UpLoadActive::ins().JudgeActiveRequest(promotion::kPictureBook);
}

// Reached from the loading screen's "Back", or from OnDestroy when the start pages never finished
// loading.
void PictureManager::LoadingExit() {
  UpLoadBILog::PictureLoadingExitTimesMoudle(main.bookID);
  UpLoadBILog::NewPictureLoadingExitTimesMoudle(main.bookID);
}

}  // namespace tumbo
