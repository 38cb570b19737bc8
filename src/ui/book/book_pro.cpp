/*
 * Turns the sheets of a book with a page that folds under the pointer. A drag picks the turning
 * sheet and OnUpdate moves the fold; a release runs a tween that ends in Flip or in a return to
 * rest. PageFlipper drives the same fold along a computed path, and AutoFlip starts one such flip
 * after another. The shared state is currentPaper, the number of sheets lying on the left: a
 * forward drag raises it at the start, a backward turn lowers it at the end. UpdatePages lays out
 * the pages from it.
 */
#include "ui/book/book_pro.h"

#include <cmath>

#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/group.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"

namespace tumbo {

namespace {

constexpr Vec2 kRightFoldPivot{1, 0.35f}, kLeftFoldPivot{0, 0.35f};
constexpr float kReleaseSeconds = 0.3f;
constexpr float kReleaseReach = 0.98f;
constexpr float kFollowRate = 10;
constexpr int kChildrenOnTop = 6;
constexpr char kGameManager[] = "GameManager";

// Adds up the z rotations of the node and its parents, in degrees.
float WorldAngle(const Node& node) {
  float angle = 0;
  for (const Node* at = &node; at; at = at->parent()) angle += at->rotation.z;
  return angle;
}

float Degrees(Vec2 from, Vec2 to) { return glm::degrees(std::atan2(to.y - from.y, to.x - from.x)); }

// Raycast areas, fingers and hands are left out, so showing or hiding a page does not touch
// whether they are active.
bool IsContent(const Node& child) {
  return child.name != "Raycast" && child.name.find("Finger") == std::string::npos &&
         child.name.find("Hand") == std::string::npos;
}

void ShowShadow(const Handle<Image>& shadow, bool shown) {
  if (shadow) shadow->node().SetActive(shown);
}

}  // namespace

namespace BookUtility {

void ShowPage(Node& page) {
  Group& group = page.GetOrAdd<Group>();
  group.alpha = 1;
  group.blocksPointer = true;
  for (const auto& child : page.children()) {
    if (IsContent(*child)) child->SetActive(true);
  }
}

// The page node itself stays active: it is made transparent and deaf to the pointer, and its
// contents are switched off just for pages well behind the current sheet.
void HidePage(Node& page, int currPaper) {
  Group& group = page.GetOrAdd<Group>();
  group.alpha = 0;
  group.blocksPointer = false;
  page.SendToBack();
  // The number follows the first four characters, so "Page12" gives 12; a shorter name gives 0.
  const int number = std::atoi(page.name.c_str() + std::min<size_t>(4, page.name.size()));
  // This compares a page number with a sheet count. With currPaper at 5, pages 0 to 4 lose their
  // contents, which are sheets 0 to 2; later pages stay ready.
  if (currPaper < 2 || number >= currPaper) return;
  for (const auto& child : page.children()) {
    if (IsContent(*child)) child->SetActive(false);
  }
}

void CopyTransform(const Node& from, Node& to) {
  to.SetWorldPosition(from.worldPosition());
  // rotation.z is relative to the parent, so the difference of the world angles is added: a target
  // at 10 degrees that must reach 30 turns by 20.
  to.rotation.z += WorldAngle(from) - WorldAngle(to);
  to.scale = from.scale;
}

}  // namespace BookUtility

void BookPro::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::UpdateIndex});
  if (Node* manager = FindNode(kGameManager)) {
    for (const auto& part : manager->components()) {
      if (auto* found = dynamic_cast<BookReader*>(part.get())) {
        reader = found;
        // The cast pointer serves for calls; this handle to the same component is tested along
        // with it before each use in MakeSheet.
        readerOwner = *part;
        break;
      }
    }
    const Registry& registry = Get<Registry>();
    hasTemplates = registry.HasTemplate(kPageFrontTemplate) && registry.HasTemplate(kPageBackTemplate);
  }
}

