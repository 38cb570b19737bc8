/*
 * Builds a panel once and refills it at each opening: BuildRow makes the nodes, the first enabling
 * wires the buttons, and each enabling returns to page one and calls the subclass's Fill. Fill
 * adds items under `content`, calls Layout when they are there, and then shows the next arrow if
 * the row is longer than a window. The children of `content` are the item list, so counting,
 * placing and clearing go by child index. The skin list fills at once from `main`, while the story
 * list first asks the service and ties each reply to its opening by a number.
 */
#include "games/logicfour/row_panels.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/loader.h"
#include "download/manifest.h"
#include "download/theme_query.h"
#include "engine/graphics/group.h"
#include "engine/tween/tween.h"
#include "games/logicfour/story_player.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kPanel{2100, 900}, kWindow{1800, 520};
constexpr float kMoveSeconds = 0.5f, kNextAfter = 1, kOpenLock = 1;
constexpr float kItemAspect = 0.8f;  // Height to width.
// The map's own page turn, which the rows share with it.
constexpr char kTurnPage[] = "Sound/LogicFour/TurnPage.mp3";

}  // namespace

void RowPanel::BuildRow(Builder root, RowPanel& panel, const std::string& title) {
  root.Put(kFillHidden);
  root.Blocker("Shade", kFill, palette::kDim);
  const auto sheet =
      root.Image("Sheet", {.size = kPanel}, {.art = "ui/panel", .border = 60, .mode = ImageMode::Sliced});
  sheet.Text("title", {.anchor = Anchor::Top, .at = {0, -70}, .size = {1200, 120}},
             {.text = title, .size = 80, .color = palette::kInk});
  const auto window = sheet.Child("scrollRect", {.at = {0, -40}, .size = kWindow});
  window.Add<Mask>();
  panel.window = window;
  panel.content = window.Child("content", {.pivot = Vec2(0, 0.5f)});
  // The page arrows wear the shared return picture (DressArrows); the next one is mirrored to point ahead.
  panel.pre = sheet.Button("pre", {.anchor = Anchor::Left, .at = {20, -40}, .size = {130, 130}, .hidden = true});
  panel.next = sheet.Button(
      "next",
      {.anchor = Anchor::Right, .at = {-85, -40}, .size = {130, 130}, .pivot = Vec2(0.5f, 0.5f), .hidden = true});
  panel.next->node().rotation.y = 180;
  panel.close =
      sheet.Button("close", {.anchor = Anchor::TopRight, .at = {-30, -30}, .size = {130, 130}}, {.art = "ui/close"});
  // Added to the root after the sheet, so it lies over the arrows and the close button; Move
  // switches it on while the row slides.
  panel.raycast = root.Blocker("raycast", kFillHidden);
  // The smaller of the height scale and the width scale wins, so the sheet plus 100 units still
  // fits across: a screen 1100 wide allows at most 1100 / 2200 = 0.5.
  const float ratio = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  sheet.node().scale = Vec2(std::min(ratio, Tools::ScreenWidth() / (kPanel.x + 100)));
}

void RowPanel::OnEnable() {
  // The wiring is done at the first enabling only; later ones go straight to what each opening
  // needs.
  if (!std::exchange(built, true)) {
    GetMainInfo();
    close->onClick.Connect(*this, [this] { Close(); });
    pre->onClick.Connect(*this, [this] { StartRoutine(Move(-1)); });
    next->onClick.Connect(*this, [this] { StartRoutine(Move(1)); });
    audioManager.GetAudioClip(Tools::StreamingAssetsPath(kTurnPage),
                              {*this, [this](const ClipRef& clip) { TurnPage = clip; }});
  }
  // Layout puts the row back at its first window, so the page number has to start at 1 as well, or
  // Move would stop at the wrong end.
  curr_page = 1;
  StartRoutine(DressArrows());
  Fill();
}

// Blank until the preload cache holds the return picture.
Routine RowPanel::DressArrows() {
  const LoadResources& art = LoadResources::ins();
  if (pre->node().Get<Image>()->sprite() == art.returnBtn && art.returnBtn) co_return;
  for (const auto& arrow : {pre, next}) arrow->node().Get<Image>()->SetSprite(Art("Common/Images/blank"));
  co_await Loaded(art.returnBtn);
  for (const auto& arrow : {pre, next}) arrow->node().Get<Image>()->SetSprite(art.returnBtn);
}

// The two gaps between three items and the padding at both ends come off first: (1800 - 160) / 3
// is about 546.7, so three items fill the window exactly.
float RowPanel::itemWidth() const { return (kWindow.x - (2 * kSpacing + 2 * kPadding)) / kPerWindow; }

