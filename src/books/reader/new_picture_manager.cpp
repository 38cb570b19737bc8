/*
 * Drives the reader: it loads page sources as the child goes along, builds a page under its node
 * and turns between pages. LoadSceneRes prepares the first page; after that Next and Previous move
 * index at once, start the flip and launch a chain that loads sources, builds the page and hands
 * it to its NewPageControl through StartPage. isPageFlipping and arrivalPending hold back another
 * turn until both the flip and the chain are done. HotClick answers a tapped hot spot by playing
 * it or opening the effect panel, and switches automatic turning off.
 */
#include "books/reader/new_picture_manager.h"

#include "assets/load_resources.h"
#include "books/reader/finger_check.h"
#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_page_control.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/input/pointable.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "util/kiv_numbers.h"

namespace tumbo {

namespace {

constexpr float kWideAspect = 7.f / 3;
constexpr float kTrimDelay = 0.5f;
// Seconds to blend into the empty animation: the shorter when a spot's own time is up, the longer
// when a tap puts the page's spots to rest.
constexpr float kStopMix = 0.5f, kRestMix = 1;
constexpr int64_t kDaySeconds = 24 * 60 * 60;
constexpr char kReadMarks[] = "BookDexHaveRead";

// NewPageControl has the same test, and both must pick the same children, since each derives a hot
// spot's number by counting them.
bool IsAnimation(const Node& child) {
  return child.Get<SkeletonView>() && child.name.find("Finger") == std::string::npos;
}

// Hot spots count from 0 and their names from 1, so 0 gives "c_action_animation1_SkeletonData".
// NewPageControl::HintKey reads the number back from the hint's name, which is this one with
// "Finger_" in front.
std::string HotName(int hot) { return "c_action_animation" + std::to_string(hot + 1) + "_SkeletonData"; }

float FirstAnimationLength(const SkeletonView& view) {
  return view.data() && !view.data()->animations.empty() ? view.data()->animations.front().duration : 0;
}

}  // namespace

// Grants one mark per rolling 24 hours, not per calendar day: 86399 s after the stored mark is
// refused, 86400 s is granted and stores the present time. A stored text that is no number counts
// as no mark. The absolute difference means that a mark a day or more in the future is replaced as
// well.
bool TakeDailyMark(const std::string& key, bool logs) {
  const int64_t now = Tools::ConvertDataTimeToLong(Tools::Now());
  const auto stored = ParseLong(Prefs().GetString(key));
  if (logs) {
    Log("============++++++++++{}", now);
    if (stored) Log("上一次存储热点点击时间++++++++++++{}", *stored);
  }
  if (stored && std::abs(now - *stored) < kDaySeconds) return false;
  Prefs().SetString(key, std::to_string(now));
  return true;
}

// The number has to equal the page's place in pages, because StartPage fetches the page by index
// and passes that same index to Init, which ignores any other.
void NewPictureManager::AddPage(Node& page, int number) {
  if (NewPageControl* control = page.Get<NewPageControl>()) control->index = number;
  pages.push_back(page);
}

int NewPictureManager::pageCount() const { return std::ssize(testDetail().quesContents->pageList); }

BookPlace NewPictureManager::Place() const { return {main.versionName, main.themeId, main.bookID}; }

void NewPictureManager::OnCreate() {
  GetMainInfo();
  state = OpenBook{};
  autoPlayStatus = true;
  DispatchUIEvent(UIEventCode::UpdateIndex, pageCount());
  StartRoutine(LoadSource());
  SetTimeScale(1);
  main.currentScene = SceneIndex::PictureBook;

  returnBtn->onClick.Connect(*this, [this] {
    showIsOpen = true;
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    DispatchUIEvent(UIEventCode::QuitShowAni);
  });
  // The arrows turn nothing themselves: they send the current index, and the control of that page
  // resets itself and then calls Next or Previous.
  nextBtn->onClick.Connect(*this, [this] {
    Log("手动翻下一页");
    DispatchUIEvent(UIEventCode::PictureBook_NextPage, index);
    DispatchUIEvent(UIEventCode::TempCloseRaycast, index);
  });
  preBtn->onClick.Connect(*this, [this] {
    Log("手动翻上一页");
    DispatchUIEvent(UIEventCode::PictureBook_PrePage, index);
    DispatchUIEvent(UIEventCode::TempCloseRaycast, index);
  });
  // This way out of the loading screen works until the first page's sources are in; after that
  // loadSucc makes it do nothing.
  if (Button* back = loading->Find("Back")->Get<Button>()) {
    back->onClick.Connect(*this, [this] {
      if (loadSucc) return;
      DispatchUIEvent(UIEventCode::DirectReturn);
      LoadingExit();
    });
  }
  preBtn->node().Get<Image>()->hitTarget = false;
  audioSource = node().GetOrAdd<SoundSource>();
  levelProgress.fromBook = true;
}

void NewPictureManager::OnStart() {
  StartRoutine(CreatSpine());
  StartRoutine(LoadSceneRes());
  Adapt();
  bg->SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
  Read();
}

void NewPictureManager::OnDestroy() {
  Log("绘本释放内存处理1");
  SingletonBaseUI::OnDestroy();
}

Routine NewPictureManager::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.Left_Gray_new);
  preSp_Gray = art.Left_Gray_new;
  preBtn->node().Get<Image>()->SetSprite(preSp_Gray);
  co_await Loaded(art.Right_Gray_new);
  nextSp_Gray = art.Right_Gray_new;
  co_await Loaded(art.returnBtn);
  ShowLoadingBack(art.returnBtn);
  co_await Loaded(art.left);
  preSp = art.left;
  co_await Loaded(art.right);
  nextSp = art.right;
  nextBtn->node().Get<Image>()->SetSprite(nextSp);
  AdaptBtns();
}