void BookPro::OnStart() {
  isPictureBook = main.currentScene == SceneIndex::PictureBook;
  for (Node* at = &node(); at; at = at->parent()) {
    // The loop goes on after a hit, so the topmost canvas is the one kept.
    if (at->Get<Canvas>()) canvas = *at;
  }
  if (!canvas) LogError("Book Must be a child to canvas diectly or indirectly");
  UpdatePages();

  const Vec2 size = BookPanel->rect().size;
  corners = curl::BookCorners::Of(size);
  radius1 = corners.radius1;
  radius2 = corners.radius2;
  // d is the distance from the foot of the spine to an upper outer corner, and r puts a shadow's
  // pivot w/4 above its lower end. For a panel of 800 x 300, d is 500, the shadow is 200 + 500 =
  // 700 long and r is 200 / 700, about 0.29.
  const float w = size.x, h = size.y, d = std::sqrt(w / 2 * w / 2 + h * h), r = (w / 4) / (w / 4 + d);
  const float screenWidth = Tools::ScreenWidth();
  ClippingPlane->SetRectSize(isPictureBook ? Vec2{w + h, 3 * h} : Vec2{w, d * (Tools::IsPhone() ? 1 : 1.2f)});
  const auto shape = [&](const Handle<Image>& shadow, Vec2 extent, Vec2 pivot) {
    if (!shadow) return;
    shadow->node().SetRectSize(extent);
    shadow->node().pivot = pivot;
  };
  shape(Shadow, {w / 2, w / 4 + d}, {1, r});
  shape(ShadowLTR, {w / 2, w / 4 + d}, {0, r});
  if (isPictureBook) {
    shape(RightPageShadow, {w / 2, w / 4 + d}, {0, r});
  } else {
    shape(RightPageShadow, {screenWidth, d}, {0, 0.5f});
    if (RightPageShadow) AdjustRightShadowScale();
  }
  ShowShadow(RightPageShadow, false);
  shape(LeftPageShadow, {w / 2, w / 4 + d}, {1, r});
}

float BookPro::Height() const { return BookPanel->rect().size.y; }

void BookPro::SetCurrentPaper(int paper) {
  if (paper == currentPaper) return;
  // One past the last sheet is a valid value: it means that all sheets up to EndFlippingPaper lie
  // on the left.
  currentPaper = std::clamp(paper, StartFlippingPaper, EndFlippingPaper + 1);
  UpdatePages();
}

// Goes to the first opening and lays the pages out even when currentPaper is 0 already, where
// SetCurrentPaper would return early.
void BookPro::Init() {
  currentPaper = 0;
  UpdatePages();
}

void BookPro::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode != UIEventCode::UpdateIndex) return;
  const int* count = data.If<int>();
  if (!count) return;
  // Sheet 0 exists beforehand, so the loop starts at page 2. A count of 4 makes sheets from pages
  // 2, 4 and 6, and the last sheet to turn is then 3.
  for (int i = 2; i < 2 * *count; i += 2) MakeSheet(i);
  EndFlippingPaper = *count - 1;
}

void BookPro::MakeSheet(int pageNumber) {
  if (!hasTemplates) return;
  Node* front = Instantiate(kPageFrontTemplate, node());
  front->name = "Page" + std::to_string(pageNumber);
  if (reader && readerOwner) reader->AddPage(*front, pageNumber / 2);
  // The count includes the new page: with 10 children the front goes to index 4, and the back,
  // with 11, to index 5, right above it.
  front->SetSiblingIndex(node().childCount() - kChildrenOnTop);
  Node* back = Instantiate(kPageBackTemplate, node());
  back->name = "Page" + std::to_string(pageNumber + 1);
  back->SetSiblingIndex(node().childCount() - kChildrenOnTop);
  Log("创建====>{}", back->Path());
  // Sheets are appended in page order, so papers[i] holds pages 2i and 2i + 1; the layout and the
  // turning rely on that.
  papers.push_back({*front, *back});
}

void BookPro::PlaceLeft(Node& back) const {
  if (isPictureBook) {
    BookUtility::CopyTransform(*LeftPageTransform, back);
    return;
  }
  // Template pages take just the angle from the page place. The scale is the first sheet's, and
  // the centre lies half a screen to the left, at -960 for a width of 1920; PlaceRight mirrors
  // this.
  back.rotation.z += WorldAngle(*LeftPageTransform) - WorldAngle(back);
  back.scale = papers.front().Back->scale;
  back.position = {-0.5f * Tools::ScreenWidth(), 0};
}