Builder RowPanel::AddItem() {
  const float width = itemWidth();
  return Builder(*content).Child("Item", {.size = {width, width * kItemAspect}});
}

void RowPanel::Layout() {
  const int n = itemCount();
  // Rounds up to whole windows: 7 items give (7 + 2) / 3 = 3 pages, while 3 items give 1.
  page = n > 2 ? (n + kPerWindow - 1) / kPerWindow : 1;
  const float width = itemWidth();
  for (int k = 0; k < n; ++k) {
    // The newest comes first.
    Node& item = content->child(n - 1 - k);
    item.anchorMin = item.anchorMax = {0, 0.5f};
    // Measured from the content's left edge to the item's centre: in a full window the second item
    // sits at 40 + 273.3 + 586.7 = 900, the middle.
    item.position = {kPadding + width / 2 + static_cast<float>(k) * (width + kSpacing), 0};
  }
  content->size = {width * static_cast<float>(n) + 2 * kPadding + kSpacing * static_cast<float>(std::max(n - 1, 0)),
                   width * kItemAspect};
  const bool centred = n < kPerWindow;
  content->pivot = centred ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f);
  content->position = centred ? Vec2(0, 0) : Vec2(-kWindow.x / 2, 0);
}

// Slides the row by whole windows and changes the page number only when the slide is done, so the
// arrows are set for the page at rest.
Routine RowPanel::Move(int pages) {
  Log("当前页:   {},总页码:    {}", curr_page, page);
  if ((pages < 0 && curr_page == 1) || (pages > 0 && curr_page == page)) co_return;
  if (TurnPage) audioManager.PlayAudio(TurnPage);
  raycast->SetActive(true);
  // Counts three gaps, not two: the fourth item starts 3 * 586.7 = 1760 after the first, and so
  // lands exactly where the first one stood.
  const float window = kPerWindow * (itemWidth() + kSpacing);
  co_await tween::MoveX(content, content->position.x - static_cast<float>(pages) * window, kMoveSeconds);
  curr_page += pages;
  raycast->SetActive(false);
  pre->node().SetActive(curr_page > 1);
  next->node().SetActive(curr_page < page);
}

void RowPanel::Close() {
  audioManager.PlayAudio(SoundEnum::dianjiSound);
  node().SetActive(false);
  pre->node().SetActive(false);
  next->node().SetActive(false);
  // Runs from the last child down, so the indexes still to come stay valid as children leave.
  for (int i = itemCount() - 1; i >= 0; --i) content->child(i).Destroy();
  OnClose();
}

void SkinListPanel::Build(Builder root) { BuildRow(root, root.Add<SkinListPanel>(), "装扮"); }

void SkinListPanel::Fill() {
  LoadResources& art = LoadResources::ins();
  // A skin passes when it has a picture file and either a record or an unlock level of 0. The
  // marking loop below repeats this test; the two must stay the same, or marks land on the wrong
  // items.
  for (const model::LogicFourSkin& skin : main.skins) {
    // A slot that the list left without a picture has no skin to show.
    if (skin.gameSkinImg.localPath.empty() || (skin.recordId == 0 && skin.unlockLevel != 0)) continue;
    const auto item = AddItem();
    const auto face = item.Button("Skin", kFill, {.blank = palette::kCream, .mode = ImageMode::Cover});
    ShowPicture(face.node().Get<Image>(), skin.gameSkinImg);
    const auto frame =
        item.Image("Select", {.anchor = Anchor::TopRight, .at = {20, 20}, .size = {120, 120}, .hidden = true});
    ShowWhenLoaded(frame, art.Selected);
    const int skinID = skin.unlockLevel;
    face->onClick.Connect(*this, [this, &node = item.node(), skinID] { Choose(node, skinID); });
  }
  Layout();
  Log("上次选择皮肤={}", main.curr_skinID);
  // Children stand in the order they were added, although Layout shows them reversed, so child i
  // belongs to the i-th skin that passes the test. If the first skin was left out, child 0 is the
  // second skin.
  for (int i = 0; i < itemCount(); ++i) {
    Node& item = content->child(i);
    const int skinID = [&] {
      int k = 0;
      for (const model::LogicFourSkin& skin : main.skins) {
        if (skin.gameSkinImg.localPath.empty() || (skin.recordId == 0 && skin.unlockLevel != 0)) continue;
        if (k++ == i) return skin.unlockLevel;
      }
      return -1;
    }();
    item.Find("Select")->SetActive(skinID == main.curr_skinID);
  }
  ShowNextWhenLong();
}

