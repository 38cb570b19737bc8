/*
 * Builds the bookshelf screen and runs it, from choosing an edition's year to tapping a book that
 * starts a download. Build lays out the nodes, and OnStart then takes one of three ways, by
 * `kind`: ordinary, periphery or classified. Listener writes the chosen entry into `main`, and
 * Request reads it back to fetch the list and its covers, then hands over to PlaceButtons and
 * CreatBooks. Because the entry, the covers and the boards live in shared fields, a new choice
 * stops the running routines before it starts others. The BookDownLoading event ties shelf and
 * items together, locking both while a list or a book is on its way.
 */
#include "books/shelf/shelf_screen.h"

#include "assets/load_resources.h"
#include "books/shelf/book_download.h"
#include "books/shelf/book_files.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/job.h"
#include "download/loader.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/input/pointable.h"
#include "engine/io/store.h"
#include "engine/io/worker.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "engine/ui/slider.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/exit_panel.h"
#include "ui/finger_drag.h"
#include "ui/hand_back.h"
#include "ui/palette.h"

namespace tumbo {

using namespace books;

namespace {

// The shelf is laid out at this size and scaled to the screen.
constexpr Vec2 kAreaSize{1700, 760};
constexpr Vec2 kBookSize{220, 293};
// Five books to a board measure 5 * 220 + 4 * 85 = 1440, which fits the area's width of 1700. Two
// boards with their gap measure 2 * 360 + 40 = 760, exactly the area's height, so a change here
// needs the area's size changed with it.
constexpr float kBookSpacing = 85, kBoardHeight = 360, kBoardSpacing = 40, kPlankHeight = 60;
// Books stand on the front of the board.
constexpr float kBookFoot = 10;
constexpr float kListHeight = 812;
// The round picture is sliced through its middle, so that the list's sides run straight between round corners.
constexpr float kListRound = 128;
// Drawn at the size of the phone of reference, and scaled to the screen's width.
constexpr Vec2 kDexButton{190, 190}, kToggle{240, 200}, kShopButton{180, 180}, kCopyRightButton{256, 102};
constexpr float kDexButtonDelay = 0.1f;
// The buttons in the corners are placed by their middles, and by their top or bottom edges.
constexpr Vec2 kMiddle{0.5f, 0.5f}, kTopMiddle{0.5f, 1};
// The arrows rest for as long as the slide lasts, so that a second turn cannot start from the
// middle of the first. Change the two together.
constexpr float kTurnSeconds = 0.5f, kArrowRest = 0.5f;
constexpr char kNotOpen[] = "暂未开放";
constexpr Color kLockedCover = Color::Hex(0xB2B2B2);
// The older shelf's item is clear while its cover loads.
constexpr Color kClearWhite{1, 1, 1, 0};
constexpr Vec2 kStarAt{-99, -46};
constexpr float kStarMargin = 12;
constexpr float kPadNoticeScale = 0.826f;
// Only the presence of this key counts; HandTwinkle never reads its value.
constexpr char kGuideKey[] = "Bookshelf_Novice_Guidance";
constexpr float kGuideDelay = 1, kGuideBlink = 0.5f;

// A caption longer than four characters loses its first, the dot before the edition's name.
size_t LetterLength(char lead) {
  // Tells the byte length of a UTF-8 character from its first byte. The caller must stand on the
  // start of a character, since a continuation byte would be counted as a lead of two.
  const auto byte = static_cast<unsigned char>(lead);
  return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Counts characters, not bytes. Four characters of three bytes each, 12 bytes, come back whole;
// five of them, 15 bytes, lose the first three. An empty label has no letters and returns before
// its first character is looked at.
std::string Caption(const std::string& label) {
  size_t letters = 0;
  for (size_t at = 0; at < label.size(); at += LetterLength(label[at])) ++letters;
  return letters <= 4 ? label : label.substr(LetterLength(label[0]));
}

// Reads a preference that holds a JSON array of texts. A value that does not parse gives an empty
// list, so callers see "nothing read yet" rather than an error.
std::vector<std::string> StoredList(std::string_view key) {
  const auto list = Json::Parse(Prefs().GetString(key));
  std::vector<std::string> items;
  if (!list) return items;
  for (const Json& item : list->items()) items.push_back(item.text());
  return items;
}

bool Lists(const std::vector<std::string>& list, const std::string& item) {
  return std::ranges::find(list, item) != list.end();
}

}  // namespace

// The caller gets an item whose badges, hand and progress bar are all hidden. Init and ShowMarks
// switch on the ones that apply once the item knows its book. The button's own image carries the
// cover and starts clear, so nothing shows before a picture is set.
NewBookItem& BuildBookItem(Builder group, std::string name, Vec2 size, bool older) {
  const auto item = group.Button(std::move(name), {.size = size}, {.color = kClear});
  NewBookItem& book = older ? item.Add<BooksItem>() : item.Add<NewBookItem>();
  book.img = item.node().Get<Image>();
  book.block = item.Image("Block", {.size = {120, 120}, .hidden = true});
  book.newImg = item.Image("New", {.anchor = Anchor::TopRight, .at = {26, 22}, .size = {64, 64}, .hidden = true});
  // The read badge stands on the cover's top edge, flush with its right side, where a finished book has no new badge.
  book.read = item.Image(
      "Read",
      {.anchor = Anchor::TopRight, .at = {-65, 26}, .size = {130, 52}, .pivot = Vec2{0.5f, 0.5f}, .hidden = true});
  const LoadResources& art = LoadResources::ins();
  book.finger =
      item.Image("Finger", {.anchor = Anchor::BottomRight, .at = {40, -40}, .size = {150, 150}, .hidden = true},
                 {.art = "books/finger"});
  ShowWhenLoaded(book.block, art.Lock);
  ShowWhenLoaded(book.newImg, older ? art.newSp : art.newSp_new);
  ShowWhenLoaded(book.read, art.ReadBadge);

  // The download shows its progress here.
  auto bar = item.With<Slider>("Slider", {.anchor = Anchor::Bottom, .at = {0, -40}, .size = {200, 36}, .hidden = true});
  auto track = bar.Image("Background", kFill, {.mode = ImageMode::Sliced});
  auto fill = bar.Child("Fill Area", {.anchor = Anchor::Fill, .size = {-8, -8}})
                  .Image("Fill", kFill, {.mode = ImageMode::Sliced});
  // The slider only displays the download, so it takes no input, and its fill must be set before
  // its value.
  bar->fill = fill;
  bar->interactable = false;
  bar->SetValueSilently(0);
  ShowWhenLoaded(track, art.Slider_BG_line);
  ShowWhenLoaded(fill, art.Slider_Fill_line);
  bar.Text("Text", {.at = {0, -44}, .size = {220, 56}}, {.size = 40, .color = palette::kInk, .outline = 4});
  return book;
}

// Creates the manager first and then fills its handles one by one. OnCreate and the methods after
// it use these handles without checking them, so a control that is dropped here must be dropped
// there too.
void NewBookShelfManager::Build(Node& root) {
  Builder scene(root);
  auto canvas = scene.Canvas("ShelfCanvas");
  auto& shelf = canvas.Child("BookShelf", kFill).Add<NewBookShelfManager>();
  Builder screen(shelf.node());
  const LoadResources& art = LoadResources::ins();
  // A pad shows the room at 16:9, with the wall above it and the floor below it.
  auto bands = screen.Child("BG", kFill);
  bands.Image("Wall", {.anchor = Anchor::Top, .pivot = kMiddle, .hidden = true}, {.art = "books/shelf_wall"});
  bands.Image("Floor", {.anchor = Anchor::Bottom, .pivot = kMiddle, .hidden = true}, {.art = "books/shelf_floor"});
  screen.Image("ColorBG", {}, {.art = "books/shelf_room"})
      .Image("Sunflower", {.anchor = Anchor::BottomLeft, .pivot = kMiddle}, {.art = "books/sunflower"});

  auto area = screen.Child("ShelfArea", {.at = {0, -60}, .size = kAreaSize});
  auto window = area.Child("Window", kFill);
  // The boards hang below one another in a single column, and the mask cuts off those outside the
  // two that fit the window.
  window.Add<Mask>();
  window.Image("Touch", kFill, {.color = kClear, .hitTarget = true});
  auto& swipe = window.Add<FingerDrag>();
  // The swipe reads the pointer under the copyright notice too, which would turn the page behind it.
  swipe.busy = [&shelf] { return shelf.raycastStatus || (shelf.copyRightPanel && shelf.copyRightPanel->active()); };
  // Swipes and arrow buttons go through the same two methods, so the page limits are kept in one
  // place.
  swipe.NextPage = [&shelf] { shelf.NextPage(); };
  swipe.PreviousPage = [&shelf] { shelf.PreviousPage(); };
  // Has no height of its own: CreatBooks hangs a new column of boards from its top edge for every
  // list.
  shelf.shelfContent = window.Child("Content", {.anchor = Anchor::Top, .size = {kAreaSize.x, 0}});

  // Placed in its corner once its picture is in.
  shelf.close = screen.Button("Close", {.anchor = Anchor::TopLeft, .pivot = kMiddle}, {.color = kClear});
  auto select = screen.With<DropdownEx>("VersionSelect", {.anchor = Anchor::Top, .at = {0, -90}, .size = {420, 120}});
  select.Image("Frame", kFill, {.mode = ImageMode::Sliced, .hitTarget = true});
  ShowWhenLoaded(select.node().Find("Frame")->Get<Image>(), art.dropdown_frame);
  select->caption = select.Text("Label", {.anchor = Anchor::Fill, .at = {-30, 0}, .size = {-90, 0}},
                                {.size = 52, .color = palette::kInk});
  ShowWhenLoaded(select.Image("Arrow", {.anchor = Anchor::Right, .at = {-30, 0}, .size = {60, 60}}), art.dropdown);
  select->bookShelfManager = shelf;
  // The open list takes at most a fixed height, and scrolls, on a round white card.
  select->listTemplate = select.Image(
      "Template", {.anchor = Anchor::BottomEdge, .size = {0, kListHeight}, .pivot = Vec2{0.5f, 1}, .hidden = true},
      {.art = "Common/Images/round_white", .border = kListRound, .pixelScale = 0.5f, .mode = ImageMode::Sliced});
  // The entries scroll inside the card's rounded shape.
  select->dressList = [](Builder open) {
    Node& viewport = *open.node().Find("Viewport");
    auto& shape = viewport.Add<Image>();
    shape.SetSprite(Art("Common/Images/round_white", Insets::All(kListRound)));
    shape.mode = ImageMode::Sliced;
    shape.pixelScale = 0.5f;
    viewport.Get<Mask>()->cornerRadius = kListRound * shape.pixelScale;
  };
  shelf.versionSelect = select;

  shelf.pre = screen.Button("Pre", {.anchor = Anchor::Right, .at = {-130, 110}, .size = {150, 150}, .angle = 90});
  shelf.next = screen.Button("Next", {.anchor = Anchor::Right, .at = {-130, -250}, .size = {150, 150}, .angle = -90});
  for (const Handle<Button>& arrow : {shelf.pre, shelf.next})
    ShowWhenLoaded(arrow->node().Get<Image>(), art.shelf_next);
  // The periphery shelf is a toggle away, and leads to the shop.
  auto periphery =
      screen.Toggle("Periphery", {.anchor = Anchor::TopRight, .size = kToggle, .pivot = kTopMiddle}, {.color = kClear});
  ShowWhenLoaded(periphery.Image("Background", kFill), art.periphery);
  periphery->mark = periphery.node().Find("Background")->AddChild("Checkmark");
  periphery->mark->Add<Image>();
  Builder(*periphery->mark).Put(kFill);
  ShowWhenLoaded(periphery->mark->Get<Image>(), art.mainBook);
  shelf.Periphery = periphery;
  shelf.PeripheryShop =
      screen.Button("PeripheryShop", {.anchor = Anchor::TopRight, .size = kShopButton, .pivot = kTopMiddle});
  ShowWhenLoaded(shelf.PeripheryShop->node().Get<Image>(), art.PeripheryShop);
  shelf.bookDex = screen.Button("BookDex", {.anchor = Anchor::TopRight, .size = kDexButton, .pivot = kTopMiddle});
  ShowWhenLoaded(shelf.bookDex->node().Get<Image>(), art.collectbook);
  shelf.copyRight =
      screen.Button("CopyRight", {.anchor = Anchor::BottomLeft, .size = kCopyRightButton, .pivot = Vec2{0.5f, 0}});
  ShowWhenLoaded(shelf.copyRight->node().Get<Image>(), art.copyright_new);
  auto notice = screen.Blocker("CopyRightPanel", kFillHidden, Color::Bytes(0, 0, 0, 128));
  auto board = notice.Image("BG", {.size = {1200, 700}}, {.mode = ImageMode::Sliced});
  ShowWhenLoaded(board, art.ExitPanel);
  shelf.copyRightText =
      board.Text("Text", {.anchor = Anchor::Fill, .size = {-160, -160}}, {.size = 52, .color = palette::kInk});
  auto shut = board.Button("Close", {.anchor = Anchor::TopRight, .at = {30, 30}, .size = {120, 120}});
  ShowWhenLoaded(shut->node().Get<Image>(), art.Close);
  shut->onClick.Connect(shelf, [&shelf] {
    shelf.copyRightPanel->SetActive(false);
    shelf.copyRightText->text.clear();
    AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  });
  shelf.copyRightPanel = notice;
  shelf.loading = screen.Image("Loading", {.size = {160, 160}, .hidden = true});
  ShowWhenLoaded(shelf.loading->Get<Image>(), art.loading);
  // Lies over the screen while the boards slide, and takes the taps meant for what is below.
  shelf.raycast = screen.Blocker("Raycast", kFillHidden);
  shelf.bookDexPanel = BookDexPanel::Build(canvas);
  // The dialogs outlive the shelf's canvas, which the close button takes down before the hand-back.
  const auto dialogs = scene.Canvas("Dialogs", overlay::kDialog);
  Instantiate("ExitPanel", dialogs);
  Instantiate("DownPanel", dialogs);
}

// Connects the controls and decides which shelf this is, but asks the server for no books; that is
// left to OnStart. The event is bound first, since the lock sent at the end is meant for this
// shelf too.
void NewBookShelfManager::OnCreate() {
  BindUIEvent({UIEventCode::BookDownLoading});
  GetMainInfo();
  SetTimeScale(1);
  main.currentScene = SceneIndex::BookShelf;
  AdaptUI();
  close->onClick.Connect(*this, [this] {
    node().parent()->Destroy();
    DispatchUIEvent(UIEventCode::DirectReturn);
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  });
  PeripheryShop->onClick.Connect(*this, [] { host::OpenUrl(host::settings().shopUrl); });
  bookDex->node().SetActive(false);
  bookDex->onClick.Connect(*this, [this] { RestartRoutine(WaitDexDone(), "WaitDexDone"); });
  // No page turns under the dex.
  bookDexPanel->onShown.Connect(
      *this, [this](bool shown) { node().Find("ShelfArea/Window")->Get<FingerDrag>()->SetEnabled(!shown); });
  PeripheryShop->node().SetActive(false);
  Periphery->node().SetActive(false);
  // The classified shelf has neither editions to choose nor a periphery shelf beside it, so its
  // dropdown is hidden and the toggle stays unconnected.
  kind = ShelfOf(main.versionName, main.themeId);
  if (kind == Shelf::Classified) {
    versionSelect->node().SetActive(false);
  } else {
    Periphery->onChange.Connect(*this, [this](bool isOn) { OnPeripheryChanged(isOn); });
  }
  copyRightPanel->Find("BG")->scale = Vec2(Tools::IsPhone() ? Tools::ScaleRatioWidthH() : kPadNoticeScale);
  copyRight->onClick.Connect(*this, [this] {
    copyRightPanel->SetActive(true);
    copyRightText->text = versionNo;
    DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  });
  pre->onClick.Connect(*this, [this] { PreviousPage(); });
  next->onClick.Connect(*this, [this] { NextPage(); });
  pre->node().SetActive(false);
  next->node().SetActive(false);
  // Starts the screen locked. ExecuteUIEvent disables the dropdown and the toggle; PlaceButtons
  // frees the toggle and CreatBooks the dropdown, once there is something to show.
  DispatchUIEvent(UIEventCode::BookDownLoading, true);
  // On the button itself, since every new choice of books stops the shelf's own routines.
  close->StartRoutine(GetTexture());
}

// The pictures that the shelf's own buttons wait for: each drawn sharp, the close button flush in its corner.
Routine NewBookShelfManager::GetTexture() {
  const LoadResources& art = LoadResources::ins();
  // The native size below comes from the picture, so the button cannot be sized or placed before
  // it is loaded.
  co_await Loaded(art.shelfReturn);
  Image& shut = *close->node().Get<Image>();
  shut.SetSprite(art.shelfReturn);
  shut.color = kWhite;
  shut.SetNativeSize();
  Node& corner = close->node();
  Tools::RectAdapt(corner);
  // The button hangs from the top left corner by its middle, so half its scaled size brings its
  // edges flush. A picture of 200 by 200 at scale 0.8 goes to (80, -80).
  corner.position = {0.5f * corner.size.x * corner.scale.x, -0.5f * corner.size.y * corner.scale.y};
  for (const Sprite* sharp :
       {&art.shelfReturn, &art.collectbook, &art.copyright_new, &art.dropdown, &art.PeripheryShop}) {
    // The pictures are awaited in turn, so a late one holds back the sharpening of those after it,
    // but not their display.
    co_await Until([sharp] { return static_cast<bool>(*sharp); });
    sharp->texture->pointFilter = true;
  }
}

// Sizes everything from the screen, with one set of proportions for phones and one for pads.
// PlacePeriphery later overrides the places given here to the toggle and the shop.
void NewBookShelfManager::AdaptUI() {
  const float width = Tools::ScreenWidth(), height = Tools::ScreenHeight();
  const bool phone = Tools::IsPhone();
  // The area ends up at 80% of a phone's width or 90% of a pad's. On a phone 2400 wide the scale
  // is 2400 / 1700 * 0.8, about 1.13, which makes the 1700 units 1920 wide.
  node().Find("ShelfArea")->scale = Vec2(width / kAreaSize.x * (phone ? 0.8f : 0.9f));
  versionSelect->node().scale = Vec2(phone ? height / 1284 : width / 2048 * 0.9f);
  Node& room = *node().Find("ColorBG");
  room.size = {width, phone ? height : width * 900 / 1600};
  Node& sunflower = *room.Find("Sunflower");
  sunflower.size = Vec2(room.size.y * 0.24f);
  // Wholly on the screen, in the corner the boards leave free.
  sunflower.position = {room.size.x * 0.065f, room.size.y * 0.3f};
  // What a pad has left above and below the 16:9 room, halved. At 2048 by 1536 the room is 1152
  // high and each band 192. A phone's room fills the height, so its bands are hidden whatever this
  // gives.
  const float band = (height - width * 900 / 1600) * 0.5f;
  for (const auto& child : node().Find("BG")->children()) {
    // The wall is told from the floor by its order in Build, where it is added first. Each is
    // placed by its middle, half a band inward from its own edge: -96 and 96 in the example above.
    const bool first = child.get() == &node().Find("BG")->child(0);
    child->size = {width, band};
    child->position.y = first ? -0.5f * band : 0.5f * band;
    child->SetActive(!phone);
  }
  // Measured from the right edge, about 8% of the width inward. It is kept in a field because
  // PlacePeriphery places the toggle from it again for each list.
  const float x0 = -0.08099997f * width;
  peripheryRectX = x0;
  // The buttons are adapted before they are placed, since the lines below read their sizes.
  for (Node* button : {&bookDex->node(), &Periphery->node(), &PeripheryShop->node(), &copyRight->node()}) {
    Tools::RectAdapt(*button);
  }
  bookDex->node().position = {x0, -0.5f * bookDex->node().size.y};
  Periphery->node().position = {x0, -Periphery->node().size.y};
  PeripheryShop->node().position = {x0, Periphery->node().position.y - Tools::valueAdapt(200)};
  copyRight->node().position = {0.07166623f * width, 0.5f * copyRight->node().size.y};
}

// Below the dex button where the edition has one, else near the top; a pad's margin is wider.
void NewBookShelfManager::PlacePeriphery() {
  // Depends on `main.versionName`, so it has to run after the entry is applied. PlaceButtons calls
  // it for every list.
  const bool phone = Tools::IsPhone();
  const float dex = bookDex->node().size.y;
  Node& toggle = Periphery->node();
  toggle.position.x = phone ? peripheryRectX : peripheryRectX + 70;
  // With a dex button 190 high, edition "4" puts the toggle's top at 190 + 144 = 334 on a phone
  // and 190 + 110 = 300 on a pad; other editions use 144. These are values before valueAdapt.
  toggle.position.y = -Tools::valueAdapt(main.versionName == "4" ? dex + (phone ? 144 : 110) : 144);
  // The toggle hangs by its top edge, so half its height is added to reach its middle before the
  // gap is counted.
  PeripheryShop->node().position = {toggle.position.x,
                                    toggle.position.y - 0.5f * toggle.size.y - Tools::valueAdapt(130)};
}

// Begins loading. The classified shelf requests its list at once, having no entry to choose, while
// the ordinary one reaches Request through the dropdown and Listener.
void NewBookShelfManager::OnStart() {
  if (kind == Shelf::Classified) {
    APPEnterBookShelf();
    StartRoutine(Request());
  } else if (kind == Shelf::Periphery || std::exchange(levelProgress.fromPeripheryShelf, false)) {
    // Setting the toggle runs OnPeripheryChanged, which reports the visit and starts the request,
    // so neither is done here. The exchange above clears the flag as it reads it, so that one
    // return from the periphery shelf counts once.
    Periphery->SetOn(true);
  } else {
    APPEnterBookShelf();
    UpdateSelect();
  }
}

// Swaps the shelf under the same screen. Turning the toggle off goes back through UpdateSelect, so
// that the ordinary shelf's edition, theme and months are applied again before its list is
// requested.
void NewBookShelfManager::OnPeripheryChanged(bool isOn) {
  // Blocks a second switch while the first is loading; PlaceButtons releases it.
  Periphery->interactable = false;
  // The switch shows nothing until the other shelf stands.
  Periphery->node().Find("Background")->Get<Image>()->SetEnabled(false);
  versionSelect->node().SetActive(!isOn);
  // The record names a page of the shelf that is being left, and must not turn the pages of the
  // other one.
  levelProgress.enterBookPage.clear();
  main.isPeripheryBook = isOn;
  // A request still under way for the other shelf would otherwise finish later and put its books
  // on these boards.
  StopAllRoutines();
  covers.clear();
  // The routine that fetches covers may just have been stopped and would then never report its
  // end. CreatBooks waits for this flag, so it is set by hand.
  coversIsDone = true;
  if (isOn) {
    // Set before Request starts, which chooses its query, its theme and its filter by `kind`.
    kind = Shelf::Periphery;
    loading->SetActive(true);
    Periphery->node().SetActive(false);
    PeripheryShop->node().SetActive(false);
    StartRoutine(Request());
  } else {
    kind = Shelf::Ordinary;
    UpdateSelect();
  }
  APPEnterBookShelf();
}

// An event that carries no value counts as unlocked.
void NewBookShelfManager::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode != UIEventCode::BookDownLoading) return;
  // Neither another entry nor the other shelf may take the boards from under a book that downloads.
  const bool locked = data.Or(false);
  versionSelect->interactable = !locked;
  Periphery->SetEnabled(!locked);
}

