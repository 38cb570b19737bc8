#include "books/shelf/older_shelf.h"

#include <algorithm>

#include "assets/load_resources.h"
#include "books/shelf/book_files.h"
#include "books/shelf/shelf_screen.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/job.h"
#include "engine/audio/clip.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "ui/finger_drag.h"
#include "ui/palette.h"

namespace tumbo {

using namespace books;

namespace {

constexpr Vec2 kAreaSize{2000, 760};
constexpr float kWindowWidth = 1800, kWindowHeight = 640;
constexpr Vec2 kItemSize{400, 533};
// The right side stands over the window's edge, clear of the next arrow, so that most of the half of the next page's
// first book that the row leaves in sight shows, going on behind the side. The left side stands mostly inside, over
// the "new" mark that sticks out of the last book of the page before.
constexpr float kSideWidth = 70, kLeftOutside = 10, kRightOutside = 30, kSideLift = 20;
constexpr Vec2 kSideSize{kSideWidth, kWindowHeight + 80};
constexpr int kPerPage = 3;
constexpr char kBookShelfType[] = "19";
// The older shelf lists the books of the older kinds up to the last month before the newer shelf.
constexpr int kHighestKind = 2, kLastMonth = 202308;
constexpr float kSlideSeconds = 0.5f;
constexpr Color kHalf{1, 1, 1, 0.5f};
constexpr Color kClearWhite{1, 1, 1, 0};
constexpr Color kBand = Color::Hex(0xC98B5A);
constexpr Vec2 kMiddle{0.5f, 0.5f};

}  // namespace

void BookShelfPanel::Build(Node& root) {
  Builder scene(root);
  auto canvas = scene.Canvas("BookShelfCanvas");
  auto& sprites = canvas.Child("Sprites", kFill).Add<ShelfLoadSprite>();
  sprites.shelfBG = canvas.Image("ShelfBG", kFill, {.color = kClearWhite, .mode = ImageMode::Cover});
  auto& shelf = canvas.Child("BookShelf", kFill).Add<BookShelfPanel>();
  Builder screen(shelf.node());
  // Bands above and below the shelf's 16:9 picture, on a pad.
  auto bands = screen.Child("BG", kFill);
  bands.Image("Top", {.anchor = Anchor::Top}, {.color = kBand});
  bands.Image("Bottom", {.anchor = Anchor::Bottom}, {.color = kBand});
  shelf.bands = bands;

  auto area = screen.Child("ShelfArea", {.at = {0, -60}, .size = kAreaSize});
  area.Image("Plank", {.anchor = Anchor::Bottom, .at = {0, 40}, .size = {kAreaSize.x, 70}},
             {.mode = ImageMode::Sliced});
  ShowWhenLoaded(area.node().Find("Plank")->Get<Image>(), LoadResources::ins().holder);
  auto window = area.Child("ScrollView", {.at = {0, -4}, .size = {kWindowWidth, kWindowHeight}});
  window.Add<Mask>();
  window.Image("Touch", kFill, {.color = kClear, .hitTarget = true});
  auto& swipe = window.Add<FingerDrag>();
  swipe.axis = FingerDrag::Axis::Horizontal;
  swipe.busy = [&shelf] { return shelf.raycastStatus; };
  swipe.NextPage = [&shelf] { shelf.NextPage(); };
  swipe.PreviousPage = [&shelf] { shelf.PreviousPage(); };
  shelf.scrollRect = window;
  shelf.content = window.Child("Content", {.anchor = Anchor::Left, .size = {0, kItemSize.y}});
  const LoadResources& art = LoadResources::ins();
  // The row leaves half of the next page's first book in sight, standing behind the shelf's side.
  for (const float side : {-1.f, 1.f}) {
    auto board = area.Image(
        side < 0 ? "LeftSide" : "RightSide",
        {.at = {side * (kWindowWidth / 2 + (side < 0 ? kLeftOutside : kRightOutside) - kSideWidth / 2), kSideLift},
         .size = kSideSize},
        {.mode = ImageMode::Sliced});
    ShowWhenLoaded(board, art.holder);
  }
  shelf.pre = area.Button("Pre", {.anchor = Anchor::Left, .at = {-90, 0}, .size = {150, 150}});
  shelf.next = area.Button("Next", {.anchor = Anchor::Right, .at = {90, 0}, .size = {150, 150}});
  ShowWhenLoaded(shelf.pre->node().Get<Image>(), art.Left);
  ShowWhenLoaded(shelf.next->node().Get<Image>(), art.Right);

  // The room's sunflower stands apart from the background, which a pad crops at its sides, and in front of the shelf.
  screen.Image("Sunflower", {.anchor = Anchor::BottomLeft, .pivot = kMiddle}, {.art = "books/sunflower"});

  constexpr Place kHome{.anchor = Anchor::TopLeft, .at = {120, -80}, .size = {150, 150}};
  shelf.close = screen.Button("ReturnBtn", kHome, {.color = kClearWhite});
  sprites.shelf_ReturnBtn = shelf.close->node().Get<Image>();
  shelf.nameText = screen.Text("Name", {.anchor = Anchor::Top, .at = {0, -90}, .size = {900, 130}},
                               {.size = 72, .color = palette::kInk, .outline = 6, .outlineColor = kWhite});
  shelf.bookDex = screen.Button("BookDex", {.anchor = Anchor::TopRight, .at = {-120, -80}, .size = {150, 150}},
                                {.color = kClearWhite});
  sprites.shelf_BookDex = shelf.bookDex->node().Get<Image>();
  shelf.raycast = screen.Blocker("Raycast", kFillHidden);
  sprites.loading = canvas.Child("Loading", kFill);
  shelf.bookDexPanel = BookDexPanel::Build(canvas, &kHome);
  Instantiate("ExitPanel", canvas);
  Instantiate("DownPanel", canvas);
}

void BookShelfPanel::OnCreate() {
  GetMainInfo();
  Adapt();
  SetTimeScale(1);
  nameText->text = main.nickName;
  main.currentScene = SceneIndex::BookShelf;
  audioManager.BGMPlay(PackagedClip("books/bgm"));
  const float W = Tools::ScreenWidth(), H = Tools::ScreenHeight();
  node().Find("ShelfArea")->scale =
      Vec2(Tools::IsPhone() ? H / Tools::PhoneScreenHeight_Reference : W / Tools::PadScreenWidth_Reference * 0.9f);
  const float band = std::max(0.f, (H - W * 900 / 1600) / 2);
  for (const auto& child : bands->children()) child->size = {W, band};
  // On the floor of the room's left corner, below the page arrow; the room covers the screen by its height, so its
  // floor starts a fifth of the way up, and a pad's band covers its lower part.
  Node& sunflower = *node().Find("Sunflower");
  sunflower.size = Vec2(std::min((H - 2 * band) * 0.24f, W * 0.1f));
  sunflower.position = {W * 0.065f, H * 0.16f + sunflower.size.y / 2};
  bands->SetActive(!Tools::IsPhone());
  if (levelProgress.ShowDexPanel) bookDexPanel->Show();
  bookDex->node().SetActive(false);
  StartRoutine(GetDexCount());
  bookDex->onClick.Connect(*this, [this] {
    bookDexPanel->Show();
    audioManager.PlayAudio(SoundEnum::ClickAudio);
  });
  bookDexPanel->onShown.Connect(*this, [this](bool shown) { scrollRect->Get<FingerDrag>()->SetEnabled(!shown); });
  close->onClick.Connect(*this, [this] {
    DispatchUIEvent(UIEventCode::QuitShowAni);
    audioManager.PlayAudio(SoundEnum::ClickAudio);
  });
  pre->onClick.Connect(*this, [this] { PreviousPage(); });
  next->onClick.Connect(*this, [this] { NextPage(); });
  pre->node().SetActive(false);
  next->node().SetActive(false);
  StartRoutine(Start());
}

// A course lesson brings the books without their covers, which come first.
Routine BookShelfPanel::Start() {
  const std::string folder = CoverFolder(main.versionName, main.themeId);
  if (!folder.empty()) {
    download::Job job({.manifest = CoverManifest(main.testDetails, folder), .width = download::Width::AllAtOnce});
    co_await job.Fetch();
  }
  CreateItems();
  built = true;
}

void BookShelfPanel::CreateItems() {
  std::vector<int> listed;
  for (int position = 0; const TestDetails& book : main.testDetails) {
    if (ParseInt(book.subType).value_or(0) <= kHighestKind && book.gameMonth <= kLastMonth) listed.push_back(position);
    ++position;
  }
  const int count = static_cast<int>(listed.size());
  page = count < kPerPage ? 1 : (count + kPerPage - 1) / kPerPage;
  // The largest id comes first.
  std::ranges::stable_sort(listed, std::greater<>(), [this](int position) { return main.testDetails[position].id; });
  const Builder row(*content);
  for (const int position : listed) {
    NewBookItem& item = BuildBookItem(row, fmt::format("BooksItem{}", position), kItemSize, true);
    static_cast<BooksItem&>(item).Init(position, main.testDetails[position]);
    itemButtons.emplace_back(*item.node().Get<Button>());
  }
  next->node().SetActive(count > kPerPage);
  surplusX = kItemSize.x;
  spacing = (kWindowWidth - 3.5f * surplusX) / 4;
  if (count <= 2) {
    // A book or two stand in the middle.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 0.5f};
    SetUsable(*pre, false);
    SetUsable(*next, false);
  } else {
    content->pivot = {0, 0.5f};
    SetUsable(*next, true);
  }
  const float across = count * surplusX + std::max(0, count - 1) * spacing + (count > 2 ? spacing : 0);
  content->size.x = across;
  content->position = {0, 0};
  for (int place = 0; const Handle<Button>& button : itemButtons) {
    const float left = (count > 2 ? spacing : -across / 2) + place * (surplusX + spacing);
    button->node().position = {left + surplusX / 2 - (count > 2 ? across / 2 : 0), 0};
    ++place;
  }
  UpdateBtnStatus();
}

Routine BookShelfPanel::GetDexCount() {
  co_await NextFrame();
  bookDex->node().SetActive(main.version != 5);
}

void BookShelfPanel::SetUsable(Button& arrow, bool usable) {
  arrow.node().Get<Image>()->color = usable ? kWhite : kHalf;
  arrow.interactable = usable;
}

void BookShelfPanel::UpdateBtnStatus() {
  SetUsable(*pre, false);
  SetUsable(*next, false);
  if (curr_page == 1 && page > 1) SetUsable(*next, true);
  if (curr_page > 1 && curr_page < page) {
    SetUsable(*pre, true);
    SetUsable(*next, true);
  }
  if (curr_page == page && page > 1) SetUsable(*pre, true);
  const bool turns = itemButtons.size() > kPerPage;
  pre->node().SetActive(turns);
  next->node().SetActive(turns);
}

void BookShelfPanel::NextPage() {
  if (curr_page == page || itemButtons.size() <= kPerPage) return;
  Slide(1);
}

void BookShelfPanel::PreviousPage() {
  if ((curr_page == 1 && page > 1) || itemButtons.size() <= kPerPage) return;
  Slide(-1);
}

void BookShelfPanel::Slide(int pages) {
  audioManager.PlayAudio(PackagedClip("books/shelfNextPage"));
  raycast->SetActive(true);
  raycastStatus = true;
  const float distance = kPerPage * (surplusX + spacing);
  tween::MoveX(content, content->position.x - pages * distance, kSlideSeconds).OnComplete(*this, [this, pages] {
    curr_page += pages;
    raycast->SetActive(false);
    raycastStatus = false;
    UpdateBtnStatus();
  });
}

void ShelfLoadSprite::OnCreate() {
  GetMainInfo();
  loading->SetActive(true);
  for (const Handle<Image>& image : {shelfBG, shelf_BookDex, shelf_ReturnBtn}) image->color = kClearWhite;
  // The dex button's picture comes with the readers' set.
  // A course lesson started no shelf set: this is its question now.
  LoadResources& art = LoadResources::ins();
  main.curr_quesType = kBookShelfType;
  if (!art.home) art.BookShelf();
  if (!art.shouji) art.PictureLoadMemory();
  StartRoutine(LoadSource());
  StartRoutine(CreatSpine());
}

Routine ShelfLoadSprite::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.beiban);
  shelfBG->SetSprite(art.beiban);
  shelfBG->color = kWhite;
  loading->SetActive(false);
  co_await Loaded(art.home);
  // The way out shows as the home button.
  shelf_ReturnBtn->SetSprite(art.home);
  shelf_ReturnBtn->color = kWhite;
  co_await Loaded(art.shouji);
  shelf_BookDex->SetSprite(art.shouji);
  shelf_BookDex->color = kWhite;
}

Routine ShelfLoadSprite::CreatSpine() {
  const LoadResources& art = LoadResources::ins();
  const SkeletonRef& figure =
      main.period == "1" ? (RandomInt(0, 2) == 0 ? art.small_run : art.small_biscuit) : art.bigage;
  co_await Loaded(figure);
  if (!loading->active()) co_return;
  auto& runner = Builder(*loading).Child("Figure").Add<SkeletonView>(figure);
  runner.node().scale = Vec2(Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference);
  runner.Loop(0);
}

}  // namespace tumbo
