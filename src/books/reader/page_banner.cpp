#include "books/reader/page_banner.h"

#include "assets/load_resources.h"
#include "books/reader/finger_check.h"
#include "books/reader/new_page_control.h"
#include "books/reader/picture_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "ui/palette.h"

namespace tumbo {

namespace {

// Seconds of silence the narration loop adds after a clip before it goes on.
constexpr float kClipGap = 1;
constexpr float kSlideSeconds = 0.5f;
constexpr float kDotGap = 10;
constexpr int kPageOfFullCursor = 5;
constexpr Vec2 kStrip{1800, 250};
// The radius of the strip picture's corners.
constexpr float kStripCorner = 60;

// The hint hands are skeletons too, named "Finger_" plus the animation's name. Leaving them out
// keeps IdleSpine from resetting them and ShowTapHints from looking for a hint to a hint.
bool IsAnimation(const Node& child) {
  return child.Get<SkeletonView>() && child.name.find("Finger") == std::string::npos;
}

// Zero while the view has no data yet, so callers can test the count before they play animation 0.
int AnimationCount(const SkeletonView& view) { return view.data() ? std::ssize(view.data()->animations) : 0; }

}  // namespace

// A page may lack the "Raycast" node; the handle then stays empty and ChangeRaycast does nothing.
void PageControl::OnCreate() {
  GetMainInfo();
  if (Node* blocker = node().Find("Raycast")) raycast = *blocker;
  if (main.isNewBook) Destroy();
}

void PageControl::Init(int number, PictureManager& manager) {
  if (number != index) return;
  pictureManager = manager;
  // The reader makes the strip after this call, within the frame.
  StartRoutine([](PageControl* self) -> Routine {
    co_await EndOfFrame();
    if (Node* strip = self->node().Find(kBannerName)) self->pageBanner = *strip->Get<PageBanner>();
  }(this));
}

// Looks only at direct children, so an animation nested deeper keeps playing.
void PageControl::IdleSpine() {
  for (const auto& child : node().children()) {
    if (IsAnimation(*child)) child->Get<SkeletonView>()->PlayEmpty(0);
  }
}

// True puts the blocker over the page and false takes it away so that hot spots can be tapped. The
// second argument has no effect here.
void PageControl::ChangeRaycast(bool openRaycast, bool) {
  if (raycast) raycast->SetActive(openRaycast);
}

void PageBanner::Build(Node& node) {
  Builder strip(node);
  strip.Put({.at = {0, -395}, .size = kStrip});
  // Sliced at its rounded corners, so that its rim keeps one thickness however far the strip is stretched.
  strip.Add<Image>().SetSprite(Art("books/strip", Insets::All(kStripCorner)));
  strip.node().Get<Image>()->mode = ImageMode::Sliced;
  auto& banner = strip.Add<PageBanner>();
  banner.progressParent =
      strip.Row("Progress", {.anchor = Anchor::Top, .at = {0, 40}, .size = {200, 40}}, {.spacing = {kDotGap, 0}});
  auto speaker = strip.Child("Left", {.anchor = Anchor::Left, .at = {40, 0}, .size = {220, 220}, .hidden = true});
  banner.left = speaker;
  banner.headImg = speaker.Image("Image", {.size = {200, 200}}, {.mode = ImageMode::Fit});
  // The button hangs under the speaker's picture, inside "Left". It therefore shows only while
  // that node is active, whatever OpenRePlay has set.
  banner.replay = Builder(banner.headImg->node()).Button("Head", {.anchor = Anchor::BottomRight, .size = {110, 110}});
  banner.dialogue = strip.Text("Text", {.at = {-20, 0}, .size = {1050, 230}},
                               {.size = 64, .color = palette::kInk, .align = {0, 0.5f}, .shrinksToFit = true});
  banner.pic = strip.Image("Pic", {.anchor = Anchor::Right, .at = {-40, 0}, .size = {200, 200}, .hidden = true},
                           {.mode = ImageMode::Fit});
  // The hand is hidden through this outer node. HandMove and CloseTips switch the parent of
  // moveHand, while CreatSpine enables and disables the view itself, so the two do not disturb
  // each other.
  auto swipe = strip.Child("SwipeHand", {.at = {400, 320}, .size = {400, 400}, .hidden = true});
  banner.moveHand = swipe.Child("MoveHand", kFill).Add<SkeletonView>();
}

void PageBanner::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::PictureBook_NextPage, UIEventCode::PictureBook_PrePage, UIEventCode::PictureBook_Replay,
               UIEventCode::TempCloseRaycast});
  if (node().parent()) {
    if (PageControl* page = node().parent()->Get<PageControl>()) pageControl = *page;
  }
  StartRoutine(CreatSpine());
  StartRoutine(LoadSource());
  replay->onClick.Connect(*this, [this] {
    // Asking for a replay ends auto play. The page is marked in both maps, and Init later turns
    // auto play off again whenever it finds the page in picture_AutoPlayStatusEach.
    AutoPlayStatus() = false;
    const int page = PageNumber();
    if (!levelProgress.picture_AutoPlayStatusEach.contains(page)) {
      Log("添加状态为False");
      levelProgress.picture_AutoPlayStatusEach[page] = false;
    }
    if (levelProgress.picture_AutoPlayStatusBeforeSpine.contains(page)) {
      Log("更新状态为False");
    } else {
      Log("添加状态为False");
    }
    levelProgress.picture_AutoPlayStatusBeforeSpine[page] = false;
    Replay(true);
  });
}