// Reports a visit to the shelf, except on coming back from a book. That flag is cleared in the
// same step, so the next visit is reported again.
void NewBookShelfManager::APPEnterBookShelf() {
  if (std::exchange(levelProgress.fromBook, false)) return;
  UpLoadBILog::NewAPPEnterBookShelfMoudle(false);
  UpLoadCRM::CRMRequestNow({.CRMelement3 = main.upLoadCRM.week,
                            .CRMelement4 = "绘本首页",
                            .CRMoperaName = "36",
                            .CRMblockName = "电子绘本",
                            .CRMoperaElement = "绘本列表界面",
                            .CRMBehavior = "浏览电子绘本列表CRM统计"});
}

// Fills the dropdown with the entries on offer and opens the one that FirstEntry picks. Without
// any entry there is nothing to request, so the error dialog ends it here.
void NewBookShelfManager::UpdateSelect() {
  const Annuals found = VersionAnnuals({.versionMonths = main.version_month,
                                        .versionName = main.versionName,
                                        .challengeMode = main.isStartChallengBookMonth,
                                        .challengeMonths = main.challengeMonthlist});
  annuals = found.entries;
  challengeYears = found.challengeYears;
  if (annuals.empty()) return ErrorQuit("网络异常086");
  std::vector<std::string> labels;
  for (const Entry& entry : annuals) {
    const EditionRow* row = EditionOf(entry.version);
    // An unknown edition still adds an empty label, because the dropdown's value is used directly
    // as an index into `annuals` and the two lists must stay the same length.
    labels.emplace_back(row ? row->label : "");
  }
  versionSelect->SetOptions(labels);
  SelectEntry(static_cast<int>(FirstEntry(annuals, main.currVer, main.versionName, levelProgress.currMonth)));
}