void SkinListPanel::Choose(Node& item, int skinID) {
  main.curr_skinID = skinID;
  Log("选择这个皮肤{}", skinID);
  audioManager.PlayAudio(SoundEnum::ClickSound);
  for (int i = 0; i < itemCount(); ++i) content->child(i).Find("Select")->SetActive(false);
  item.Find("Select")->SetActive(true);
}

void StoryListPanel::Build(Builder root) { BuildRow(root, root.Add<StoryListPanel>(), "故事"); }

void StoryListPanel::Fill() {
  LogError("当前页=={}", curr_page);
  // Opening and closing both raise the number: the first opening asks with 1, its closing makes it
  // 2 and the next opening 3, so a late reply to 1 is dropped even though the panel is showing
  // again.
  StartRoutine(Request(++opening));
}

Routine StoryListPanel::Request(int forOpening) {
  const std::string path = std::string(Defines::GuideAndSkinNew) + ThemeQuery() + "&dataFlag=1";
  Log("请求故事列表\n{}", path);
  const HttpReply answer = co_await GetWithFreshToken(path);
  // A reply that comes after its opening was closed fills nothing.
  if (forOpening != opening || !node().active()) co_return;
  const auto reply = answer.ok() ? download::ReadReply(answer.body) : Result<GameJsonModel>(Failure{"failed"});
  if (!reply) co_return LogError("{}", answer.error);
  Log("故事列表\n{}", answer.body);
  const auto& stories = reply->data.guideSkinList;
  if (stories.empty()) LogError("故事列表为空");
  // The covers lie where the list's loader put them, and a name that would lead out of there is left out.
  download::Manifest covers(Tools::path("LogicList/"));
  main.guides.assign(stories.size(), {});
  // Holds places in `main.guides`, which keeps a slot for each entry of the reply, also for those
  // that get no item.
  std::vector<size_t> conformList;
  for (size_t i = 0; i < stories.size(); ++i) {
    const model::GuideAndSkin& entry = stories[i];
    model::LogicFourGuide& guide = main.guides[i];
    guide.id = entry.id;
    guide.recordId = entry.recordId;
    guide.guideSort = entry.guideSort;
    if (entry.reducedCartoon.empty() ||
        !ReadDocument(entry.reducedCartoon, &guide.reducedCartoonImg, JsonReader::Typed)) {
      continue;
    }
    if (!guide.reducedCartoonImg.url.empty()) {
      covers.Add(fmt::format("{}_cartoon_{}", i, std::string(guide.reducedCartoonImg.name)), guide.reducedCartoonImg);
    }
    Log("main.guides[{}].recordId===={},guideSort==={}", i, guide.recordId, guide.guideSort);
    if (entry.recordId != 0 && !guide.reducedCartoonImg.localPath.empty()) conformList.push_back(i);
  }
  if (conformList.empty()) co_return LogError("没有故事");
  Log("生成{}个故事", conformList.size());
  co_await Loaded(LoadResources::ins().play);
  for (const size_t i : conformList) {
    const model::LogicFourGuide& guide = main.guides[i];
    Log("生成第{}个.recordId===={},guideSort==={}", i, guide.recordId, guide.guideSort);
    const auto item = AddItem();
    // The whole cover shows, as high as the item; the play mark sits on its corner, clear of the picture's middle.
    const auto cover = item.Button("Thumbnail", kFill, {.color = kWhite, .mode = ImageMode::Fit});
    ShowPicture(cover.node().Get<Image>(), guide.reducedCartoonImg);
    const auto mark = item.Image("Image", {.anchor = Anchor::TopRight, .at = {-60, -10}, .size = {120, 120}});
    ShowWhenLoaded(mark, LoadResources::ins().play);
    cover->onClick.Connect(*this, [this, &node = item.node(), sort = guide.guideSort] { Open(node, sort); });
  }
  Layout();
  co_await Seconds(kNextAfter);
  ShowNextWhenLong();
}

void StoryListPanel::Open(Node& item, int sort) {
  Button& cover = *item.Find("Thumbnail")->Get<Button>();
  // Little hands tap twice.
  if (!cover.interactable) return;
  cover.interactable = false;
  After(kOpenLock, [&cover] { cover.interactable = true; });
  audioManager.PlayAudio(SoundEnum::ClickSound);
  storyPanel->SetActive(true);
  StoryPlayer* player = storyPanel->Get<StoryPlayer>();
  // The player is made at the first story and found again later; if what the name yields is no
  // StoryPlayer, the cast gives null and nothing plays.
  if (!player) player = dynamic_cast<StoryPlayer*>(AddLoader(kStoryPlayer, *storyPanel));
  if (player) player->Init(sort, false);
}

}  // namespace tumbo