void NewPictureManager::AdaptBtns() {
  constexpr float kNotch = 120;
  if (main.deviceName != "iPhone 14 Pro" && main.deviceName != "iPhone 14 Pro Max") return;
  // The shifts add to the present positions, so a second call would move the arrows another 120
  // inwards.
  nextBtn->node().position.x -= kNotch;
  preBtn->node().position.x += kNotch;
}

Routine NewPictureManager::CreatSpine() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.picturebook_point);
  tipSke = art.picturebook_point;
}

Routine NewPictureManager::LoadingAnimation() {
  const LoadResources& art = LoadResources::ins();
  // This points at the slot and does not copy its value, so the wait below notices when the art
  // arrives.
  const SkeletonRef* chosen = &art.bigage;
  if (main.period == "1") chosen = RandomInt(0, 2) == 0 ? &art.small_biscuit : &art.small_run;
  co_await Until([chosen] { return *chosen != nullptr; });
  Node& spinner = loading->AddChild("LoadingAnimation");
  auto& view = spinner.Add<SkeletonView>(*chosen);
  // The spinner grows with the screen: a screen twice as high as the reference doubles its scale.
  const float reference = Tools::IsPhone() ? Tools::PhoneScreenHeight_Reference : Tools::PadScreenHeight_Reference;
  spinner.scale *= Tools::ScreenHeight() / reference;
  spinner.SetWorldPosition(loading->worldPosition());
  if (!(*chosen)->animations.empty()) view.Loop(0);
}

Routine NewPictureManager::LoadSceneRes() {
  loading->SetActive(true);
  co_await LoadingAnimation();
  loadSucc = false;
  LogError("先加载{}页内容", 1);
  if (pageCount() == 0) {
    QuitWithError(kPageLoadFailure);
    co_return;
  }
  if (!co_await LoadPages({0}, false)) co_return;
  Log("动画音频和图片加载完成");
  LogError("资源加载完毕");

  if (!main.gameType.empty()) DispatchUIEvent(UIEventCode::PictureBookFromFlow);
  loadSucc = true;
  pageControls.clear();
  for (const Handle<Node>& page : pages) pageControls.push_back(*page->Get<NewPageControl>());
  arrivalPending = true;
  // Building runs as its own routine and reports through everyPageSkeIsLoad. The page is started
  // only after that, because its control looks for the built hot spots and hints.
  StartRoutine(InsantiateNewGroup(pages.front(), false));
  co_await Until([this] { return everyPageSkeIsLoad[index]; });
  co_await StartPage();
  BookEnterFirstPage();
}

// Loads the pages one after another and gives false at the first that fails, keeping those already
// added. With atFront each goes before the last one added, so several numbers would have to come
// in descending order; LoadPrePage passes just one.
Task<bool> NewPictureManager::LoadPages(std::vector<int> numbers, bool atFront) {
  const auto& pageList = testDetail().quesContents->pageList;
  for (const int number : numbers) {
    PageSource source = co_await LoadPageSource(pageList.at(number), number, Place(), *this);
    if (!source) co_return false;
    if (atFront) {
      everyPageSourceList.Prepend(std::move(source));
    } else {
      everyPageSourceList.Append(std::move(source));
    }
  }
  co_return true;
}