Routine PageBanner::CreatSpine() {
  // The view stays off until its data has arrived, so nothing is drawn from an empty skeleton.
  moveHand->SetEnabled(false);
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.picturebook_move);
  moveHand->SetData(art.picturebook_move);
  moveHand->SetEnabled(true);
}

Routine PageBanner::LoadSource() {
  if (pics.empty()) {
    pic->color = kClear;
    pic->node().SetActive(false);
  }
  Image& button = *replay->node().Get<Image>();
  // Clear until the sprite is there, so the button does not show as a plain white box meanwhile.
  button.color = kClear;
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.touxiang);
  button.SetSprite(art.touxiang);
  button.color = kWhite;
  // The two dot pictures arrive one after the other. WaitRead needs only the first, but
  // NarrationAutoPlay waits for both because ShowDot sets both.
  co_await Loaded(art.Read);
  read = art.Read;
  co_await Loaded(art.UnRead);
  unRead = art.UnRead;
  const int fontSize = testDetail().quesContents->fontSize;
  Log("fontSize=={}", fontSize);
  // A size of zero or less keeps the size given in Build.
  if (fontSize > 0) dialogue->fontSize = fontSize;
}

bool PageBanner::Automatic() const { return pictureManager && pictureManager->autoModel == AutoModel::Automatic; }

// A reference into the open book, not a copy: writing through it changes the status for the whole
// book, not just for this page.
bool& PageBanner::AutoPlayStatus() const { return OpenBook::Instance().autoPlayStatus; }

int PageBanner::PageNumber() const { return pageControl ? pageControl->index : -1; }

bool PageBanner::OnView() const { return pictureManager && pictureManager->index == PageNumber(); }