// The number is a position in `annuals`, so the options must have been set from the same list
// before.
void NewBookShelfManager::SelectEntry(int entry) {
  // The first entry is applied anew even when it is shown already.
  if (entry == 0 && versionSelect->value() == 0) versionSelect->onChange.Emit(0);
  versionSelect->SetValue(entry);
  versionSelect->ShowController();
  versionSelect->StartSelect(entry);
}

// Applies one entry in three steps: it writes edition, theme, period and year into `main`, derives
// the latest month and the challenge entries from them, then restarts the loading. Request and
// GetGameCover read these fields as they run, so none may be set after they start.
void NewBookShelfManager::Listener(int value) {
  versionSelect->m_AlwaysCallback = false;
  DispatchUIEvent(UIEventCode::CloseErrorText);
  DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  // Locks the books still on the boards as well, so that one of the old entry cannot be opened
  // while the new list is on its way.
  DispatchUIEvent(UIEventCode::BookDownLoading, true);
  loading->SetActive(true);
  bookDex->node().SetActive(false);
  const Entry& entry = annuals.at(value);
  // The fallback for an edition that has no row; a known edition replaces it below.
  main.period = "2";
  const EditionRow* row = EditionOf(entry.version);
  main.versionName = row ? std::string(row->edition) : "";
  main.themeId = row ? std::string(main.isTestTheme_2309 ? row->testTheme : row->theme) : "";
  if (row) main.period = std::string(row->period);
  main.currVer = entry;
  // The record survives only when the child comes back to the same entry, which lets TurnToPage
  // restore the page. Any other entry starts on its first page.
  if (!KeepsPageRecord(levelProgress.enterBookPage, false, entry)) levelProgress.enterBookPage.clear();
  const std::vector<int> months =
      MonthList(entry, main.isStartChallengBookMonth, main.challengeMonthlist, main.version_month);
  // The list is sorted latest first, so its front is the limit for what may be shown. An entry
  // without months gets 0, which no real month falls under, so its month filter lets no book
  // through.
  curr_MaxMonth = levelProgress.curr_MaxMonth = months.empty() ? 0 : months.front();
  versionSelect->caption->text = Caption(versionSelect->caption->text);
  // Stops the loading of the entry before, whose late answer would replace this one's books.
  StopAllRoutines();
  covers.clear();
  const bool challengeMode = main.isStartChallengBookMonth;
  // The year is looked up by its first month, which is also the key in `challengeYears`. A year
  // without challenge entries gives an empty list, and HighestAge then has no value for the
  // filters that use it.
  tempMonthAgeYear = challengeMode && challengeYears.contains(entry.years.front())
                         ? challengeYears.at(entry.years.front())
                         : std::vector<std::string>();
  // Only edition "3" has unopened covers to wait for, and in challenge mode only when a challenge
  // month is set. For other entries the flag is already true, and CreatBooks goes straight on. It
  // must be settled before Request starts.
  coversIsDone = !(entry.version == "3" && (!challengeMode || !main.challengeMonth.empty()));
  if (!coversIsDone) StartRoutine(GetGameCover());
  StartRoutine(Request());
}