Routine NewPictureManager::StartPage() {
  Node& page = *pages.at(index);
  if (NewPageControl* control = page.Get<NewPageControl>()) control->Init(index, *this);
  if (!page.Get<FingerCheck>()) page.Add<FingerCheck>();
  arrivalPending = false;
  co_return;
}

void NewPictureManager::Next(bool switchPage) {
  BookPro& book = *ControledBook;
  // A turn waits for the last one's page to start, or one page would start twice.
  if (isPageFlipping || arrivalPending || book.CurrentPaper() >= std::ssize(book.papers) || gameOver) return;
  // A book of one page never reaches the report at the end of this function, so its completion is
  // sent here. With three pages the step from index 1 to 2 sends it, and the next call finds 3 ==
  // 2 + 1 and ends the book.
  if (pages.size() == 1) ReadBookOver();
  if (std::ssize(pages) == index + 1) {
    EndOfBook();
    return;
  }
  if (switchPage) {
    PlayAudio(switchPageAudio);
  } else {
    SetAudioNull();
    PlayAudio(pageTrun);
  }
  isPageFlipping = true;
  // A tapped hot spot may have switched automatic turning off; the new page starts with it on.
  autoPlayStatus = true;
  arrivalPending = true;
  PageFlipper::FlipPage(book, PageFlipTime * 0.5f, FlipMode::RightToLeft, [this] { isPageFlipping = false; });
  // From here on index names the new page, although the flip is still running, and the loading
  // chain relies on that.
  index += 1;
  StartRoutine(LoadNextPage());
  if (std::ssize(pages) == index + 1) ReadBookOver();
}

void NewPictureManager::Previous(bool switchPage) {
  BookPro& book = *ControledBook;
  if (isPageFlipping || arrivalPending || book.CurrentPaper() >= std::ssize(book.papers) || index == 0) return;
  if (switchPage) {
    PlayAudio(switchPageAudio);
  } else {
    SetAudioNull();
    PlayAudio(pageTrun);
  }
  autoPlayStatus = true;
  isPageFlipping = true;
  arrivalPending = true;
  PageFlipper::FlipPage(book, PageFlipTime * 0.5f, FlipMode::LeftToRight, [this] { isPageFlipping = false; });
  index -= 1;
  StartRoutine(LoadPrePage());
}

Routine NewPictureManager::LoadNextPage() {
  const std::vector<int> ahead = PagesAheadOf(index, pageCount());
  if (!ahead.empty()) {
    LogError("loading~~~~~~翻下一页即将加载第{}页内容", index + 1);
    if (!co_await LoadPages(ahead, false)) co_return;
    Log("动画音频和图片加载完成");
  }
  StartRoutine(NextPage());
}

Routine NewPictureManager::LoadPrePage() {
  if (const auto behind = PageBehind(index)) {
    if (!co_await LoadPages({*behind}, true)) co_return;
    Log("动画音频和图片加载完成");
  }
  StartRoutine(PrePage());
}

Routine NewPictureManager::NextPage() {
  lastPage = std::ssize(pages) - 1 == index;
  Log("pages.Count={},index={}", pages.size(), index);
  if (index != std::ssize(pages)) {
    Node& page = *pages.at(index);
    // A page visited before still has its background child. Its build then returns at once, and
    // its mark in everyPageSkeIsLoad, set by the first build, lets the wait below pass.
    const bool alreadyHas = page.Find("BG" + std::to_string(index)) != nullptr;
    StartRoutine(InsantiateNewGroup(page, alreadyHas));
    co_await Until([this] { return !everyPageSkeIsLoad.empty() && everyPageSkeIsLoad[index]; });
    co_await StartPage();
  }
  StartRoutine(UpdateBtnStatus());
  co_await Seconds(kTrimDelay);
  // The index is read after the delay, so the sources are trimmed around the page that is current
  // by then, even if another turn has begun.
  everyPageSourceList.TrimAfterForward(index, pageCount());
}