// The number of clips decides how many lines there are. Pictures must be either none at all or one
// for each clip, since PlayLine indexes them without a check; texts and roles may be shorter.
void PageBanner::Init(std::vector<ClipRef> clips, std::vector<std::string> texts, std::vector<Sprite> pictures,
                      std::vector<int> roles, bool alreadyHas, std::map<int, Sprite> avatarDic, bool comeback) {
  audioClips = std::move(clips);
  dialogues = std::move(texts);
  pics = std::move(pictures);
  characters = std::move(roles);
  avatars = std::move(avatarDic);
  left->SetActive(false);
  if (!pics.empty()) pic->node().SetActive(true);
  if (Automatic() && pageControl) pageControl->ChangeRaycast(true, false);
  if (!Automatic()) {
    // clickSpineName names what was played last. It is in the list only if that was a tapped
    // animation, in which case the page comes back with auto play off and the blocker lifted.
    if (std::ranges::find(levelProgress.picture_Hand_CaCheList, clickSpineName) !=
        levelProgress.picture_Hand_CaCheList.end()) {
      AutoPlayStatus() = false;
      if (pageControl) pageControl->ChangeRaycast(false, false);
    }
    if (levelProgress.picture_AutoPlayStatusEach.contains(PageNumber())) AutoPlayStatus() = false;
  }
  curr_AudioIndex = 0;
  Automatic() ? CloseRePlay() : OpenRePlay();
  // A page that already has its dots keeps them and only resets their pictures. Otherwise the old
  // children are destroyed first, or the dots would double up.
  if (alreadyHas && !progresss.empty()) {
    for (const Handle<Image>& dot : progresss) dot->SetSprite(unRead);
  } else {
    progressParent->DestroyChildren();
    progresss.clear();
    for (int line = 0; line < lines(); ++line) {
      Node* dot = Instantiate(kDotTemplate, *progressParent);
      dot->name = "item" + std::to_string(line + 1);
      progresss.push_back(*dot->Get<Image>());
    }
  }
  StartRoutine(WaitRead(comeback));
  if (!progresss.empty()) {
    const float width = progresss.front()->node().rect().size.x;
    const float count = static_cast<float>(progresss.size());
    // The dots' widths plus the gaps between them, one gap fewer than dots. Three dots 20 wide
    // give 60 + (30 - 10) = 80.
    progressParent->SetRectSize({width * count + (count * kDotGap - kDotGap), progressParent->rect().size.y});
  }
  StartRoutine(Initialize(comeback));
}

// Marks the first dot, or the last one when the child comes back from the following page. The wait
// is needed because the picture may still be loading when Init runs.
Routine PageBanner::WaitRead(bool comeback) {
  co_await Until([this] { return static_cast<bool>(read); });
  if (progresss.empty()) co_return;
  (comeback ? progresss.back() : progresss.front())->SetSprite(read);
}

// The line is clamped to the dots there are, so a cursor already past the last line still marks
// the last dot.
void PageBanner::ShowDot(int line) {
  for (const Handle<Image>& dot : progresss) dot->SetSprite(unRead);
  if (progresss.empty()) return;
  progresss.at(std::clamp(line, 0, static_cast<int>(progresss.size()) - 1))->SetSprite(read);
}

// Coming back, the cursor starts one before the end: with 4 lines it is 3, so the next line to
// play is the fourth.
Routine PageBanner::Initialize(bool comeBack) {
  if (comeBack) curr_AudioIndex = lines() - 1;
  SetInit();
  // Holds the first line back until the page has had half its flip time.
  co_await Seconds(pictureManager ? pictureManager->PageFlipTime * 0.5f : 0.5f);
  // A page without lines has been heard already.
  if (lines() == 0) {
    if (Automatic()) {
      if (pictureManager) pictureManager->Next(false);
      co_return;
    }
    StartRoutine(WaitAudioEnd(0), "WaitAudio");
    co_return;
  }
  // With auto play off a single line is shown through the manual step, which moves the cursor
  // itself.
  if (!AutoPlayStatus()) {
    ManualSwitchNextPage(false);
    co_return;
  }
  if (Automatic() && pageControl) pageControl->ChangeRaycast(true, false);
  StartNarration();
}

// Restarting by name keeps a single narration loop alive; two at once would both advance the
// cursor.
void PageBanner::StartNarration() { RestartRoutine(NarrationAutoPlay(), "Narration"); }