// Runs the whole loading in order: token, list, sorting, covers, buttons, boards. A failed list
// ends in ErrorQuit before `main.testDetails` is touched, so the books there stay as they were.
Routine NewBookShelfManager::Request() {
  co_await download::WaitForToken();
  const bool withDex = kind == Shelf::Ordinary && main.versionName == "4";
  // Runs beside the request for the list, and the two meet again below, before the buttons are
  // placed.
  if (withDex) RestartRoutine(GetDexList(), "GetDexList");
  // Remembers that the ordinary shelf was shown. PlaceButtons needs it to tell a periphery shelf
  // reached by the toggle from one that the host opened.
  if (kind == Shelf::Ordinary) levelProgress.fromMainShelf = true;
  // The special shelves ask for edition "7" alone, under their own theme; their covers still go to Main's folder.
  const std::string special = kind == Shelf::Periphery ? PeripheryTheme(main.serverType, main.isTestTheme_2309)
                                                       : ClassifiedTheme(main.serverType);
  const std::string query =
      kind == Shelf::Ordinary
          ? FormEncode({{"version", main.versionName}, {"themeId", main.themeId}, {"versionList", main.versionList}})
          : FormEncode({{"version", kSpecialEdition}, {"themeId", special}, {"versionList", kSpecialEdition}});
  const HttpReply answer =
      co_await HttpRequest::Get(Defines::BaseUrl() + Defines::GetPictureBooks + "?" + query, main.TestToken);
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    co_return ErrorQuit(fmt::format("网络异常({})", answer.status));
  }
  // A book is some 80 KB of records, so the list is read and sorted off the frame.
  struct Sorted {
    Result<GameJsonModel> reply;
    std::vector<TestDetails> books;
    std::vector<int> index;
  };
  // The worker gets its own copy of the text, because `answer.body` is still needed on this side
  // afterwards. It returns the sorted list whole and touches none of the shelf's fields.
  Sorted sorted = co_await OnWorker([body = answer.body] {
    Sorted made{.reply = download::ReadReply(body)};
    if (!made.reply) return made;
    made.books = std::move(made.reply->data.gameDetailsVOList);
    std::ranges::for_each(made.books, download::ReadContent);
    // Keeps the way back to the server's order. If the list held an October book and then a
    // November one, the sorted order is November, October and the index is {1, 0}.
    made.index = SortWithIndex(made.books);
    return made;
  });
  if (!sorted.reply) co_return ErrorQuit("网络数据异常(Title)");
  main.jsonText = answer.body;
  if (!sorted.reply->data.copyright.isNull()) versionNo = sorted.reply->data.copyright;
  std::vector<TestDetails> books = std::move(sorted.books);
  booksIndex = std::move(sorted.index);

  const std::string folder = CoverFolder(main.versionName, main.themeId);
  download::Manifest listed(folder), covers(folder);
  for (int position = 0; TestDetails & book : books) {
    model::ImageFile& cover = book.quesContents->bookCover;
    // A book that is not taken, or whose cover has no address, keeps this empty path and is not
    // fetched.
    cover.localPath = "";
    // The special shelves show their whole list. For the ordinary one this must agree with the
    // choice in CreatBooks, or a book would stand there without its cover having been fetched.
    const bool taken = kind != Shelf::Ordinary || OnShelf(book, main.versionName, main.currVer, curr_MaxMonth);
    if (taken && !cover.url.isNull()) {
      listed.Add(CoverKey(position, cover.name), cover);
    }
    // Counts every book, taken or not, so the cover's key is built from the book's position in the
    // full sorted list.
    ++position;
  }
  for (const download::File& file : listed.files()) covers.Add(file);
  // Replaces the shared list only now that it is complete. Items read their books from it by
  // position, which is why OnTap checks the position again.
  main.testDetails = std::move(books);
  download::Job job({.manifest = std::move(covers), .width = download::Width::AllAtOnce});
  co_await job.Fetch();
  // PlaceButtons shows the dex button, and the dex may open right after the boards, so both wait
  // for the cards.
  if (withDex) co_await Until([this] { return dexDone; });
  co_await PlaceButtons();
  co_await CreatBooks();
}

