/*
 * Runs a single page from its arrival until it is left. Init takes the page's source from the
 * manager, shows the hints, waits out the page flip and starts the narration, which turns the page
 * through the manager when nothing interrupts it. Tapped hot spots come in through PlayHotSke and
 * share PlayHeadSpineAni with the narration, so the end of either sound starts the swipe hint's
 * idle time anew, except on the last page. The manager's autoPlayStatus is read again after the
 * waits, since a tap may have changed it in between.
 */
#include "books/reader/new_page_control.h"

#include "assets/load_resources.h"
#include "books/reader/new_picture_manager.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/graphic.h"
#include "engine/io/store.h"
#include "engine/tween/tween.h"

namespace tumbo {

namespace {

constexpr char kHintPrefix[] = "Finger_";
// The digits follow "Finger_", 7 characters, and "c_action_animation", 18 characters.
constexpr size_t kHintDigitsAt = 25;
constexpr char kFirstAnimation[] = "c_action_animation1_SkeletonData";
constexpr float kIdleResetDelay = 1;
constexpr float kClipGap = 1;
constexpr char kHandMove[] = "HandMove";

bool IsAnimation(const Node& child) {
  return child.Get<SkeletonView>() && child.name.find("Finger") == std::string::npos;
}

int AnimationCount(const SkeletonView& view) { return view.data() ? std::ssize(view.data()->animations) : 0; }

void PlayFirst(SkeletonView& view, bool loop) {
  if (AnimationCount(view) > 0) view.Set(0, loop);
}

}  // namespace

namespace page_hints {

std::optional<float> IdleSeconds(std::string_view bookTime) {
  if (bookTime.empty()) return kDefaultIdleSeconds;
  return ParseFloat(bookTime);
}

void Twinkle(const Object& owner, Handle<Graphic> picture, Rest rest) {
  // The id is shared by the pages and the effect panel, so a new twinkle replaces the running one
  // instead of fading against it.
  tween::Kill(kTwinkleId);
  constexpr float kPause = 1, kFade = 0.5f;
  const bool eachBlink = rest == Rest::BeforeEachBlink;
  tween::Sequence(owner)
      .Wait(eachBlink ? kPause : 0)
      .Append(tween::Fade(picture, 0, kFade))
      .Append(tween::Fade(picture, 1, kFade))
      .Loops(kForever)
      .Delay(eachBlink ? 0 : kPause)
      .Id(kTwinkleId);
}

}  // namespace page_hints

std::optional<int> NewPageControl::HintKey(std::string_view name) {
  if (name.size() <= kHintDigitsAt) return std::nullopt;
  // With a one-digit number the name has 7 + 18 + 1 + 13 = 39 characters; any other length is read
  // as two digits. So "animation3" gives "3" and key 2, and "animation12" gives "12" and key 11.
  const size_t digits = name.size() == 39 ? 1 : 2;
  const auto number = ParseInt(name.substr(kHintDigitsAt, digits));
  if (!number) return std::nullopt;
  return *number - 1;
}

void NewPageControl::OnCreate() {
  GetMainInfo();
  if (Node* blocker = node().Find("Raycast")) {
    raycast = *blocker;
    blocker->SetActive(true);
  }
  if (!main.isNewBook) {
    Destroy();
    return;
  }
  fingers.clear();
  BindUIEvent({UIEventCode::PictureBook_NextPage, UIEventCode::PictureBook_PrePage});
  StartRoutine(CreatSpine(), "CreatSpine");
}

Routine NewPageControl::CreatSpine() {
  if (!moveHand) co_return;
  // The hand stays disabled until its art is in and it has been rebuilt from the new data.
  moveHand->SetEnabled(false);
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.picturebook_move);
  moveHand->SetData(art.picturebook_move);
  moveHand->Reinitialize();
  moveHand->SetEnabled(true);
}

std::vector<std::pair<int, SkeletonView*>> NewPageControl::Animations(bool singleOnly) const {
  std::vector<std::pair<int, SkeletonView*>> found;
  int number = 0;
  for (int i = node().childCount() - 1; i >= 0; --i) {
    Node& child = node().child(i);
    if (!IsAnimation(child)) continue;
    SkeletonView* view = child.Get<SkeletonView>();
    // Every walk keys an image by its place among all the animations, the number that its name, its hint and the
    // page's flags go by, even a walk that skips the images of several animations. Counted among the others only,
    // every image after such a one would take its neighbour's key: the wrong one would play by itself, and the wrong
    // hint would go out.
    if (!singleOnly || AnimationCount(*view) <= 1) found.emplace_back(number, view);
    ++number;
  }
  return found;
}