// Needs at least one line, as the clamp has no valid range otherwise. Roles count from 1 and
// avatars from 0, so role 2 shows avatar 1. An unknown role falls back to the first avatar held,
// and a page without avatars shows none. The empty last argument marks this as a line, not a
// tapped animation.
void PageBanner::PlayLine(int line) {
  const int at = std::clamp(line, 0, lines() - 1);
  const int speaker = at < std::ssize(characters) ? characters[at] - 1 : 0;
  const Sprite avatar =
      avatars.contains(speaker) ? avatars.at(speaker) : (avatars.empty() ? Sprite{} : avatars.begin()->second);
  PlayHeadSpine(avatar, at < std::ssize(dialogues) ? dialogues[at] : "", audioClips[at],
                pics.empty() ? Sprite{} : pics[at], "");
}

Routine PageBanner::NarrationAutoPlay() {
  if (!AutoPlayStatus()) {
    StopRoutine("PlayHead");
    Log("关闭自动模式");
    co_return;
  }
  const int start = curr_AudioIndex;
  co_await Until([this] { return read && unRead; });
  for (int i = curr_AudioIndex; i < lines(); ++i) {
    // The line the loop starts with appears in place; the strip slides only for those after it.
    if (i != start) MoveTween(true, false);
    PlayLine(i);
    ShowDot(i);
    isNarrationPlay = true;
    // Moved on as soon as the line begins, not when it ends. PlayHeadSpineAni and Replay both rely
    // on the cursor standing one past the line being played.
    curr_AudioIndex += 1;
    co_await Seconds(LengthOf(audioClips[i]) + kClipGap);
    // Between two lines the loop also waits for the time PlayAudioTurn returns; after the last
    // line there is nothing to turn to.
    if (i != lines() - 1 && pictureManager) co_await Seconds(pictureManager->PlayAudioTurn(false));
    if (!AutoPlayStatus()) {
      currSpinePlaying = false;
      StopRoutine("PlayHead");
      co_return;
    }
  }
  Log("页码={},当前index={}", PageNumber(), curr_AudioIndex);
  // In the manual mode with auto play still on nothing happens here: the "PlayHead" routine starts
  // the wait for the hints when the last clip ends.
  if (Automatic()) {
    if (pictureManager) pictureManager->Next(false);
    StopStrip();
  } else if (!AutoPlayStatus()) {
    StartRoutine(WaitAudioEnd(0), "WaitAudio");
  }
}

// Lines and taps share one named routine, so whichever comes later cuts off the earlier one.
void PageBanner::PlayHeadSpine(Sprite avatar, std::string text, ClipRef audioClip, Sprite picture,
                               std::string skeleName) {
  RestartRoutine(PlayHeadSpineAni(std::move(avatar), std::move(text), std::move(audioClip), std::move(picture),
                                  std::move(skeleName)),
                 "PlayHead");
}