// The shelf's own buttons, before its boards: the periphery toggle, the shop, and the dex a moment later.
Routine NewBookShelfManager::PlaceButtons() {
  const std::string& edition = main.versionName;
  // Guests and the oldest editions have no periphery shelf, unless the host opened the periphery shelf itself.
  const bool offersPeriphery = kind != Shelf::Classified && main.isExp != "1" && !IsOneOf(edition, "8", "9");
  // The second condition keeps the toggle for a periphery shelf opened directly, even for guests.
  // Once the ordinary shelf has been shown, the general rule alone decides.
  Periphery->node().SetActive(offersPeriphery || (kind == Shelf::Periphery && !levelProgress.fromMainShelf));
  // Undoes the locks from ExecuteUIEvent and OnPeripheryChanged: the toggle itself, its picture
  // and its response to taps are switched off separately and must all come back.
  Periphery->SetEnabled(true);
  Periphery->node().Find("Background")->Get<Image>()->SetEnabled(true);
  Periphery->interactable = true;
  PeripheryShop->node().SetActive(offersPeriphery && kind == Shelf::Periphery);
  PlacePeriphery();
  // Edition "4" has its dex, with the toggle below its button.
  const bool withDex = offersPeriphery && kind == Shelf::Ordinary && edition == "4";
  // Hidden first in every case, so that a change from edition "4" to another leaves no dex button
  // behind.
  bookDex->node().SetActive(false);
  if (!withDex) co_return;
  co_await Seconds(kDexButtonDelay);
  bookDex->node().SetActive(true);
}

// Both shelves number the cards alike, and the dex reads only what is fetched here.
Routine NewBookShelfManager::GetDexList() {
  const std::string query = FormEncode({{"version", main.versionName}, {"themeId", main.themeId}, {"dataFlag", "3"}});
  const HttpReply answer =
      co_await HttpRequest::Get(Defines::BaseUrl() + Defines::GuideAndSkinV3 + "?" + query, main.TestToken);
  // A failed transfer and an unreadable answer are brought to the same form. Either one yields an
  // empty collection, and the routine goes on to its end.
  const auto reply = answer.ok() ? download::ReadReply(answer.body) : Result<GameJsonModel>(Failure{answer.error});
  if (!reply) LogError("服务端请求异常======================{}", answer.error);
  DexList list = CollectionList(
      reply ? std::vector<model::GuideAndSkin>(reply->data.guideSkinList) : std::vector<model::GuideAndSkin>(),
      main.monthMax, main.currVer.years, Tools::path(""));
  // The dex loads each picture against its size, and takes a wrong one for damage: a transfer cut short, whose part
  // stays under the card's name, is fetched again here rather than shown as damage on the next start.
  download::Job job(
      {.manifest = std::move(list.files), .width = download::Width::AllAtOnce, .policy = download::Policy::Checked});
  co_await job.Fetch();
  // Reached after a failure too. Request waits for this flag without a time limit, so a way out
  // that skipped it would leave the shelf loading.
  dexDone = true;
}