// Must run after the page's hot spots and hints have been built, because OpenFinger, HandTwinkle
// and Initialize look for them among the children. A number other than this page's own is ignored.
// The raycast node goes on here and off again in AutoPlay.
void NewPageControl::Init(int number, NewPictureManager& manager) {
  if (number != index) return;
  pictureManager = manager;
  everyPageSource = manager.everyPageSourceList.Find(number);
  narrations = everyPageSource ? everyPageSource->narrations : std::map<int, ClipRef>{};
  ChangeRaycast(true);
  OpenFinger();
  HandTwinkle();
  StartRoutine(Initialize());
}

void NewPageControl::OpenFinger() {
  // The first visit collects the hints by key from the children; a later visit reuses the map and
  // turns on again those that CloseFinger hid.
  if (fingers.empty()) {
    for (const auto& child : node().children()) {
      if (child->name.find(kHintPrefix) == std::string::npos) continue;
      const auto key = HintKey(child->name);
      SkeletonView* view = child->Get<SkeletonView>();
      if (!key || !view) continue;
      child->SetActive(true);
      fingers[*key] = *view;
      PlayFirst(*view, true);
    }
    return;
  }
  for (auto& [key, finger] : fingers) {
    if (!finger) continue;
    finger->node().SetActive(true);
    PlayFirst(*finger, true);
  }
}

void NewPageControl::HandTwinkle() {
  // The manager stores a value under the book's id when a hot spot is tapped on a page that has
  // the hand, and from then on the hand stays away.
  if (Prefs().Has(main.bookID) || !pictureManager || pictureManager->index != 0) return;
  for (const auto& [key, view] : Animations(true)) {
    if (view->node().name == kFirstAnimation && AutoPlays(key)) {
      Log("第一页绘本第一个动画是自动播放");
      return;
    }
  }
  Node* found = node().Find("Hand");
  if (!found) return;
  handObj = *found;
  found->SetActive(true);
  if (Graphic* picture = found->Get<Graphic>()) page_hints::Twinkle(*this, *picture);
}

Routine NewPageControl::Initialize() {
  for (const auto& [key, view] : Animations(true)) {
    view->Reinitialize();
    if (AutoPlays(key)) CloseFinger(key);
  }
  co_await Seconds(pictureManager ? pictureManager->PageFlipTime : 1);
  SetInit(false);
  AutoPlay();
}

void NewPageControl::AutoPlay() {
  ChangeRaycast(false);
  StartRoutine(NarrationAutoPlay(), "Narration");
}

Routine NewPageControl::NarrationAutoPlay() {
  for (const auto& [key, view] : Animations(true)) {
    if (!AutoPlays(key)) continue;
    PlayFirst(*view, false);
    CloseFinger(key);
  }
  for (int i = 0; i < std::ssize(narrations); ++i) {
    const ClipRef clip = narrations[i];
    StartRoutine(PlayHeadSpineAni(0, clip, {}));
    // PlayHeadSpineAni runs on its own, so the loop keeps the time itself: with clips of 4 s and 6
    // s the second starts at 5 s. A hot spot tapped meanwhile clears autoPlayStatus, which ends
    // the reading at the check below.
    co_await Seconds(LengthOf(clip) + kClipGap);
    if (!pictureManager || !pictureManager->autoPlayStatus) {
      LogError("被打断");
      co_return;
    }
  }
  if (narrations.empty()) co_return;
  co_await Seconds(LengthOf(narrations.begin()->second));
  if (pictureManager->autoPlayStatus) {
    const std::string& waitText = testDetail().quesContents->waitTime;
    Log("{}秒后自动翻下一页", waitText);
    const auto wait = ParseFloat(waitText);
    if (!wait) {
      LogError("waitTime {} is no number", waitText);
      co_return;
    }
    co_await Seconds(*wait);
  }
  // If the child has interrupted, the page stays and the swipe hint's idle time begins; otherwise
  // the page turns, unless the manager has already moved to another one.
  if (!pictureManager->autoPlayStatus) {
    StartRoutine(WaitAudioEnd(0), "WaitAudio");
  } else if (pictureManager->index == index) {
    pictureManager->Next(false);
    // The routines that the turn has started belong to the manager, so stopping this page's own
    // leaves them running.
    StopPageRoutines();
  }
}

