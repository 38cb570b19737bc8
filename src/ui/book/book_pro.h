// The two-page book whose sheets are turned with a page curl: the turning sheet folds along a line that follows a
// finger or a scripted path, its two pages are drawn inside a clipping plane laid along the fold, and shadows follow
// the fold. The picture-book readers and the board game's story viewer turn it with PageFlipper::FlipPage.
//
//   PageFlipper::FlipPage(book, 0.5f, FlipMode::RightToLeft, [this] { isPageFlipping = false; });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/ui/builder.h"
#include "ui/book/page_curl.h"

namespace tumbo {

// One sheet: its front lies on the right before it is turned, its back on the left after.
struct Paper {
  Handle<Node> Front, Back;
};

// What a book asks of the reader on the scene's "GameManager" when it makes the pages after the first.
class BookReader {
 public:
  virtual ~BookReader() = default;
  // The front page of the sheet `index`: its page component takes the number, and the reader lists it.
  virtual void AddPage(Node& page, int index) = 0;
};

namespace BookUtility {
// Opaque and hit, with its content switched on: all children but "Raycast" and the finger and hand hints.
void ShowPage(Node& page);
// Clear and passed through, drawn first; a page behind the turned sheets also switches its content off.
void HidePage(Node& page, int currPaper);
// World position, world rotation and local scale.
void CopyTransform(const Node& from, Node& to);
}  // namespace BookUtility

inline constexpr char kPageFrontTemplate[] = "PictureBook/Prefabs/Page_Front";
inline constexpr char kPageBackTemplate[] = "PictureBook/Prefabs/Page_Back";

class BookPro : public SingletonBaseUI<BookPro> {
 public:
  Handle<Node> canvas;
  Handle<Node> BookPanel;  // Its own space is the book's, with the spine at x = 0.
  Handle<Node> ClippingPlane;
  Handle<Image> Shadow, LeftPageShadow, RightPageShadow, ShadowLTR;
  Handle<Node> LeftPageTransform, RightPageTransform;  // Where the left and the right page lie.

  bool interactable = true, enableShadowEffect = true, hasTransparentPages = true;
  std::vector<Paper> papers;
  Signal<> OnFlip;  // After every turn that completes.
  int StartFlippingPaper = 0, EndFlippingPaper = 1;

  // During a turn: the turning sheet's front and back.
  Handle<Node> Left, Right;
  FlipMode mode = FlipMode::RightToLeft;
  bool pageDragging = false, tweening = false;
  bool isPictureBook = false;  // Pages are placed by the two references rather than by the screen's halves.

  // The first sheet still on the right; 0 is the book closed on its first page.
  int CurrentPaper() const { return currentPaper; }
  void SetCurrentPaper(int paper);
  Vec2 EndBottomLeft() const { return corners.ebl; }
  Vec2 EndBottomRight() const { return corners.ebr; }
  float Height() const;
  const curl::BookCorners& Corners() const { return corners; }
  Vec2 Corner() const { return c; }

  void Init();
  void UpdatePages();
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // Pointer turning, for screens that bind it.
  void OnMouseDragRightPage();
  void OnMouseDragLeftPage();
  void OnMouseRelease();
  void DragRightPageToPoint(Vec2 point);
  void DragLeftPageToPoint(Vec2 point);
  void UpdateBookRTLToPoint(Vec2 followLocation);
  void UpdateBookLTRToPoint(Vec2 followLocation);
  void ReleasePage();
  void TweenForward();
  void TweenBack();
  // Completes the turn in progress.
  void Flip();

  Vec2 transformPoint(Vec2 global) const;
  Vec2 transformPointMousePosition(Vec2 mouseScreenPos) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void MakeSheet(int pageNumber);
  void PlaceLeft(Node& back) const;
  void PlaceRight(Node& front) const;
  void AdjustRightShadowScale() const;
  void FollowInMode(Vec2 point);
  void TweenTo(Vec2 target, std::function<void()> finish);

  int currentPaper = 0;
  BookReader* reader = nullptr;
  Handle<Object> readerOwner;
  bool hasTemplates = false;
  curl::BookCorners corners;
  float radius1 = 0, radius2 = 0;
  Vec2 c, f;
};

// The scripted turn: the corner travels a fixed path over the duration, and the turn never springs back.
class PageFlipper : public Component {
 public:
  static void FlipPage(BookPro& book, float duration, FlipMode mode, std::function<void()> OnComplete = {});

  float duration = 0, elapsedTime = 0;
  Handle<BookPro> book;
  bool isFlipping = false;
  std::function<void()> finish;
  FlipMode flipMode = FlipMode::RightToLeft;

 protected:
  void OnUpdate() override;

 private:
  curl::FlipPath path;
};

// Turns a book's pages on a timer: one sheet every PageFlipTime + TimeBetweenPages seconds.
class AutoFlip : public Component {
 public:
  Handle<BookPro> ControledBook;
  FlipMode Mode = FlipMode::RightToLeft;
  float PageFlipTime = 1, DelayBeforeStart = 0, TimeBetweenPages = 5;
  bool AutoStartFlip = true;
  bool flippingStarted = false, isPageFlipping = false;
  float elapsedTime = 0, nextPageCountDown = 0;

  void StartFlipping();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

// A value that glides to its goal with a quadratic ease-out; one per object, restarted by each ValueTo.
class AniTween : public Component {
 public:
  static Vec3 ValueTo(Node& obj, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> update,
                      std::function<void()> finish);
  static Vec3 QuadOut(Vec3 start, Vec3 end, float duration, float elapsedTime) {
    return curl::QuadOut(start, end, duration, elapsedTime);
  }

  Vec3 from, to;
  float duration = 0, elapsedtime = 0;
  std::function<void(Vec3)> update;
  std::function<void()> finish;
  bool working = false;

 protected:
  void OnUpdate() override;
};

// Makes `panel` a book of pages `page` in size: its first sheet from the page templates, where the left and the right
// page lie, and the clipping plane of a turn. The sheets after the first come from the templates as a page count asks.
BookPro& BuildTemplateBook(Builder panel, Vec2 page);

}  // namespace tumbo