Routine NewBookShelfManager::WaitDexDone() {
  // Waits one frame, not for the cards: the button that starts this is shown only after Request
  // has seen `dexDone`.
  co_await NextFrame();
  bookDexPanel->Show();
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
}

// A failed request, or a year without challenge entries, leaves the boards without grey covers.
Routine NewBookShelfManager::GetGameCover() {
  const std::string query = FormEncode({{"version", main.versionName}, {"themeId", main.themeId}});
  const HttpReply answer =
      co_await HttpRequest::Get(Defines::BaseUrl() + Defines::GetGameCover + "?" + query, main.TestToken);
  if (!answer.ok()) LogError("服务端请求异常======================{}", answer.error);
  // A failed request is handed to the parser as an empty text, so one check below covers both a
  // failed transfer and a broken answer.
  const auto reply = Json::Parse(answer.ok() ? answer.body : "");
  std::vector<Cover> listed;
  if (reply) {
    for (const Json& each : (*reply)["data"].items()) {
      listed.push_back({each["gameMonth"].text(), static_cast<int>(each["weekId"].integer()), each["gameCover"].text(),
                        each["startMonth"].text()});
    }
  }
  const auto highest = HighestAge(tempMonthAgeYear);
  const auto editionMonths = main.version_month.find("3");
  // In challenge mode the covers are chosen by month age within the year shown, otherwise by the
  // latest month that is open. The second way needs months on record for edition "3"; without them
  // no cover is added.
  if (main.isStartChallengBookMonth) {
    covers = highest ? LaterChallengeCovers(std::move(listed), *highest, main.currVer.years) : std::vector<Cover>();
  } else if (editionMonths != main.version_month.end() && !editionMonths->second.empty()) {
    covers = LaterCovers(std::move(listed), curr_MaxMonth);
  }
  if (covers.empty()) Log("没有履历");
  // Comes last, when `covers` is final, because CreatBooks takes both their number and their
  // pictures from it.
  coversIsDone = true;
}

// Chooses the books for the entry, spreads them over boards and builds an item for each place. The
// chosen numbers are positions in the sorted `main.testDetails`, so walking it in order keeps the
// shelf's order.
Routine NewBookShelfManager::CreatBooks() {
  co_await Until([this] { return coversIsDone; });
  const std::string& edition = main.versionName;
  const auto highest = HighestAge(tempMonthAgeYear);
  const std::vector<int>& years = main.currVer.years;
  std::vector<int> chosen;
  for (int position = 0; const TestDetails& book : main.testDetails) {
    bool taken = false;
    if (kind != Shelf::Ordinary) {
      // The server's list for a special shelf is shown as it came, without a filter by month.
      taken = true;
    } else if (edition == "3" && main.isStartChallengBookMonth) {
      // A book must pass two tests: its age is not above the highest among the year's challenge
      // entries, and its start month lies within the year. Without challenge entries or months
      // nothing is taken.
      taken = highest && book.gameMonth <= *highest && !years.empty() && book.startMonth >= years.front() &&
              book.startMonth <= years.back();
    } else if (edition == "3") {
      // Edition "3" outside challenge mode has no limit to the past: books from before the chosen
      // year stand here as well.
      taken = book.gameMonth <= curr_MaxMonth;
    } else {
      // With a year from 202309 to 202408 and 202311 as the latest month, 202310 is taken, 202308
      // lies outside the year, and 202312 is not open yet.
      taken = std::ranges::find(years, book.gameMonth) != years.end() && book.gameMonth <= curr_MaxMonth;
    }
    if (taken) chosen.push_back(position);
    ++position;
  }
  if (edition == "4" && kind == Shelf::Ordinary) {
    // Emptied first, so that the dex holds the books of this entry and none of the one before.
    levelProgress.forBookDexDetails.clear();
    levelProgress.forBookDexDetails.reserve(chosen.size());
    // A book's content is some 80 KB, which the dex shares with the shelf's book rather than copying it.
    for (int position : chosen)
      levelProgress.forBookDexDetails.push_back(model::SharedCopy(main.testDetails[position]));
  }
  const bool withCovers = edition == "3" && kind == Shelf::Ordinary;
  // Each slot comes back with the number that its item will carry: a position in the list, or a
  // placeholder's number from 10000 on.
  const Boards boards = FillBoards(chosen, withCovers ? static_cast<int>(covers.size()) : 0, withCovers);
  page = boards.pages;
  boardCount = boards.boards.size();
  // The new boards start on the first page; TurnToPage moves on from there if a record asks for
  // it.
  curr_page = 1;

  // A turn under way slides boards that go now, and its end would never come to lift the blocker or free the arrows.
  if (boardRows) boardRows->Destroy();
  raycast->SetActive(false);
  raycastStatus = false;
  pre->interactable = next->interactable = true;
  Builder content(*shelfContent);
  auto column =
      content.Child(fmt::format("Boards{}", Get<Clock>().frame()), {.anchor = Anchor::Top, .size = {kAreaSize.x, 0}});
  for (int number = 0; const std::vector<Slot>& slots : boards.boards) {
    auto board = column.Child(fmt::format("Board{}", number), {.anchor = Anchor::Top,
                                                               .at = {0, -number * (kBoardHeight + kBoardSpacing)},
                                                               .size = {kAreaSize.x, kBoardHeight},
                                                               .pivot = Vec2{0.5f, 1}});
    ShowWhenLoaded(board.Image("Shelf", {.anchor = Anchor::Bottom, .size = {kAreaSize.x * 0.98f, kPlankHeight}}),
                   LoadResources::ins().holder);
    // An empty board is tested apart because `size() - 1` is unsigned and would wrap round to a
    // huge number. A full board gives 1440.
    const float across = slots.size() * kBookSize.x + (slots.empty() ? 0 : (slots.size() - 1) * kBookSpacing);
    auto group =
        board.Child("BookGroup", {.anchor = Anchor::Bottom, .at = {0, kBookFoot}, .size = {across, kBookSize.y}});
    for (int place = 0; const Slot& slot : slots) {
      BuildBookItem(group, fmt::format("Book{}", place), kBookSize, false);
      Node& item = *group.node().children().back();
      // The first book's middle lies half a book inside the left end, and the others follow a book
      // and a gap apart. On a full board that gives -610, -305, 0, 305 and 610.
      item.position = {-across / 2 + kBookSize.x / 2 + place * (kBookSize.x + kBookSpacing), 0};
      // The cover's index is -1 on other slots, so it is used for slots of the cover kind alone;
      // the rest pass no address.
      item.Get<NewBookItem>()->Init(slot.number, *this, slot.kind == Slot::Cover ? covers.at(slot.cover).gameCover : "",
                                    kind == Shelf::Periphery, kind == Shelf::Classified);
      ++place;
    }
    ++number;
  }
  // The way of one page: two boards with their gaps, 2 * (360 + 40) = 800.
  surplusY = 2 * (kBoardHeight + kBoardSpacing);
  // One board sits in the middle of the window; two fill it.
  const float top = boardCount == 1 ? -(kBoardHeight + kBoardSpacing) / 2 : 0;
  // A single board is moved down by 200, half of the 400 that a second board with its gap would
  // take.
  column.node().position = {0, top};
  // Turn and TurnToPage move this column, so it must point to the new boards before either runs.
  boardRows = column;
  co_await NextFrame();
  // Goes before the arrows are updated, since it may change the page they are shown for.
  TurnToPage();
  UpdateBtnStatus();
  loading->SetActive(false);
  // Ends the lock that began with the entry. The classified shelf's dropdown stays off.
  versionSelect->interactable = kind != Shelf::Classified;
  if (kind != Shelf::Ordinary) versionSelect->m_AlwaysCallback = true;
  if (kind == Shelf::Ordinary && levelProgress.ShowDexPanel) bookDexPanel->Show();
}