Routine NewPictureManager::PrePage() {
  lastPage = false;
  StartRoutine(UpdateBtnStatus());
  if (index >= pageCount() - 1) {
    // This way out skips StartPage, so the flag is cleared here; otherwise no further turn would
    // be let through.
    arrivalPending = false;
    co_return;
  }
  Node& page = *pages.at(index);
  const bool alreadyHas = page.Find("BG" + std::to_string(index)) != nullptr;
  Log("翻到第{}页,创建背景", index);
  StartRoutine(InsantiateNewGroup(page, alreadyHas));
  co_await Until([this] { return everyPageSkeIsLoad[index]; });
  co_await StartPage();
  co_await Seconds(kTrimDelay);
  everyPageSourceList.TrimAfterBackward(index, pageCount());
}

Routine NewPictureManager::UpdateBtnStatus() {
  SetArrow(nextBtn, nextSp_Gray, false);
  SetArrow(preBtn, preSp_Gray, false);
  nextBtn->node().SetActive(false);
  preBtn->node().SetActive(false);
  co_await Seconds(PageFlipTime * 0.5f);
  const int n = std::ssize(pageControls), i = index;
  // The last page keeps its next arrow, since Next is what ends the book there. The first page of
  // several gets only that arrow.
  if ((0 < i && i < n - 1) || i == n - 1) {
    SetArrow(nextBtn, nextSp, true);
    SetArrow(preBtn, preSp, true);
  } else if (i == 0 && n >= 2) {
    SetArrow(nextBtn, nextSp, true);
  }
  nextBtn->node().SetActive(true);
  preBtn->node().SetActive(true);
}

// Fits the book to the screen from the size of the first picture built; hasAdjust then keeps later
// pages from doing it again. Screens wider than 7:3 scale the book by height and get bars at the
// sides, the others scale it by width.
void NewPictureManager::FirstPageLayout(Vec2 picture) {
  const float width = Tools::ScreenWidth(), height = Tools::ScreenHeight(), aspect = width / height;
  const bool wide = aspect > kWideAspect;
  bg->SetActive(true);
  Node& book = *ControledBook->BookPanel;
  book.SetRectSize({book.rect().size.x, picture.y});
  const bool bars = !(Tools::IsPhone() && wide);
  // The strip left above and below a picture drawn at full width: a 1600 by 900 picture on a 2000
  // by 1500 screen becomes 1125 high, so each bar is 187.5 high and is offset by half of that,
  // 93.75.
  const float h = (height - width * picture.y / picture.x) * 0.5f;
  for (const char* name : {"Top", "Bottom"}) {
    Node& bar = *bg->Find(name);
    bar.SetActive(bars);
    bar.SetRectSize({width, h});
    bar.position.y = name == std::string_view("Top") ? -h * 0.5f : h * 0.5f;
  }
  Node& holder = *book.parent();
  // What is left at each side once the phone reference shape fills the screen's height.
  const float w = (width - height * Tools::PhoneScreenWidth_Reference / Tools::PhoneScreenHeight_Reference) * 0.5f;
  for (const char* name : {"Left", "Right"}) {
    Node& bar = *bg->Find(name);
    bar.SetActive(wide);
    if (!wide) continue;
    bar.SetRectSize({w, height});
    bar.position = {name == std::string_view("Left") ? w * 0.5f : -w * 0.5f, 0};
  }
  holder.scale = Vec2(wide ? height / Tools::PhoneScreenHeight_Reference : width / Tools::PhoneScreenWidth_Reference);
  hasAdjust = true;
}