void BookPro::PlaceRight(Node& front) const {
  if (isPictureBook) {
    BookUtility::CopyTransform(*RightPageTransform, front);
    return;
  }
  front.rotation.z += WorldAngle(*RightPageTransform) - WorldAngle(front);
  front.scale = papers.front().Front->scale;
  front.position = {0.5f * Tools::ScreenWidth(), 0};
}

// Reads RightPageShadow without a test, so callers check first that the book has one.
void BookPro::AdjustRightShadowScale() const {
  Node& shadow = RightPageShadow->node();
  const float parentScale = shadow.parent() ? shadow.parent()->scale.y : 1;
  shadow.scale = {shadow.scale.x, shadow.scale.y / parentScale * (Tools::IsPhone() ? 2.f : 3.f)};
}

void BookPro::UpdatePages() {
  // The last sheet whose back shows on the left. During a drag the turning sheet,
  // papers[currentPaper - 1], is left out: with currentPaper at 3, p is 2 at rest and 1 while
  // dragging.
  const int p = pageDragging ? currentPaper - 2 : currentPaper - 1;
  const int n = static_cast<int>(papers.size());
  Node& panel = *BookPanel;
  // Every page goes under the fold, the page places and the shadows, which stay drawn on top: the shown pages'
  // places below count from the first child.
  const auto gather = [&](Node& page) {
    BookUtility::HidePage(page, currentPaper);
    if (page.parent() == &panel) return;
    page.SetParent(panel, Keep::World);
    page.SendToBack();
  };
  for (const Paper& paper : papers) {
    gather(*paper.Front);
    gather(*paper.Back);
  }
  // Sheets behind the open ones show through transparent pages, so each turned back and each
  // unturned front has to be shown and stacked.
  if (hasTransparentPages) {
    for (int i = 0; i <= p && i < n; ++i) {
      Node& back = *papers[i].Back;
      BookUtility::ShowPage(back);
      back.SetParent(panel, Keep::World);
      back.SetSiblingIndex(i);
      PlaceLeft(back);
    }
    for (int i = n - 1; i >= currentPaper && i >= 0; --i) {
      Node& front = *papers[i].Front;
      BookUtility::ShowPage(front);
      // The sheet nearest to the reader ends on top: with n = 5, currentPaper = 2 and p = 1,
      // sheets 4, 3 and 2 get the indices 2, 3 and 4.
      front.SetSiblingIndex(n - i + p);
      PlaceRight(front);
    }
  } else {
    // At the first opening p is -1 and there is no left page; when all sheets are turned, the test
    // below leaves out the right page.
    if (p >= 0 && p < n) {
      Node& back = *papers[p].Back;
      BookUtility::ShowPage(back);
      if (isPictureBook) {
        back.SetParent(panel, Keep::World);
        back.SetSiblingIndex(p);
      }
      PlaceLeft(back);
    }
    if (currentPaper >= 0 && currentPaper <= n - 1) {
      Node& front = *papers[currentPaper].Front;
      BookUtility::ShowPage(front);
      front.SetSiblingIndex(n - currentPaper + p);
      PlaceRight(front);
    }
  }

  // Hangs a shadow on the page that is showing. Without such a page, or with the effect off, it
  // goes back to the panel hidden, so that it does not stay attached to a page put away.
  const auto lay = [&](const Handle<Image>& shadow, Node* onto) {
    if (!shadow) return;
    Node& node = shadow->node();
    if (!enableShadowEffect || !onto) {
      node.SetActive(false);
      node.SetParent(panel, Keep::World);
      return;
    }
    node.SetActive(true);
    node.SetParent(*onto, Keep::World);
    node.rotation.z = 0;
  };
  lay(LeftPageShadow, p >= 0 && p < n ? papers[p].Back.get() : nullptr);
  // Reparenting kept the shadow's place in the world, so its position on the new page has to be
  // set afterwards.
  if (LeftPageShadow && LeftPageShadow->node().active()) LeftPageShadow->node().position = {};
  lay(RightPageShadow, currentPaper >= 0 && currentPaper < n ? papers[currentPaper].Front.get() : nullptr);
  if (RightPageShadow && RightPageShadow->node().active()) {
    if (isPictureBook) {
      RightPageShadow->node().position = {};
    } else {
      AdjustRightShadowScale();
      RightPageShadow->node().position = {0, 0.5f * Tools::ScreenHeight()};
    }
  }
}

