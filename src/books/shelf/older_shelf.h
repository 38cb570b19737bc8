// The older book shelf, which a course lesson of picture books opens: one row of covers, three to a page, turned
// by the arrows or a sideways swipe, with the child's name, the dex and a close button.
#pragma once

#include "books/shelf/book_dex.h"
#include "core/screen.h"
#include "engine/graphics/text.h"
#include "engine/ui/button.h"

namespace tumbo {

class BookShelfPanel : public SingletonBaseUI<BookShelfPanel> {
 public:
  static void Build(Node& root);

  void NextPage();
  void PreviousPage();
  // The covers are fetched and the row stands.
  bool isBuilt() const { return built; }
  int pages() const { return page; }

  Handle<Button> close, bookDex, pre, next;
  Handle<Node> scrollRect, content, raycast, bands;
  Handle<Text> nameText;
  Handle<BookDexPanel> bookDexPanel;
  // The item of each book, in the order of the row.
  std::vector<Handle<Button>> itemButtons;
  bool raycastStatus = false;
  int curr_page = 1;

 protected:
  void OnCreate() override;

 private:
  Routine Start();
  void CreateItems();
  Routine GetDexCount();
  void UpdateBtnStatus();
  void Slide(int pages);
  static void SetUsable(Button& arrow, bool usable);

  int page = 2;
  float surplusX = 0, spacing = 0;
  bool built = false;
};

// Puts the preloaded pictures on the older shelf, and shows a running figure until its background is there.
class ShelfLoadSprite : public SingletonBaseUI<ShelfLoadSprite> {
 public:
  Handle<Image> shelfBG, shelf_BookDex, shelf_ReturnBtn;
  Handle<Node> loading;

 protected:
  void OnCreate() override;

 private:
  Routine LoadSource();
  Routine CreatSpine();
};

}  // namespace tumbo