Routine NewPageControl::PlayHeadSpineAni(int indexOfSke, ClipRef audioClip, Handle<SkeletonView> ske) {
  // A touched hot spot cuts the narration's clip short, and that clip's end still restarts the idle time when its
  // own length has passed.
  StopRoutine("WaitAudio");
  if (ske && !ske->node().name.empty() && AnimationCount(*ske) == 1) CloseFinger(indexOfSke);
  // SetInit finishes by clearing the manager's audio, so it has to come before PlayAudio.
  SetInit(false);
  if (pictureManager) pictureManager->PlayAudio(audioClip);
  const float length = LengthOf(audioClip);
  StartRoutine(WaitAudioEnd(length));
  co_await Seconds(length);
}

Routine NewPageControl::WaitAudioEnd(float seconds) {
  co_await Seconds(seconds);
  ChangeRaycast(false);
  // Each restart begins the idle time anew, so it counts from the latest sound to end. The last
  // page has no page after it to swipe to.
  if (pictureManager && !pictureManager->lastPage) RestartRoutine(HandMove(), kHandMove);
}

Routine NewPageControl::HandMove() {
  Log("{}秒后小手滑动", main.bookTime);
  const auto idle = page_hints::IdleSeconds(main.bookTime);
  if (!idle) {
    LogError("bookTime {} is no number", main.bookTime);
    co_return;
  }
  co_await Seconds(*idle);
  // With autoPlayStatus still set the page is due to turn by itself, so no hint is given.
  if (!pictureManager || pictureManager->autoPlayStatus || !moveHand) co_return;
  moveHand->node().parent()->SetActive(true);
  PlayFirst(*moveHand, true);
}

void NewPageControl::PlayHotSke(int indexOfSke, ClipRef audioClip, Handle<SkeletonView> ske) {
  StartRoutine(PlayHeadSpineAni(indexOfSke, std::move(audioClip), std::move(ske)));
}

void NewPageControl::SetInit(bool turnPage) {
  if (turnPage) {
    After(kIdleResetDelay, [this] { IdleSpine(); });
  } else {
    IdleSpine();
  }
  if (pictureManager) pictureManager->SetAudioNull();
}

void NewPageControl::IdleSpine() {
  // While this page is on view, a transition animation keeps the pose it ended in. The delayed
  // reset after a turn finds the manager's index moved on, and then such animations are put back
  // too.
  const bool onView = pictureManager && pictureManager->index == index;
  for (const auto& [key, view] : Animations(false)) {
    if (AutoPlays(key)) return;
    if (Transition(key) && onView) continue;
    view->Reinitialize();
  }
}

void NewPageControl::InitializeSke() {
  for (const auto& [key, view] : Animations(true)) view->Reinitialize();
}

void NewPageControl::CloseTips() {
  if (moveHand) moveHand->node().parent()->SetActive(false);
  if (handObj) handObj->SetActive(false);
}

void NewPageControl::CloseFinger(int key) {
  const auto found = fingers.find(key);
  if (found != fingers.end() && found->second) found->second->node().SetActive(false);
}

void NewPageControl::StopPageRoutines() { StopAllRoutines(); }

void NewPageControl::ManualSwitchPreviousPage() {
  if (index == 0 || !pictureManager) return;
  SetInit(true);
  CloseTips();
  pictureManager->SetAudioNull();
  StopPageRoutines();
  pictureManager->Previous(false);
}

void NewPageControl::ManualSwitchNextPage(bool) {
  if (!pictureManager) return;
  SetInit(true);
  CloseTips();
  pictureManager->Next(false);
  StopPageRoutines();
  ChangeRaycast(false);
}

void NewPageControl::ChangeRaycast(bool openRaycast) {
  if (raycast) raycast->SetActive(openRaycast);
}

void NewPageControl::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // The event carries the index of the page being left, so the controls of other pages ignore it.
  // This page's routines are stopped before the turn, or its narration would go on over the next
  // page.
  if (data.Or(-1) != index || !pictureManager) return;
  SetInit(true);
  CloseTips();
  StopPageRoutines();
  InitializeSke();
  if (eventCode == UIEventCode::PictureBook_NextPage) {
    pictureManager->Next(true);
  } else if (eventCode == UIEventCode::PictureBook_PrePage) {
    pictureManager->Previous(true);
  }
}

}  // namespace tumbo