void NewBookShelfManager::NextPage() {
  DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  // Two boards fill the window, so up to that number there is nothing to turn to.
  if (curr_page == page || boardCount <= 2) return;
  Turn(1);
}

void NewBookShelfManager::PreviousPage() {
  DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  if ((curr_page == 1 && page > 1) || boardCount <= 2) return;
  Turn(-1);
}

// Slides the column by whole pages, upwards for later ones. The distance is added to the present
// position, so a turn that began during another would leave the boards between two pages. The
// resting arrows, the blocker and the swipe's `busy` test prevent that.
void NewBookShelfManager::Turn(int pages) {
  StartRoutine(LimitTime());
  raycast->SetActive(true);
  raycastStatus = true;
  tween::MoveY(boardRows, boardRows->position.y + surplusY * pages, kTurnSeconds).OnComplete(*this, [this, pages] {
    // The page counts as turned only when the slide has ended, and the arrows are then shown for
    // the new one.
    curr_page += pages;
    raycast->SetActive(false);
    raycastStatus = false;
    UpdateBtnStatus();
  });
}

// Takes the child back to the page left for a book. With three pages and a record of page 3, the
// column goes up by 2 * 800 = 1600 in one slide.
void NewBookShelfManager::TurnToPage() {
  const auto target = PageToReturnTo(levelProgress.enterBookPage, kind != Shelf::Ordinary, main.currVer);
  // The first page is already in place, and a record beyond the last page, as after a list that
  // became shorter, is ignored.
  if (!target || *target <= 1 || *target > page) return;
  // Set at once, unlike in Turn, because CreatBooks updates the arrows right after this call.
  curr_page = *target;
  raycast->SetActive(true);
  raycastStatus = true;
  tween::MoveY(boardRows, boardRows->position.y + surplusY * (curr_page - 1), kTurnSeconds).OnComplete(*this, [this] {
    raycast->SetActive(false);
    raycastStatus = false;
    UpdateBtnStatus();
  });
}

void NewBookShelfManager::UpdateBtnStatus() {
  const Arrows shown = ArrowsFor(curr_page, page, boardCount);
  pre->node().SetActive(shown.pre);
  next->node().SetActive(shown.next);
}

// If a new choice stops this routine during the rest, its last line does not run; CreatBooks
// therefore frees the arrows itself.
Routine NewBookShelfManager::LimitTime() {
  pre->interactable = next->interactable = false;
  co_await Seconds(kArrowRest);
  pre->interactable = next->interactable = true;
}

// Logs the error and shows it in the exit dialog without a cancel button, as there is no list to
// go back to. When the dialog does not exist, the log and the event are all that happens.
void NewBookShelfManager::ErrorQuit(const std::string& error) {
  LogError("{}", error);
  const Handle<ExitPanel> exitPanel = ExitPanel::Instance();
  DispatchUIEvent(UIEventCode::QuitShowAni);
  if (!exitPanel) return;
  exitPanel->quitTtext->text = "网络错误...\n" + error;
  exitPanel->cancelBtn->node().SetActive(false);
}

void NewBookItem::OnCreate() {
  // Only items whose row has the guide can show the hand, so only they need to hear that it should
  // go.
  if (row.guide) {
    BindUIEvent({UIEventCode::BookDownLoading, UIEventCode::CloseBookshelfGuide});
  } else {
    BindUIEvent({UIEventCode::BookDownLoading});
  }
  GetMainInfo();
  node().Get<Button>()->onClick.Connect(*this, [this] { OnTap(); });
}

void NewBookItem::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == UIEventCode::BookDownLoading) locked = data.Or(false);
  // The hand is shown on the first book alone. The animation is stopped along with it, since it
  // loops without end.
  if (eventCode == UIEventCode::CloseBookshelfGuide && index == 0) {
    finger->node().SetActive(false);
    twinkle.Kill();
  }
}

// The first visit shows a hand on the first book, and never again, whether or not the child tapped.
void NewBookItem::HandTwinkle() {
  if (Prefs().Has(kGuideKey)) return;
  finger->node().SetActive(true);
  // After a delay of one second the hand fades out for half a second and in for another half,
  // until CloseBookshelfGuide ends it.
  twinkle = tween::Sequence(*this)
                .Append(tween::Fade(finger, 0, kGuideBlink))
                .Append(tween::Fade(finger, 1, kGuideBlink))
                .Loops(kForever)
                .Delay(kGuideDelay);
  // Written as soon as the hand appears, so leaving the shelf without a tap still counts as having
  // seen it.
  Prefs().SetString(kGuideKey, "");
}

// Ties the item to its place. A placeholder gets the lock picture and stops there; a real book
// remembers its id and waits for its cover. `url` matters only for an unopened cover of edition
// "3".
void NewBookItem::Init(int position, Handle<NewBookShelfManager> shelf, const std::string& url, bool periphery,
                       bool classify) {
  index = position;
  shelfManager = shelf;
  isPeriphery = periphery;
  isClassify = classify;
  // Needs `index` set above, as the hand belongs to position 0.
  if (row.guide && index == 0) HandTwinkle();
  if (row.lockFirst) {
    img->color = kWhite;
    ShowWhenLoaded(img, LoadResources::ins().BookLock);
  }
  // Placeholder numbers start at 10000 and thus pass the limit of 9999. A number below it for
  // which there is no question is shown locked in the same way.
  if (row.placeholders && (index >= kPlaceholdersFrom || !main.HasQuestion(index))) {
    img->color = kWhite;
    ShowWhenLoaded(img, LoadResources::ins().BookLock);
    if (main.versionName == "3" && !url.empty()) {
      HttpRequest::Instance().GetLocalTexture2D(url, {*this, [this](const TextureRef& texture) {
                                                        // Without a picture the lock set above stays. With
                                                        // one, the cover takes its place, greyed, and the
                                                        // small lock is laid over it.
                                                        if (!texture) return;
                                                        img->SetSprite(Tools::CreateSprite(texture));
                                                        img->color = kLockedCover;
                                                        block->node().SetActive(true);
                                                      }});
    }
    return;
  }
  if (!main.HasQuestion(index)) return;
  bookId = main.testDetails[index].id;
  StartRoutine(WaitLoad());
}