Vec2 BookPro::transformPoint(Vec2 global) const { return BookPanel->ToLocal(global); }

Vec2 BookPro::transformPointMousePosition(Vec2 mouseScreenPos) const {
  // Every canvas here lies over the screen, one unit a pixel: the screen point is the world point.
  return transformPoint(mouseScreenPos);
}

void BookPro::OnMouseDragRightPage() {
  // A new drag during a release tween would swap the turning sheet while the tween still moves the
  // old one.
  if (interactable && !tweening) DragRightPageToPoint(transformPointMousePosition(Get<Input>().pointer()));
}

void BookPro::OnMouseDragLeftPage() {
  if (interactable && !tweening) DragLeftPageToPoint(transformPointMousePosition(Get<Input>().pointer()));
}

void BookPro::OnMouseRelease() {
  if (interactable) ReleasePage();
}

void BookPro::DragRightPageToPoint(Vec2 point) {
  if (currentPaper > EndFlippingPaper) return;
  pageDragging = true;
  mode = FlipMode::RightToLeft;
  f = point;
  ClippingPlane->pivot = kRightFoldPivot;
  // Raised before UpdatePages, with pageDragging set already. Starting from 2, the layout shows
  // the back of sheet 1 and the front of sheet 3, and leaves sheet 2 to be turned.
  currentPaper += 1;
  UpdatePages();
  const Paper& turning = papers.at(currentPaper - 1);
  // In both directions Left is the turning sheet's front and Right is its back.
  Left = turning.Front;
  BookUtility::ShowPage(*Left);
  if (isPictureBook) {
    Left->pivot = {0, 0};
    Left->SetWorldPosition(RightPageTransform->worldPosition());
  } else {
    Left->pivot = {0.5f, 0.5f};
    Left->position = {0.5f * Tools::ScreenWidth(), 0};
  }
  Left->rotation = {};
  Right = turning.Back;
  BookUtility::ShowPage(*Right);
  if (isPictureBook) Right->SetWorldPosition(RightPageTransform->worldPosition());
  Right->rotation = {};
  if (enableShadowEffect) ShowShadow(Shadow, true);
  ClippingPlane->SetActive(true);
  UpdateBookRTLToPoint(f);
}

void BookPro::DragLeftPageToPoint(Vec2 point) {
  if (currentPaper <= StartFlippingPaper) return;
  f = point;
  pageDragging = true;
  mode = FlipMode::LeftToRight;
  // Here currentPaper keeps its value until Flip. With pageDragging set, the layout already
  // uncovers the back of the sheet below the turning one.
  UpdatePages();
  ClippingPlane->pivot = kLeftFoldPivot;
  const Paper& turning = papers.at(currentPaper - 1);
  Right = turning.Back;
  BookUtility::ShowPage(*Right);
  Right->SetWorldPosition(LeftPageTransform->worldPosition());
  Right->rotation = {};
  Right->SendToBack();
  Left = turning.Front;
  BookUtility::ShowPage(*Left);
  Left->SetActive(true);
  Left->pivot = {1, 0};
  Left->SetWorldPosition(LeftPageTransform->worldPosition());
  Left->rotation = {};
  ClippingPlane->SetActive(true);
  UpdateBookLTRToPoint(f);
}