Routine NewPictureManager::InsantiateNewGroup(Handle<Node> page, bool alreadyHas) {
  if (alreadyHas) {
    Log("第{}页已存在背景图,跳过创建", page->name);
    co_return;
  }
  // The number is fixed before the wait, so that the whole build stays with one page whatever
  // happens to index.
  const int number = index;
  const model::PageList& record = testDetail().quesContents->pageList.at(number);
  Node& back = page->AddChild("BG" + std::to_string(number));
  Image& picture = back.Add<Image>();
  picture.hiddenWhileEmpty = true;
  HttpRequest::Instance().GetLocalTexture2D(
      record.backImg.localPath, record.backImg.size,
      {*this, [this, picture = Handle<Image>(picture)](const TextureRef& texture) {
         if (!texture || !picture) return;
         texture->pointFilter = true;
         picture->SetSprite(Tools::CreateSprite(texture));
         picture->SetNativeSize();
         imgSetNative = true;
         Log("绘本释放内存处理0");
       }});
  back.rotation = page->rotation;
  Log("{}页{}背景创建成功", page->name, back.name);
  // The layout below needs the picture's native size, which is set in the callback. The flag is
  // shared by the builds of all pages and is cleared below, so that the next page waits for its
  // own picture.
  co_await Until([this] { return imgSetNative; });

  if (std::ssize(pages) == number + 1 && main.isPeripheryBook && !back.Get<Pointable>()) {
    picture.hitTarget = true;
    back.Add<Pointable>().onClick.Connect(*this, [] { host::OpenUrl(host::settings().shopUrl); });
  }
  if (!bgSizeOver && !hasAdjust) FirstPageLayout(picture.node().rect().size);
  loading->SetActive(false);
  bgSizeOver = true;
  imgSetNative = false;
  back.position = {};
  back.scale = {1, 1};
  back.SetSiblingIndex(0);

  const PageSource source = everyPageSourceList.Find(number);
  if (!source) Log("loading~~~everyPageSource为空 ");
  const int hotCount = source ? source->hotCount() : 0;
  for (int k = 0; k < hotCount; ++k) {
    Node& spot = page->AddChild(HotName(k));
    const SkeletonRef& data = source->skeData.at(k);
    auto& view = spot.Add<SkeletonView>(data);
    view.FitToBounds();
    spot.position = back.position;
    // Each spot goes in just above the background and pushes the earlier ones up, so three of them
    // end up as BG, 3, 2, 1. A walk from the last child to the first therefore meets animation 1
    // first and numbers it 0, which HotClick and NewPageControl count on.
    spot.SetSiblingIndex(1);
    // A hot spot whose animation was missing from its bundle keeps its place in the count, shows nothing and takes
    // no taps.
    if (!data) continue;
    view.hitTarget = true;
    spot.Add<Pointable>().onClick.Connect(*this, [this, k, view = Handle<SkeletonView>(view)] { HotClick(k, view); });
    // Spots with several animations get no tap hint, and no spot gets one if the hint's art is not
    // in by now.
    if (data->animations.size() > 1 || !tipSke) continue;
    Node& finger = spot.AddChild("Finger_" + spot.name);
    finger.Add<SkeletonView>(tipSke);
    // The hint is created under its spot to take its place, then moved to the page without
    // shifting, where OpenFinger finds it among the page's children and CloseFinger can hide it
    // alone.
    finger.SetParent(*page, Keep::World);
    finger.SetSiblingIndex(page->childCount() - 3);
    finger.SetActive(false);
    // The twinkling hand is made only with the first hint of the first page; HandTwinkle looks it
    // up by its name.
    if (number != 0 || k != 0) continue;
    Node& handNode = finger.AddChild("Hand");
    Image& handPicture = handNode.Add<Image>();
    handPicture.SetSprite(hand);
    handPicture.SetNativeSize();
    handNode.SetParent(*page, Keep::World);
    handNode.scale = {1, 1};
    handNode.SetSiblingIndex(page->childCount() - 2);
    handNode.SetActive(false);
  }
  // A page without hot spots is built once its picture is in.
  everyPageSkeIsLoad[number] = true;
}

void NewPictureManager::HotClick(int hot, Handle<SkeletonView> image) {
  const PageSource source = everyPageSourceList.Find(index);
  if (!source || !image) return;
  SetAudioNull();
  Node& page = *pages.at(index);
  int number = 0;
  for (int i = page.childCount() - 1; i >= 0; --i) {
    Node& child = page.child(i);
    if (!IsAnimation(child)) continue;
    // The tapped spot is put to rest with the others and started again further down, unless it
    // opens the panel. Spots with a transition keep their last pose.
    if (!source->Transition(number)) child.Get<SkeletonView>()->PlayEmpty(kRestMix);
    ++number;
  }
  if (Node* handNode = page.Find("Hand")) {
    handNode->SetActive(false);
    Prefs().SetString(main.bookID, "1");
  }
  // The page's narration checks this flag after its waits and then gives up the automatic turn.
  autoPlayStatus = false;
  if (TakeDailyMark("HotClickOnceADay" + main.webID, true)) {
    UpLoadBILog::NewPictureHotTipsClickMoudle(main.bookID, std::to_string(index + 1));
  }

  NewPageControl* control = page.Get<NewPageControl>();
  const auto kind = source->hotEffects.find(hot);
  if (kind != source->hotEffects.end() && kind->second == "2") {
    Log("打开弹窗{}", index);
    showHotEffect->node().SetActive(true);
    showHotEffect->Init(source->sprites.contains(hot) ? source->sprites.at(hot) : Sprite{}, source->Audio(hot));
    if (control) control->CloseFinger(hot);
    return;
  }
  const ClipRef clip = source->Audio(hot);
  // A hot spot without its clip plays once, silently.
  const bool loop = !source->Transition(hot) && clip;
  // PlayHotSke resets the page's animations on its way, so it has to come before this spot's
  // animation is set, or the reset could undo it.
  if (control) control->PlayHotSke(hot, clip, image);
  Log("播放第{}动画{}", hot, loop);
  image->Reinitialize();
  if (image->data() && !image->data()->animations.empty()) image->Set(0, loop);
  // The timer of an earlier tap would otherwise cut off the animation just started.
  StopThisAni.Stop();
  // A 6 s clip over a 2 s animation keeps a looping spot going for 6 s; without a clip the time is
  // the first animation's own length.
  const float time = clip ? LengthOf(clip) : FirstAnimationLength(*image);
  StopThisAni = StartRoutine(StopAni(image, time, index, hot));
}