// Puts the cover on the item and then its marks. The cover's path and size come from the shared
// list, which Request has filled before the item is built.
Routine NewBookItem::WaitLoad() {
  if (row.lockFirst) {
    // The lock goes on first, so that it never covers a cover that came before it.
    co_await Until([this] { return static_cast<bool>(img->sprite()); });
    img->color = kClearWhite;
  }
  const model::ImageFile& cover = main.testDetails[index].quesContents->bookCover;
  HttpRequest::Instance().GetLocalTexture2D(cover.localPath, cover.size,
                                            {*this, [this](const TextureRef& texture) {
                                               img->SetSprite(Tools::CreateSprite(texture));
                                               img->color = kWhite;
                                               // Items without marks in their row get their badge
                                               // together with the cover; the others get theirs
                                               // below after a short wait, whether or not the cover
                                               // has come.
                                               if (!row.marks) ShowMarks();
                                             }});
  if (!row.marks) co_return;
  co_await Seconds(0.1f);
  ShowMarks();
}

// Whatever order the cover and the lists come in: a book that was read to the end has the badge, and one that has
// never been opened is new, which the periphery shelf does not say.
void NewBookItem::ShowMarks() {
  if (!row.marks) {
    // The key joins edition, theme, user, nickname and book, so the same book can be new again for
    // another child or under another theme.
    const std::string readKey = fmt::format("{}_{}_{}_{}_{}_BookDexHaveRead", main.versionName, main.themeId,
                                            main.webID, main.nickName, bookId);
    newImg->node().SetActive(!Lists(StoredList("BookDexHaveRead"), readKey));
    return;
  }
  // The special shelves are requested under their own edition and theme, so their keys have to be
  // built from the same pair and not from what `main` holds.
  const bool special = isPeriphery || isClassify;
  const std::string theme = isPeriphery  ? PeripheryTheme(main.serverType, main.isTestTheme_2309)
                            : isClassify ? ClassifiedTheme(main.serverType)
                                         : main.themeId;
  const std::string readKey =
      fmt::format("{}_{}_{}_{}_{}_BookDexHaveRead", special ? kSpecialEdition : main.versionName, theme, main.webID,
                  main.nickName, bookId);
  levelProgress.alreadReadbookIdList = StoredList("AlreadyRead");
  // Finished books are listed by user and book alone, without edition or theme, so the badge
  // follows the book to every shelf.
  const bool finished = Lists(levelProgress.alreadReadbookIdList, fmt::format("{}_{}", main.webID, bookId));
  read->node().SetActive(finished);
  if (isClassify) {
    // The classified shelf's badge tells the book's kind.
    const LoadResources& art = LoadResources::ins();
    const std::string& modal = main.testDetails[index].modalName;
    // A kind other than "1", "2" or "3" has no star, and the badge is then hidden.
    const Sprite* star = modal == "1" ? &art.star1 : modal == "2" ? &art.star2 : modal == "3" ? &art.star3 : nullptr;
    newImg->node().SetActive(star != nullptr);
    if (!star) return;
    newImg->SetSprite(*star);
    newImg->SetNativeSize();
    // Moves the badge's reference from the corner to the middle of the cover, which the place
    // computed below is measured from.
    newImg->node().anchorMin = newImg->node().anchorMax = newImg->node().pivot = {0.5f, 0.5f};
    // On a cover too narrow for the badge at its place, it moves in until it fits.
    const float inside = node().size.x / 2 - newImg->node().size.x / 2 - kStarMargin;
    // For a badge 40 wide on a cover of 220, the room is 110 - 20 - 12 = 78, so it moves in from
    // -99 to -78. On a cover of 300 the room is 118 and -99 stands.
    newImg->node().position = {std::max(kStarAt.x, -inside), kStarAt.y};
    return;
  }
  newImg->node().SetActive(!finished && !isPeriphery && !Lists(StoredList("BookDexHaveRead"), readKey));
}

// Opens a book or says that it is not open yet. Everything the reader and the way back need is
// written to `main` and `levelProgress` before the download component is added.
void NewBookItem::OnTap() {
  // The lock comes from BookDownLoading, so a second tap, or a tap on another book, does nothing
  // once a download has begun.
  if (locked || index < 0) return;
  // A cover of the list before a new one came in names a book that may no longer be there.
  if (index < kPlaceholdersFrom && index >= std::ssize(main.testDetails)) return;
  if (!row.tellsReaders) {
    main.bookID = std::to_string(bookId);
    audioManager.PlayAudio(SoundEnum::ClickAudio);
    // Counts from one, while `index` counts from zero.
    levelProgress.CurrQuesIndex = index + 1;
    node().Add<DownLoadBooks>().Init(index, true, false);
    DispatchUIEvent(UIEventCode::BookDownLoading, true);
    audioManager.StopBGM();
    return;
  }
  if (index >= kPlaceholdersFrom) return DispatchUIEvent(UIEventCode::ShowErrorText, kNotOpen);
  const int page = shelfManager ? shelfManager->curr_page : 1;
  // The ordinary shelf writes edition, first month and page, as in "4_202309_2", which Listener
  // and TurnToPage compare with the entry shown. The special shelves have a single list and write
  // the page alone.
  levelProgress.enterBookPage = isPeriphery || main.isClassifyBook
                                    ? std::to_string(page)
                                    : fmt::format("{}_{}_{}", main.currVer.version,
                                                  main.currVer.years.empty() ? 0 : main.currVer.years.front(), page);
  const TestDetails& book = main.testDetails[index];
  // UpdateSelect passes this month to FirstEntry when the shelf is opened again.
  levelProgress.currMonth = book.gameMonth;
  DispatchUIEvent(UIEventCode::CloseBookshelfGuide);
  // Translates the place on the sorted shelf back into the book's place in the server's list.
  if (shelfManager && index < std::ssize(shelfManager->booksIndex))
    levelProgress.currBookIndex = shelfManager->booksIndex[index];
  main.bookID = std::to_string(book.id);
  main.mainTitle = book.quesContents->mainTitle;
  main.bookName = book.quesContents->bookTitle;
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  levelProgress.CurrQuesIndex = index + 1;
  node().Add<DownLoadBooks>().Init(index, true, isPeriphery);
  // Reaches the other items and the shelf as well, so no other book, entry or shelf can be chosen
  // while this one loads.
  DispatchUIEvent(UIEventCode::BookDownLoading, true);
  audioManager.StopBGM();
}

}  // namespace tumbo