void BookPro::UpdateBookRTLToPoint(Vec2 followLocation) {
  mode = FlipMode::RightToLeft;
  f = followLocation;
  Node& plane = *ClippingPlane;
  if (enableShadowEffect) {
    // The shadow is first aligned with the plane at zero and hung on Right at the end of this
    // method with its world place kept, so it lies along the fold but belongs to the page.
    Shadow->node().SetParent(plane, Keep::World);
    Shadow->node().SetLocalPosition({});
    Shadow->node().rotation = {};
    ShadowLTR->node().SetParent(*Left, Keep::World);
    ShadowLTR->node().position = {};
    ShadowLTR->node().rotation = {};
  }
  Right->SetParent(plane, Keep::World);
  // Left leaves the plane before the plane moves, or it would be carried along. It returns below
  // with its world place kept, so that the plane clips it where it lies.
  Left->SetParent(*BookPanel, Keep::World);

  c = curl::CurlCorner(corners, f);
  const curl::Fold fold = curl::FoldLine(c, corners.ebr, corners.sb);
  float a = fold.angle;
  // A fold line can be given in either of two opposite directions. 60 becomes -120, and both turn
  // the plane to -30, so the plane does not jump by half a turn.
  if (a >= -90) a -= 180;
  plane.pivot = kRightFoldPivot;
  plane.rotation.z = a + 90;
  plane.SetLocalPosition(fold.t1);
  if (RightPageShadow) {
    RightPageShadow->node().rotation.z = a + 90;
    RightPageShadow->node().SetWorldPosition(BookPanel->ToWorld(fold.t1));
  }
  Right->SetWorldPosition(BookPanel->ToWorld(isPictureBook ? c : fold.t1));
  // Right is a child of the plane by now, so the plane's own angle is taken off the direction from
  // the corner to the fold.
  Right->rotation.z = Degrees(c, fold.t1) - (a + 90);
  Left->SetParent(plane, Keep::World);
  Left->SendToBack();
  if (enableShadowEffect) Shadow->node().SetParent(*Right, Keep::World);
}

void BookPro::UpdateBookLTRToPoint(Vec2 followLocation) {
  mode = FlipMode::LeftToRight;
  f = followLocation;
  Node& plane = *ClippingPlane;
  if (enableShadowEffect) {
    ShadowLTR->node().SetParent(plane, Keep::World);
    ShadowLTR->node().SetLocalPosition({});
    ShadowLTR->node().rotation = {};
    Shadow->node().SetParent(*Right, Keep::World);
    Shadow->node().position = {};
    Shadow->node().rotation = {};
    ShowShadow(Shadow, true);
  }
  Left->SetParent(plane, Keep::World);
  Right->SetParent(*BookPanel, Keep::World);

  c = curl::CurlCorner(corners, f);
  const curl::Fold fold = curl::FoldLine(c, corners.ebl, corners.sb);
  float a = fold.angle;
  // As in the other direction, opposite angles become one: -120 turns into 60, and the plane
  // stands at -30.
  if (a < 0) a += 180;
  plane.rotation.z = a - 90;
  plane.SetLocalPosition(fold.t1);
  if (LeftPageShadow) {
    LeftPageShadow->node().rotation.z = a - 90;
    LeftPageShadow->node().SetWorldPosition(BookPanel->ToWorld(fold.t1));
  }
  Left->SetWorldPosition(BookPanel->ToWorld(c));
  // Left's pivot is its right lower corner, so its lower edge runs from c towards 180 degrees.
  // With the fold point straight to the left of c, and the plane upright, the page's angle is 0.
  Left->rotation.z = Degrees(c, fold.t1) - 180 - (a - 90);
  Right->SetParent(plane, Keep::World);
  Right->SendToBack();
  if (enableShadowEffect) ShadowLTR->node().SetParent(*Left, Keep::World);
}

void BookPro::FollowInMode(Vec2 point) {
  if (mode == FlipMode::RightToLeft) {
    UpdateBookRTLToPoint(point);
  } else {
    UpdateBookLTRToPoint(point);
  }
}

void BookPro::OnUpdate() {
  // A flip driven by PageFlipper sets pageDragging as well; AutoFlip switches interactable off,
  // which keeps the pointer from pulling at the page here.
  if (!pageDragging || !interactable) return;
  // The fold covers part of the remaining way each frame, 16 percent at 0.016 seconds. The clamp
  // keeps a frame longer than 0.1 seconds from overshooting the pointer.
  const float t = std::clamp(DeltaTime() * kFollowRate, 0.f, 1.f);
  f += (transformPointMousePosition(Get<Input>().pointer()) - f) * t;
  FollowInMode(f);
}