// Page and spot are passed in as they were at the tap, because index may have moved by the time
// this ends. If that page's source has been dropped meanwhile, the spot counts as having no
// transition and is emptied.
Routine NewPictureManager::StopAni(Handle<SkeletonView> ske, float time, int page, int hot) {
  co_await Seconds(time);
  const PageSource source = everyPageSourceList.Find(page);
  const bool transition = source && source->Transition(hot);
  Log("第{}页,第{}个过渡开关==={}", page, hot, transition);
  if (!transition && ske) ske->PlayEmpty(kStopMix);
}

void NewPictureManager::EndOfBook() {
  gameOver = true;
  for (const auto& child : bg->children()) child->SetActive(false);
  if (showHotEffect) showHotEffect->node().SetActive(false);
  if (!newPictureEnd) return;
  newPictureEnd->SetActive(true);
  for (const auto& part : newPictureEnd->components()) {
    if (auto* end = dynamic_cast<PictureEnd*>(part.get())) end->PictureGameOver();
  }
}

// Adds this book's mark to the stored list unless it is there already. A stored list replaces the
// one in memory; if its text cannot be parsed, the list starts again with this book alone.
void NewPictureManager::Read() {
  std::string edition = main.versionName, theme = main.themeId;
  if (levelProgress.fromPeripheryShelf) {
    edition = "7";
    const bool production = main.serverType == "0" || main.serverType == "2";
    theme = production ? (main.isTestTheme_2309 ? "134" : "135") : "141";
  }
  const std::string mark =
      fmt::format("{}_{}_{}_{}_{}_BookDexHaveRead", edition, theme, main.webID, main.nickName, main.bookID);
  std::vector<std::string>& list = levelProgress.bookHasReadList;
  if (Prefs().Has(kReadMarks)) {
    list.clear();
    if (const auto stored = Json::Parse(Prefs().GetString(kReadMarks))) {
      for (const Json& item : stored->items()) list.push_back(item.text());
    }
  }
  if (std::find(list.begin(), list.end(), mark) == list.end()) list.push_back(mark);
  Json::Array items;
  for (const std::string& item : list) items.emplace_back(item);
  Prefs().SetString(kReadMarks, Json(items).Dump());
}

void NewPictureManager::BookEnterFirstPage() {
  UpLoadBILog::NewEnterFirstPagePictureMoudle(main.bookID);
  const std::string now = std::to_string(KivTool::TimeStampMilliSecond());
  if (!main.gameType.empty()) {
    // A gameType of "2" is reported as "3"; one that is no number counts as 0 and is reported as
    // "1".
    const int flow = ParseInt(main.gameType).value_or(0);
    UpLoadCRM::CRMRequest({.CRMelement3 = std::to_string(flow + 1),
                           .CRMelement4 = "逻辑/阅读/特色",
                           .CRMoperaName = "83",
                           .CRMblockName = "课程",
                           .CRMstartDate = now,
                           .CRMendDate = now,
                           .CRMoperaTime = "0",
                           .CRMoperaPercentage = "0",
                           .CRMBehavior = "进入Flow绘本CRM统计"});
  }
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
  // This mark runs apart from the one for hot spot taps, and both are kept per webID.
  if (TakeDailyMark("OnceADay" + main.webID)) UpLoadBILog::NewEnterFirstPagePicture_EveryDay_Moudle(main.bookID);
}

// Sent on arrival at the last page, so going back a page and returning sends it again.
void NewPictureManager::ReadBookOver() {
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

void NewPictureManager::LoadingExit() { UpLoadBILog::NewPictureLoadingExitTimesMoudle(main.bookID); }

}  // namespace tumbo