// An empty skeleName means a line of the strip; otherwise it names the page's animation that was
// tapped. Both play a clip and wait for its length, but only a line changes the strip's words and
// pictures and moves the reading on afterwards. The strip must have a page as its parent.
Routine PageBanner::PlayHeadSpineAni(Sprite avatar, std::string text, ClipRef audioClip, Sprite picture,
                                     std::string skeleName) {
  // A hint wait left over from the line before would otherwise run out while this clip is playing.
  StopRoutine("WaitAudio");
  Node& page = *node().parent();
  clickSpineName = page.name + "_" + skeleName;
  if (!skeleName.empty()) {
    if (page.Find(skeleName)) {
      // HandTwinkle looks for this same name, so an animation once tapped is not hinted at again.
      levelProgress.picture_Hand_CaCheList.push_back(clickSpineName);
      if (Node* hint = page.Find("Finger_" + skeleName)) hint->SetActive(false);
    }
    SetInit();
    co_await Until([this] { return tweenEnd; });
    if (pictureManager) pictureManager->PlayAudio(audioClip);
    currSpinePlaying = true;
    // A tap ends auto play; a narration loop still waiting sees this after its wait and stops.
    AutoPlayStatus() = false;
    if (!levelProgress.picture_AutoPlayStatusBeforeSpine.contains(PageNumber())) {
      Log("点击动画,记录状态为false");
      levelProgress.picture_AutoPlayStatusBeforeSpine[PageNumber()] = false;
    }
  } else {
    // tweenEnd turns true when the strip has slid out of place, so words and pictures change while
    // it is away, not in view.
    co_await Until([this] { return tweenEnd; });
    if (pictureManager) pictureManager->PlayAudio(audioClip);
    dialogue->text = text;
    pic->SetSprite(picture);
    pic->color = picture ? kWhite : kClear;
    headImg->SetSprite(avatar);
    headImg->SetNativeSize();
    left->SetActive(true);
  }
  co_await Seconds(LengthOf(audioClip));
  if (!skeleName.empty()) {
    currSpinePlaying = false;
    co_return;
  }
  SetInit();
  if (!Automatic()) {
    Log("手动模式,curr_index={},总有{}", curr_AudioIndex, lines());
    // Lines are left, so either the narration loop or the child's next step brings the following
    // one.
    if (curr_AudioIndex < lines()) co_return;
    if (pageControl) pageControl->ChangeRaycast(false, false);
    StartRoutine(WaitAudioEnd(0), "WaitAudio");
    co_return;
  }
  Log("自动模式,curr_AudioIndex={},总有{}", curr_AudioIndex, lines());
  // While lines remain the running loop goes on by itself. After the last one the restart replaces
  // that loop, finds nothing left to play and goes straight to the next page, without waiting out
  // the clip gap.
  if (isNarrationPlay && curr_AudioIndex < lines()) co_return;
  StartNarration();
  LogError("开启自动模式");
}

// Slides the strip out on one side, puts it on the other and slides it in. For a width of 1800,
// going forward runs 0 to -1800, jumps to 1800, then back to 0. When there is no line to slide to,
// or the page is not on view, it leaves tweenEnd alone, so waiting lines are not held up.
void PageBanner::MoveTween(bool next, bool isReplay) {
  if (isReplay) return;
  if ((next && curr_AudioIndex >= lines()) || (!next && curr_AudioIndex <= 1) || !OnView()) return;
  dialogue->node().SetActive(false);
  pic->SetSprite({});
  tweenEnd = false;
  const float width = node().rect().size.x;
  const Handle<Node> strip = node();
  tween::Sequence(*this)
      .Append(tween::MoveX(strip, next ? -width : width, kSlideSeconds))
      .Call([this, strip, next, width] {
        tweenEnd = true;
        strip->position.x = next ? width : -width;
        if (!next) pic->SetSprite({});
        dialogue->node().SetActive(true);
      })
      .Append(tween::MoveX(strip, 0, kSlideSeconds));
}

void PageBanner::ManualSwitchNextPage(bool isReplay) {
  if (!headImg->sprite() && lines() > 0) return;
  SetInit();
  CloseTips();
  pic->SetSprite({});
  curr_AudioIndex += 1;
  if (curr_AudioIndex - 1 < lines()) {
    StartRoutine(Turn(isReplay));
    return;
  }
  strokeOperation = currSpinePlaying = false;
  left->SetActive(false);
  dialogue->text.clear();
  if (pictureManager) pictureManager->Next(false);
  StopStrip();
  const bool last = pictureManager && std::ssize(pictureManager->pages) == PageNumber() + 1;
  // On the last page the cursor stays at the end, so that it does not run past the lines with each
  // further step. Elsewhere it returns to 0 for the next visit.
  curr_AudioIndex = last ? lines() : 0;
}