void BookPro::ReleasePage() {
  if (!pageDragging) return;
  // Stops OnUpdate from following the pointer, so that the tween alone moves the fold from here
  // on.
  pageDragging = false;
  if (curl::ReleaseCompletes(corners, c, mode)) {
    TweenForward();
  } else {
    TweenBack();
  }
}

void BookPro::TweenTo(Vec2 target, std::function<void()> finish) {
  tweening = true;
  AniTween::ValueTo(
      node(), Vec3(f, 0), Vec3(target * kReleaseReach, 0), kReleaseSeconds,
      [this](Vec3 value) { FollowInMode(Vec2(value)); }, std::move(finish));
}

void BookPro::TweenForward() {
  TweenTo(mode == FlipMode::RightToLeft ? corners.ebl : corners.ebr, [this] {
    // Flip comes first, so that drag handlers called by a listener of OnFlip still find tweening
    // set and do nothing.
    Flip();
    tweening = false;
  });
}

void BookPro::TweenBack() {
  const bool forward = mode == FlipMode::RightToLeft;
  TweenTo(forward ? corners.ebr : corners.ebl, [this, forward] {
    if (forward) {
      // Takes back the step that DragRightPageToPoint made; a backward drag has not changed the
      // number yet.
      currentPaper -= 1;
      Right->SetParent(*BookPanel, Keep::World);
      Left->SetParent(*BookPanel, Keep::World);
    } else {
      Left->SetParent(*BookPanel, Keep::World);
      Right->SetParent(*BookPanel, Keep::World);
    }
    tweening = false;
    ShowShadow(Shadow, false);
    ShowShadow(ShadowLTR, false);
    // Comes last, when the number is right and both pages are back on the panel, since it lays out
    // the resting pages from these.
    UpdatePages();
  });
}

void BookPro::Flip() {
  // PageFlipper gets here without ReleasePage, so the flag may still be set, and UpdatePages would
  // leave out a sheet.
  pageDragging = false;
  if (mode == FlipMode::LeftToRight) currentPaper -= 1;
  if (Left) {
    Left->SetParent(*BookPanel, Keep::World);
    // A backward drag moved this pivot to {1, 0}; a page at rest needs its usual one to lie in
    // place.
    Left->pivot = isPictureBook ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
  }
  if (Right) Right->SetParent(*BookPanel, Keep::World);
  UpdatePages();
  ShowShadow(Shadow, false);
  ShowShadow(ShadowLTR, false);
  ClippingPlane->SetActive(false);
  // Sent after the layout, so listeners see the new CurrentPaper and the pages at rest.
  OnFlip.Emit();
}

void PageFlipper::FlipPage(BookPro& book, float duration, FlipMode mode, std::function<void()> OnComplete) {
  // A book has one flipper. Starting a flip during another replaces the first one's callback,
  // which is then not called.
  PageFlipper& flipper = book.node().GetOrAdd<PageFlipper>();
  flipper.SetEnabled(true);
  flipper.book = book;
  flipper.isFlipping = true;
  // One frame's time is taken off: 0.5 seconds at 0.016 a frame become 0.484.
  flipper.duration = duration - DeltaTime();
  flipper.finish = std::move(OnComplete);
  flipper.path = curl::FlipPath::Of(book.Corners());
  flipper.flipMode = mode;
  flipper.elapsedTime = 0;
  // There must be a sheet to turn in this direction, which AutoFlip checks beforehand: without one
  // the drag returns and picks no pages.
  if (mode == FlipMode::RightToLeft) {
    book.DragRightPageToPoint(flipper.path.Start(mode));
  } else {
    book.DragLeftPageToPoint(flipper.path.Start(mode));
  }
}

