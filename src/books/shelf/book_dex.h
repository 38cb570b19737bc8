// The dex: a card for each picture book of the shelf's edition and year, which shows its picture once the child has
// read the book. The grid shows six cards a page; a tapped card opens in the viewer, which plays its sound and steps
// through the openable cards of the page.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/theme_records.h"
#include "core/screen.h"
#include "download/manifest.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/ui/button.h"

namespace tumbo {

namespace books {

inline constexpr int kCardsPerPage = 6;

// The cards as the shelf fetches them and the panel shows them, both numbered alike.
struct DexList {
  std::vector<model::GuideAndSkin> entries;
  // Cards with a picture whose book the child has read.
  int owned = 0;
  // Each card's sound, where it has one.
  std::map<int, std::string> audioPaths;
  // The pictures and sounds, in the download folder.
  download::Manifest files;
};
// Entries up to `monthMax` (when it is a number) and of the shown year, newest month first and earlier week first,
// equal ones in the server's order. A card's files lie under keys that begin with its number; one whose key would
// lead out of the folder is left out.
DexList CollectionList(std::vector<model::GuideAndSkin> listed, std::string_view monthMax,
                       const std::vector<int>& years, const std::string& folder);
int DexPages(int cards);
// The read mark of a card, which holds the shelf's latest month.
std::string DexReadKey(const Main& main, int maxMonth, int card);

}  // namespace books

class BookDexShowPanel;
class Builder;
struct Place;

// The grid of the dex, hidden in the shelf's scene until a shelf shows it.
class BookDexPanel : public SingletonBaseUI<BookDexPanel> {
 public:
  // With `home`, the place of the shelf's own home button on the screen, the dex's home button stands there over it,
  // so that the open dex shows one home button and not a second one beside the shelf's.
  static Handle<BookDexPanel> Build(Builder parent, const Place* home = nullptr);

  // Opens on the first page, with the list fetched anew.
  void Show();
  void Hide();
  // Tells the shelf to stop turning its pages while the dex is up, and to go on when it is down.
  Signal<bool> onShown;
  int pages() const { return page; }
  int currentPage() const { return curr_page; }
  // The list of this showing has been read and its sounds loaded, whether or not it holds any card.
  bool isListed() const { return listed; }
  // The cards of the page that open, in page order.
  const std::vector<int>& openCards() const { return indexList; }

  Handle<Button> close, pre, next;
  Handle<Image> dexBG, dexImage, logo, pageFrame;
  Handle<Text> nameText, pageText;
  Handle<Node> grid, area, stage;
  Handle<BookDexShowPanel> showPanel;

 protected:
  void OnCreate() override;

 private:
  Routine LoadSource();
  Routine GetDexList();
  void CreatItem();
  Routine WaitLogo(int which);
  void Turn(int pages);
  void OpenCard(int card);
  Routine LimitBtnDoubleClick(Handle<Image> cardImage);
  void SetPageText(int owned, int cards);

  std::vector<model::GuideAndSkin> guideAndSkins;
  int cardCount = 0, page = 2, curr_page = 1, opening = 0;
  bool listed = false;
  // The cards' pictures as they load, which the viewer reads as it shows each card.
  std::shared_ptr<std::vector<Sprite>> sprites = std::make_shared<std::vector<Sprite>>();
  std::map<int, std::string> audioPaths;
  std::map<std::string, ClipRef> atlasAudios;
  std::vector<Sprite> logos{2};
  std::vector<int> indexList;
};

// One card of the grid.
class DexItem : public SingletonBaseUI<DexItem> {
 public:
  // `cached` is the picture loaded before, if any; `loaded` keeps a new one.
  void Init(int card, const model::ImageFile& picture, std::function<void(const Sprite&)> loaded, Sprite cached);
  void CheckPlayerPrefs();

  int index = -1;
  Handle<Image> dexImg, frame, newImg;

 protected:
  void OnCreate() override;
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 private:
  Routine LoadSource();
  Routine WaitLoad(model::ImageFile picture, std::function<void(const Sprite&)> loaded, Sprite cached);
  void ShowPicture(const Sprite& sprite);

  Sprite defaultBG, frameBG;
};

// The viewer: one card large, with its sound, and arrows to the page's other openable cards.
class BookDexShowPanel : public SingletonBaseUI<BookDexShowPanel> {
 public:
  void Init(std::shared_ptr<const std::vector<Sprite>> cardSprites, int card, const std::map<int, std::string>& paths,
            const std::map<std::string, ClipRef>& clips, const std::vector<int>& cards);
  int shownCard() const { return indexList.empty() ? -1 : indexList[indexInList]; }

  Handle<Image> showImg;
  Handle<Button> left, right, close;
  Handle<Node> panel;

 protected:
  void OnCreate() override;

 private:
  Routine LoadSource();
  void UIUpdate();
  void Step(int by);
  Sprite PictureOf(int card) const;

  std::shared_ptr<const std::vector<Sprite>> sprites;
  std::map<int, std::string> audioPaths;
  std::map<std::string, ClipRef> atlasAudios;
  std::vector<int> indexList;
  int indexInList = 0;
};

// Marks a card read in the store, for the card's badge and the shelf.
void MarkDexCardRead(int card);

}  // namespace tumbo