void PageBanner::ManualSwitchPreviousPage() {
  if (!headImg->sprite() && lines() > 0) return;
  SetInit();
  CloseTips();
  if (pictureManager) pictureManager->SetAudioNull();
  StopStrip();
  curr_AudioIndex -= 1;
  if (curr_AudioIndex >= 1) {
    Log("{}+curr_AudioIndex={}", node().parent()->name, curr_AudioIndex);
    StartRoutine(Turn(false));
    return;
  }
  if (PageNumber() != 0) {
    currSpinePlaying = false;
    dialogue->text.clear();
    left->SetActive(false);
    if (pictureManager) pictureManager->Previous(false);
    strokeOperation = false;
    curr_AudioIndex = 1;
  } else if (AutoPlayStatus()) {
    strokeOperation = false;
    // The narration loop counts its first line itself, so it starts from 0; the direct PlayLine
    // below does not, so there the cursor is set to 1.
    curr_AudioIndex = 0;
    StartNarration();
  } else {
    if (lines() > 0) PlayLine(0);
    strokeOperation = false;
    curr_AudioIndex = 1;
  }
}

// Shows the line before the cursor once the turn sound's time has passed.
Routine PageBanner::Turn(bool isReplay) {
  const float turn = pictureManager ? pictureManager->PlayAudioTurn(isReplay) : 0;
  co_await Seconds(turn);
  strokeOperation = true;
  // Every other routine of the strip, a waiting swipe hint too; this one runs on to its end.
  StopStrip();
  const int j = curr_AudioIndex - 1;
  if (AutoPlayStatus()) {
    // Set back by one because the loop plays the line at the cursor and then moves it on again.
    curr_AudioIndex = j;
    StartNarration();
  } else {
    PlayLine(std::max(j, 0));
  }
  Log("curr_AudioIndex=={}", curr_AudioIndex);
  ShowDot(std::max(curr_AudioIndex - 1, 0));
  if (!AutoPlayStatus() && !Automatic() && lines() > 0) {
    StartRoutine(WaitAudioEnd(LengthOf(audioClips[std::clamp(curr_AudioIndex - 1, 0, lines() - 1)])), "WaitAudio");
  }
}

// strokeOperation is cleared here because HandMove gives up when it finds it set. The tap hints
// need the cursor exactly at the end, while the swipe hint may also follow an earlier line.
Routine PageBanner::WaitAudioEnd(float seconds) {
  co_await Seconds(seconds);
  if (Automatic()) co_return;
  strokeOperation = false;
  if (curr_AudioIndex == lines()) ShowTapHints();
  // Every line heard, the last or an earlier one the child stepped back to, starts the wait for the swipe hint anew.
  if (pictureManager && !pictureManager->lastPage) RestartRoutine(HandMove(), "HandMove");
}

void PageBanner::ShowTapHints() {
  if (pageControl) pageControl->ChangeRaycast(false, false);
  fingerList.clear();
  Node& page = *node().parent();
  for (const auto& child : page.children()) {
    // Only animations with exactly one clip get a hint, and only if the page has a matching
    // "Finger_" node.
    if (!IsAnimation(*child) || AnimationCount(*child->Get<SkeletonView>()) != 1) continue;
    Node* hint = page.Find("Finger_" + child->name);
    if (!hint) continue;
    fingerList.push_back(*hint->Get<SkeletonView>());
    HandTwinkle(std::ssize(fingerList) - 1);
  }
}

void PageBanner::HandTwinkle(int k) {
  if (Automatic() || k >= std::ssize(fingerList) || !fingerList[k]) return;
  Node& hint = fingerList[k]->node();
  // Rebuilds the name PlayHeadSpineAni stores: the hint "Finger_cat" on a page named "P1" gives
  // "P1_cat".
  const std::string tapped = node().parent()->name + "_" + hint.name.substr(std::string("Finger_").size());
  if (std::ranges::find(levelProgress.picture_Hand_CaCheList, tapped) != levelProgress.picture_Hand_CaCheList.end()) {
    return;
  }
  hint.SetActive(true);
  if (Node* found = node().parent()->Find("Hand")) {
    handObj = *found;
    found->SetActive(true);
    if (Graphic* picture = found->Get<Graphic>()) page_hints::Twinkle(*this, *picture);
  }
  if (AnimationCount(*fingerList[k]) > 0) fingerList[k]->Loop(0);
}

