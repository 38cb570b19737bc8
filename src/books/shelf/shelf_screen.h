// The book shelf: the books of one edition and publication year on boards of five, two boards a page. The child
// picks the edition and year in a dropdown, turns pages with the arrows or a swipe, taps a book to have it downloaded
// and opened, and leaves with the close button.
#pragma once

#include "books/shelf/book_dex.h"
#include "books/shelf/book_files.h"
#include "books/shelf/dropdown_ex.h"
#include "books/shelf/shelf_rules.h"
#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace tumbo {

class NewBookShelfManager : public SingletonBaseUI<NewBookShelfManager> {
 public:
  static void Build(Node& root);

  void NextPage();
  void PreviousPage();
  // The books of the chosen entry stand on their boards.
  bool isBuilt() const { return boardRows && !loading->active(); }
  // An entry of the dropdown was picked.
  void Listener(int value);

  int curr_page = 1;
  // For each book of Main::testDetails, its place in the list as the server sent it.
  std::vector<int> booksIndex;
  bool raycastStatus = false;

  Handle<Button> close, pre, next, PeripheryShop, copyRight, bookDex;
  Handle<BookDexPanel> bookDexPanel;
  // The copyright notice of the book list, shown over the shelf.
  Handle<Node> copyRightPanel;
  Handle<Text> copyRightText;
  Handle<Toggle> Periphery;
  Handle<DropdownEx> versionSelect;
  // The boards of the current build move within the content as pages turn.
  Handle<Node> shelfContent, boardRows, loading, raycast;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 private:
  void APPEnterBookShelf();
  void OnPeripheryChanged(bool isOn);
  void AdaptUI();
  void PlacePeriphery();
  void UpdateSelect();
  // Shows entry `entry` as the child would choose it.
  void SelectEntry(int entry);
  Routine GetTexture();
  Routine Request();
  Routine GetGameCover();
  // Fetches the dex's pictures and sounds before the books are built.
  Routine GetDexList();
  Routine WaitDexDone();
  Routine PlaceButtons();
  Routine CreatBooks();
  void Turn(int pages);
  void TurnToPage();
  void UpdateBtnStatus();
  Routine LimitTime();
  void ErrorQuit(const std::string& error);

  std::vector<books::Entry> annuals;
  std::map<int, std::vector<std::string>> challengeYears;
  std::vector<std::string> tempMonthAgeYear;
  std::vector<books::Cover> covers;
  bool coversIsDone = true;
  // The first prefetch of the dex has ended.
  bool dexDone = false;
  std::string versionNo;
  // Which shelf is shown: the ordinary one of the dropdown's entry, or a special one of edition "7".
  books::Shelf kind = books::Shelf::Ordinary;
  books::Entry shown;
  int curr_MaxMonth = 0, page = 1;
  // Where the dex button, the periphery toggle and the shop button line up, from the right.
  float peripheryRectX = 0;
  size_t boardCount = 0;
  float surplusY = 0;
};

// How the two shelves' book items differ.
struct BookItemRow {
  // The hand on the first book, and the event that closes it.
  bool guide;
  // Blanks and grey covers of months to come.
  bool placeholders;
  // The lock picture goes on every cover before it loads, not only on one that has none.
  bool lockFirst;
  // The read badge, the classified shelf's star and the special shelves' read keys.
  bool marks;
  // A tap also tells the readers the book's titles, its month and where on the shelf the child was.
  bool tellsReaders;
};
inline constexpr BookItemRow kNewShelfItem{true, true, false, true, true};
inline constexpr BookItemRow kOlderShelfItem{false, false, true, false, false};

// One book on a board, or a place that is not open yet.
class NewBookItem : public SingletonBaseUI<NewBookItem> {
 public:
  explicit NewBookItem(const BookItemRow& row = kNewShelfItem) : row(row) {}

  // `url` is the picture of a month to come, shown grey.
  void Init(int index, Handle<NewBookShelfManager> shelfManager, const std::string& url, bool isPeriphery,
            bool isClassify);

  int index = -1, bookId = 0;
  Handle<Image> img, newImg, read, block, finger;

 protected:
  void OnCreate() override;
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 private:
  Routine WaitLoad();
  void ShowMarks();
  void OnTap();
  void HandTwinkle();

  const BookItemRow& row;
  Handle<NewBookShelfManager> shelfManager;
  bool isPeriphery = false, isClassify = false, locked = false;
  Tween twinkle;
};

// A book of the older shelf, which knows only the ordinary shelf.
class BooksItem : public NewBookItem {
 public:
  BooksItem() : NewBookItem(kOlderShelfItem) {}
  void Init(int position, const TestDetails&) { NewBookItem::Init(position, {}, "", false, false); }
};

// A book item with its cover, badges and download bar; the older shelf's twin, or the newer shelf's.
NewBookItem& BuildBookItem(Builder group, std::string name, Vec2 size, bool older);

}  // namespace tumbo