void PageFlipper::OnUpdate() {
  if (!isFlipping || !book) return;
  elapsedTime += DeltaTime();
  if (elapsedTime < duration) {
    const Vec2 corner = path.At(flipMode, elapsedTime, duration);
    if (flipMode == FlipMode::RightToLeft) {
      book->UpdateBookRTLToPoint(corner);
    } else {
      book->UpdateBookLTRToPoint(corner);
    }
    return;
  }
  book->Flip();
  isFlipping = false;
  SetEnabled(false);
  // The callback runs when the flipper is already switched off and its field emptied, so it may
  // start the next flip without having that one undone here.
  if (finish) std::exchange(finish, {})();
}

void AutoFlip::OnStart() {
  if (!ControledBook) {
    if (BookPro* own = node().Get<BookPro>()) ControledBook = *own;
  }
  // Keeps the pointer from dragging pages while they turn by themselves.
  if (ControledBook) ControledBook->interactable = false;
  if (AutoStartFlip) StartFlipping();
}

void AutoFlip::StartFlipping() {
  flippingStarted = true;
  elapsedTime = 0;
  nextPageCountDown = 0;
}

void AutoFlip::OnUpdate() {
  if (!flippingStarted || !ControledBook) return;
  const float dt = DeltaTime();
  elapsedTime += dt;
  if (elapsedTime <= DelayBeforeStart) return;
  // The countdown starts at 0, so the first flip begins on the update after the one that passes
  // the delay.
  if (nextPageCountDown < 0) {
    BookPro& book = *ControledBook;
    const bool forward = Mode == FlipMode::RightToLeft;
    if ((forward && book.CurrentPaper() <= book.EndFlippingPaper) ||
        (!forward && book.CurrentPaper() > book.StartFlippingPaper)) {
      isPageFlipping = true;
      PageFlipper::FlipPage(book, PageFlipTime, Mode, [this] { isPageFlipping = false; });
    } else {
      flippingStarted = false;
      SetEnabled(false);
    }
    // dt is added because the line below takes it off in the same frame: with 1 second for the
    // flip and 2 between pages, the next one starts about 3 seconds after this one.
    nextPageCountDown = PageFlipTime + TimeBetweenPages + dt;
  }
  nextPageCountDown -= dt;
}

Vec3 AniTween::ValueTo(Node& obj, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> update,
                       std::function<void()> finish) {
  // A node has one such tween. A new call takes over a running one, whose finish is then not
  // called; the values come through `update`, and the returned vector is just zero.
  AniTween& tween = obj.GetOrAdd<AniTween>();
  tween.elapsedtime = 0;
  tween.working = true;
  tween.SetEnabled(true);
  tween.from = from;
  tween.to = to;
  tween.duration = duration;
  tween.update = std::move(update);
  tween.finish = std::move(finish);
  return {};
}

void AniTween::OnUpdate() {
  if (!working) return;
  elapsedtime += DeltaTime();
  const Vec3 value = QuadOut(from, to, duration, elapsedtime);
  if (update) update(value);
  // The last value has been passed to `update` by now, so finish finds the object at its end
  // position.
  if (elapsedtime < duration) return;
  working = false;
  SetEnabled(false);
  if (finish) std::exchange(finish, {})();
}

BookPro& BuildTemplateBook(Builder panel, Vec2 page) {
  auto& book = panel.Add<BookPro>();
  book.BookPanel = panel.node();
  book.hasTransparentPages = false;
  Node& front = *Instantiate(kPageFrontTemplate, panel);
  front.name = "Page0";
  Node& back = *Instantiate(kPageBackTemplate, panel);
  back.name = "Page1";
  // This is sheet 0, with pages 0 and 1. UpdateIndex adds the sheets from page 2 on, and PlaceLeft
  // and PlaceRight take their scale from this one.
  book.papers.push_back({front, back});
  book.LeftPageTransform = panel.Child("LeftPageTransform", {.anchor = Anchor::BottomLeft, .size = page});
  book.RightPageTransform =
      panel.Child("RightPageTransform", {.anchor = Anchor::Bottom, .size = page, .pivot = Vec2{0, 0}});
  book.ClippingPlane = panel.Child("ClippingPlane", {.hidden = true});
  // The mask clips the plane's children, which is why the turning pages are hung under it during a
  // turn.
  book.ClippingPlane->Add<Mask>();
  return book;
}

}  // namespace tumbo