// The waiting time comes from the book's settings and may not be a number; then no swipe hint
// appears.
Routine PageBanner::HandMove() {
  Log("{}秒后小手滑动", main.bookTime);
  const auto idle = page_hints::IdleSeconds(main.bookTime);
  if (!idle) {
    LogError("bookTime {} is no number", main.bookTime);
    co_return;
  }
  co_await Seconds(*idle);
  // Looked at again after the wait, since the child may have turned or the mode changed in the
  // meantime.
  if (strokeOperation || Automatic()) co_return;
  moveHand->node().parent()->SetActive(true);
  if (moveHand->data() && !moveHand->data()->animations.empty()) moveHand->Loop(0);
}

// Brings the page to rest before something new plays: animations idle, sound off. Cursor, dots and
// words stay as they are.
void PageBanner::SetInit() {
  if (pageControl) pageControl->IdleSpine();
  if (pictureManager) pictureManager->SetAudioNull();
}

void PageBanner::CloseTips() {
  for (const Handle<SkeletonView>& hint : fingerList) {
    if (hint) hint->node().SetActive(false);
  }
  moveHand->node().parent()->SetActive(false);
  if (handObj) handObj->SetActive(false);
}

void PageBanner::StopStrip() { StopAllRoutines(); }

void PageBanner::OpenRePlay() { replay->node().SetActive(true); }

void PageBanner::CloseRePlay() { replay->node().SetActive(false); }

void PageBanner::Replay(bool isClick) {
  currSpinePlaying = false;
  SetInit();
  // Both are stopped before the cursor moves, or the old line could still advance it.
  StopRoutine("PlayHead");
  StopRoutine("Narration");
  // After a click the manual step closes the hints itself.
  if (!isClick) CloseTips();
  if (curr_AudioIndex > 0) curr_AudioIndex -= 1;
  if (isClick || !AutoPlayStatus()) {
    Log("重播或者手动");
    ManualSwitchNextPage(true);
  } else {
    Log("播放curr_AudioIndex={}", curr_AudioIndex);
    StartNarration();
  }
}

Routine PageBanner::TempCloseRaycast() {
  Image& button = *replay->node().Get<Image>();
  Log("关闭重播射线");
  button.hitTarget = false;
  co_await Seconds(1);
  button.hitTarget = true;
  Log("打开重播射线");
}

void PageBanner::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // Events go out to the strips of all pages, so one that names another page, or no page, is
  // ignored.
  if (data.Or(-1) != PageNumber() || !pictureManager) return;
  switch (eventCode) {
    case UIEventCode::PictureBook_NextPage:
      SetInit();
      CloseTips();
      strokeOperation = currSpinePlaying = false;
      // The waiting routines end before the page turns; a narration left running could turn it a
      // second time.
      StopStrip();
      Log("{}下一页 {}", node().parent()->name, curr_AudioIndex);
      pictureManager->Next(true);
      curr_AudioIndex = PageNumber() == kPageOfFullCursor ? lines() : 0;
      return;
    case UIEventCode::PictureBook_PrePage:
      SetInit();
      CloseTips();
      StopStrip();
      strokeOperation = false;
      curr_AudioIndex = 0;
      currSpinePlaying = false;
      pictureManager->Previous(true);
      dialogue->text.clear();
      return;
    case UIEventCode::PictureBook_Replay:
      return Replay(false);
    case UIEventCode::TempCloseRaycast:
      replay->node().Get<Image>()->hitTarget = true;
      return;
    default:
      return;
  }
}

}  // namespace tumbo
