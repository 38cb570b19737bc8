/*
 * Shows a paged grid of collectible cards fetched from the server, and a viewer that steps through
 * the opened page's cards. Show restarts GetDexList, which filters and sorts the reply through
 * CollectionList, fetches the sounds and then has CreatItem fill the grid; a tap leads through
 * OpenCard to the viewer's Init. A card is known throughout by its position in the sorted list,
 * which keys its picture, its sound and its read mark. Grid and viewer share one vector of
 * pictures, while the viewer gets copies of the sound maps. Read marks are kept in the
 * preferences, and the DexUpdate event tells the cards to look there again.
 */
#include "books/shelf/book_dex.h"

#include <algorithm>
#include <memory>

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/job.h"
#include "download/loader.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/ui/builder.h"
#include "ui/palette.h"

namespace tumbo {

namespace books {

// Filters and sorts first and numbers the cards afterwards, so a card number means something only
// within the list returned here. With `monthMax` "6" and `years` {3, 5, 7}, an entry of month 7
// falls to the first filter and one of month 4 to the second, while 3 and 5 stay. `years` is
// matched against the entry's month number.
DexList CollectionList(std::vector<model::GuideAndSkin> listed, std::string_view monthMax,
                       const std::vector<int>& years, const std::string& folder) {
  DexList list{.files = download::Manifest(folder)};
  // A limit that doesn't parse as a number sets no upper bound. An entry whose own month doesn't
  // parse passes this filter and is dropped by the next.
  if (const auto highest = ParseInt(monthMax)) {
    std::erase_if(listed, [&](const model::GuideAndSkin& entry) {
      const auto month = ParseInt(entry.bookMonth);
      return month && *month > *highest;
    });
  }
  // Tests the result of the month limit alone; a list emptied by the next filter runs through the
  // sort and the loop without effect and ends just as empty.
  if (listed.empty()) {
    Log("图鉴列表为空");
    return list;
  }
  std::erase_if(listed, [&](const model::GuideAndSkin& entry) {
    const auto month = ParseInt(entry.bookMonth);
    return !month || std::ranges::find(years, *month) == years.end();
  });
  // Months and weeks compare as texts.
  std::ranges::stable_sort(listed, [](const model::GuideAndSkin& a, const model::GuideAndSkin& b) {
    const std::string &monthA = a.bookMonth, &monthB = b.bookMonth;
    const std::string &weekA = a.weekId, &weekB = b.weekId;
    // Months run downward and the weeks within a month upward: (5, 2), (6, 1), (5, 1) become (6,
    // 1), (5, 1), (5, 2). Entries equal in both keep the server's order, because the sort is
    // stable.
    return monthA != monthB ? monthA > monthB : weekA < weekB;
  });
  for (int card = 0; model::GuideAndSkin & entry : listed) {
    // The picture's description is itself a JSON text inside the entry. An entry counts as owned
    // only if that text can be read and it has a record, even when the picture has no address.
    if (!entry.atlasUrl.empty() && ReadDocument(entry.atlasUrl, &entry.atlasImg, JsonReader::Typed)) {
      if (!entry.atlasImg.url.empty()) {
        list.files.Add(fmt::format("{}_atlasImg_{}", card, std::string(entry.atlasImg.name)), entry.atlasImg);
      }
      if (entry.recordId != 0) ++list.owned;
    }
    JsonList<model::Sound> sounds;
    if (entry.atlasAudio != "[]" && !entry.atlasAudio.empty() &&
        ReadDocument(entry.atlasAudio, &sounds, JsonReader::Typed)) {
      for (int number = 0; model::Sound & sound : sounds) {
        if (!sound.url.empty()) {
          // Card and sound numbers keep the names apart: the second sound of card 4, named "a", is
          // filed as "4_1_atlasSound_a".
          list.files.Add(fmt::format("{}_{}_atlasSound_{}", card, number, std::string(sound.name)), sound);
          // A card has room for one sound: each one listed takes the place of the one before.
          if (!sound.localPath.empty()) list.audioPaths.insert_or_assign(card, sound.localPath);
        }
        // Sounds without an address are counted too, so the number is the sound's place in the
        // entry's list.
        ++number;
      }
    }
    // Advances for entries without picture or sound as well, which keeps the number equal to the
    // index in `entries`.
    ++card;
  }
  list.entries = std::move(listed);
  return list;
}

// Rounds up and never returns less than one page, so an empty dex still has page 1. A full page
// gives 1, and kCardsPerPage + 1 cards give 2 * kCardsPerPage / kCardsPerPage = 2.
int DexPages(int cards) { return cards > kCardsPerPage - 1 ? (cards + kCardsPerPage - 1) / kCardsPerPage : 1; }

// MarkDexCardRead writes this key and CheckPlayerPrefs looks for it, so both must build it here. A
// change in any part, the nickname or the month for instance, makes the cards count as unread
// again.
std::string DexReadKey(const Main& main, int maxMonth, int card) {
  return fmt::format("{}_{}_{}_{}_{}_{}_DexHaveRead", main.versionName, main.themeId, main.webID, main.nickName,
                     maxMonth, card);
}

}  // namespace books

using namespace books;

namespace {

constexpr char kReadKey[] = "DexHaveRead";
constexpr Vec2 kAreaSize{2048, 1284};
constexpr Vec2 kCardSize{300, 400};
constexpr float kDoubleTap = 1;
constexpr Color kClearWhite{1, 1, 1, 0};

// Stored text that doesn't parse gives an empty list, which makes the cards count as unread.
std::vector<std::string> ReadList() {
  std::vector<std::string> keys;
  if (const auto list = Json::Parse(Prefs().GetString(kReadKey))) {
    for (const Json& item : list->items()) keys.push_back(item.text());
  }
  return keys;
}

std::string PageText(int owned, int cards) {
  return fmt::format("<color=#FED12A><size=90>{}</size></color><color=#A8BEEE><size=90>/{}</size></color>", owned,
                     cards);
}

// The images start out transparent, so setting the colour to white is what makes the sprite
// visible.
void Put(Handle<Image> image, const Sprite& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->color = kWhite;
}

// `sprite` is a reference that is read again after the wait, so it must name a place that outlives
// the routine and gets filled in meanwhile, as the fields of LoadResources do. The image is a
// handle, which Put tests in case the node has gone by then.
Routine PutWhenLoaded(Handle<Image> image, const Sprite& sprite) {
  co_await Loaded(sprite);
  Put(image, sprite);
}

}  // namespace

void MarkDexCardRead(int card) {
  LevelProgress& progress = LevelProgress::Instance();
  const std::string key = DexReadKey(Main::Instance(), progress.curr_MaxMonth, card);
  // The stored list replaces the one in memory; without a stored list, the marks already in memory
  // are kept and written.
  if (Prefs().Has(kReadKey)) progress.dexHasReadList = ReadList();
  // Opening a card marks it twice, once from OpenCard and once from the viewer's UIUpdate; this
  // test keeps the second call from adding a duplicate.
  if (std::ranges::find(progress.dexHasReadList, key) == progress.dexHasReadList.end()) {
    progress.dexHasReadList.push_back(key);
  }
  Json::Array stored(progress.dexHasReadList.begin(), progress.dexHasReadList.end());
  Prefs().SetString(kReadKey, Json(std::move(stored)).Dump());
}

// OnCreate uses the handles stored here without testing them, so each one it touches must be set
// before it runs.
Handle<BookDexPanel> BookDexPanel::Build(Builder parent, const Place* home) {
  auto panel = parent.Blocker("BookDexPanel", kFillHidden, palette::kDim);
  auto& dex = panel.Add<BookDexPanel>();
  auto area = panel.Child("Area", {.size = kAreaSize});
  dex.area = area;
  dex.dexBG = area.Image("DexBG", {.size = {1900, 1150}}, {.color = kClearWhite, .mode = ImageMode::Sliced});
  dex.dexImage = area.Image("Image", {.anchor = Anchor::TopLeft, .at = {330, -60}, .size = {200, 200}},
                            {.color = kClearWhite, .mode = ImageMode::Fit});
  dex.nameText = area.Text("Name", {.anchor = Anchor::TopLeft, .at = {560, -90}, .size = {600, 120}},
                           {.size = 64, .color = palette::kInk, .align = {0, 0.5f}});
  const Place corner{.anchor = Anchor::TopLeft, .at = {120, -80}, .size = {150, 150}};
  // With `home` the button hangs on the panel itself and escapes the scaling that OnCreate gives
  // the area; without it, it sits in the area's corner and scales along.
  dex.close = (home ? panel : area).Button("ReturnBtn", home ? *home : corner, {.color = kClearWhite});
  auto number = area.Child("PageNumber", {.anchor = Anchor::TopRight, .at = {-140, -80}, .size = {520, 160}});
  dex.pageFrame = number.Image("Frame", kFill, {.color = kClearWhite, .mode = ImageMode::Sliced});
  dex.logo = number.Image("Image", {.anchor = Anchor::Left, .at = {20, 0}, .size = {120, 120}}, {.color = kClearWhite});
  dex.pageText = number.Text("Text", {.anchor = Anchor::Fill, .at = {70, 0}, .size = {-160, 0}}, {.size = 90});
  dex.grid = area.Grid("Grid", {.at = {0, -80}, .size = {1140, 860}},
                       {.spacing = {120, 60}, .align = {0.5f, 1}, .cell = kCardSize, .columns = 3});
  dex.pre = area.Button("Pre", {.anchor = Anchor::Left, .at = {130, -80}, .size = {150, 150}}, {.color = kClearWhite});
  dex.next =
      area.Button("Next", {.anchor = Anchor::Right, .at = {-130, -80}, .size = {150, 150}}, {.color = kClearWhite});

  auto viewer = panel.Blocker("ShowPanel", kFillHidden, palette::kDim);
  auto& show = viewer.Add<BookDexShowPanel>();
  auto stage = viewer.Child("Area", {.size = kAreaSize});
  dex.stage = stage;
  show.panel = stage.Child("Panel", {.size = {700, 900}});
  ShowWhenLoaded(Builder(*show.panel).Child("BookShow", kFill).Image("Frame", kFill, {.mode = ImageMode::Sliced}),
                 LoadResources::ins().kuang1);
  show.showImg = Builder(*show.panel)
                     .Image("Picture", {.anchor = Anchor::Fill, .size = {-80, -80}},
                            {.color = kClearWhite, .mode = ImageMode::Fit});
  show.left = Builder(*show.panel).Button("Left", {.anchor = Anchor::Left, .size = {150, 150}}, {.color = kClearWhite});
  show.right =
      Builder(*show.panel).Button("Right", {.anchor = Anchor::Right, .size = {150, 150}}, {.color = kClearWhite});
  show.close = stage.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {120, -80}, .size = {150, 150}},
                            {.color = kClearWhite});
  dex.showPanel = show;
  return dex;
}

void BookDexPanel::OnCreate() {
  GetMainInfo();
  StartRoutine(LoadSource());
  close->onClick.Connect(*this, [this] {
    Hide();
    audioManager.PlayAudio(SoundEnum::ClickAudio);
  });
  // Both arrows stay hidden until GetDexList knows how many pages there are, so Turn can't be
  // reached from them before that.
  pre->node().SetActive(false);
  next->node().SetActive(false);
  // A phone fits the area to the screen's height, other devices to nine tenths of the width; the
  // 0.9 belongs to the second case alone. A phone 1284 high gives 1, a pad 2048 wide gives 0.9.
  area->scale = stage->scale =
      Vec2(Tools::IsPhone() ? Tools::ScreenHeight() / kAreaSize.y : Tools::ScreenWidth() / kAreaSize.x * 0.9f);
  pageText->text = PageText(0, 0);
  pre->onClick.Connect(*this, [this] { Turn(-1); });
  next->onClick.Connect(*this, [this] { Turn(1); });
}

// The pictures are awaited strictly in turn, so a late one holds back those after it. GetDexList
// and WaitLogo wait on `logos`, which is filled here.
Routine BookDexPanel::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await PutWhenLoaded(pre->node().Get<Image>(), art.Left);
  co_await PutWhenLoaded(next->node().Get<Image>(), art.Right);
  co_await Loaded(art.jw2);
  logos[0] = art.jw2;
  co_await Loaded(art.ren2);
  logos[1] = art.ren2;
  co_await PutWhenLoaded(dexBG, art.ka);
  co_await PutWhenLoaded(dexImage, art.xiaobaby);
  co_await Loaded(art.home);
  Put(close->node().Get<Image>(), art.home);
  Put(showPanel->close->node().Get<Image>(), art.home);
  co_await PutWhenLoaded(logo, art.jw2);
  co_await PutWhenLoaded(pageFrame, art.kuang3);
}

void BookDexPanel::Show() {
  node().SetActive(true);
  audioManager.PlayAudio(PackagedClip("books/enter"));
  onShown.Emit(true);
  nameText->text = main.nickName;
  levelProgress.ShowDexPanel = false;
  listed = false;
  // Restarting under a fixed name ends a walk that is still running, so two of them don't fill the
  // same maps.
  RestartRoutine(GetDexList(), "GetDexList");
}

void BookDexPanel::Hide() {
  // A call on a hidden panel does nothing, so onShown isn't sent a second false.
  if (!node().active()) return;
  // The list's walk over the cards' sounds must not outlive the maps that are cleared here.
  StopRoutine("GetDexList");
  showPanel->node().SetActive(false);
  node().SetActive(false);
  onShown.Emit(false);
  audioPaths.clear();
  atlasAudios.clear();
  pre->node().SetActive(false);
  next->node().SetActive(false);
  // CreatItem starts from this page, so the next Show opens on the first one.
  curr_page = 1;
  grid->DestroyChildren();
}

Routine BookDexPanel::GetDexList() {
  const std::string query = FormEncode({{"version", main.versionName}, {"themeId", main.themeId}, {"dataFlag", "3"}});
  const HttpReply answer =
      co_await HttpRequest::Get(Defines::BaseUrl() + Defines::GuideAndSkinV3 + "?" + query, main.TestToken);
  // A failed request or an unreadable reply is an empty dex.
  const auto reply = answer.ok() ? download::ReadReply(answer.body) : Result<GameJsonModel>(Failure{answer.error});
  if (!reply) LogError("服务端请求异常======================{}", answer.error);
  DexList list = CollectionList(
      reply ? std::vector<model::GuideAndSkin>(reply->data.guideSkinList) : std::vector<model::GuideAndSkin>(),
      main.monthMax, main.currVer.years, Tools::path(""));
  guideAndSkins = std::move(list.entries);
  audioPaths = std::move(list.audioPaths);
  // Capped by the details as well as the entries, so that a card number is valid in both: 14
  // entries with 12 details make 12 cards.
  cardCount = std::min<int>(guideAndSkins.size(), levelProgress.forBookDexDetails.size());
  SetPageText(list.owned, cardCount);
  // Refills the vector in place instead of replacing it, because the viewer may hold the same
  // shared pointer.
  sprites->assign(cardCount, Sprite());
  // One sound after another.
  for (const auto& [card, path] : audioPaths) {
    if (card >= cardCount) continue;
    // Shared because Hide can stop this routine while a request is under way; the callback then
    // still has a flag of its own to set. It is set whatever the clip is, so a null clip doesn't
    // stall the walk.
    const auto arrived = std::make_shared<bool>(false);
    HttpRequest::Instance().GetAudio(path, {*this, [this, arrived, path](const ClipRef& clip) {
                                              atlasAudios[path] = clip;
                                              *arrived = true;
                                            }});
    co_await Until([arrived] { return *arrived; });
  }
  page = DexPages(cardCount);
  listed = true;
  // An empty dex ends here with both arrows hidden and no cards. Otherwise the cards are made only
  // now, after the last sound has arrived.
  if (cardCount == 0) co_return;
  CreatItem();
  co_await Loaded(logos[0]);
  logo->SetSprite(logos[0]);
  next->node().SetActive(curr_page < page);
}

void BookDexPanel::SetPageText(int owned, int cards) { pageText->text = PageText(owned, cards); }

void BookDexPanel::CreatItem() {
  grid->DestroyChildren();
  // Holds the openable cards of the current page alone, so the viewer's arrows don't lead beyond
  // that page.
  indexList.clear();
  const Builder cards(*grid);
  const LoadResources& art = LoadResources::ins();
  // Page 2 starts at card kCardsPerPage and ends before 2 * kCardsPerPage, or at cardCount if that
  // comes sooner.
  for (int card = (curr_page - 1) * kCardsPerPage; card < std::min(cardCount, curr_page * kCardsPerPage); ++card) {
    const auto face = cards.Button(fmt::format("DexItem{}", card), {.size = kCardSize}, {.color = kClearWhite});
    face.Image("Frame", kFill, {.mode = ImageMode::Sliced});
    const auto badge =
        face.Image("New", {.anchor = Anchor::TopRight, .at = {20, 20}, .size = {100, 100}, .hidden = true});
    ShowWhenLoaded(badge, art.newSp);
    auto& item = face.Add<DexItem>();
    const model::GuideAndSkin& entry = guideAndSkins[card];
    // A card opens only if it has details, its month has been reached and the player has a record
    // of it. The range test must come first, since it guards the index into the details.
    const bool openable = card < std::ssize(levelProgress.forBookDexDetails) &&
                          levelProgress.curr_MaxMonth >= levelProgress.forBookDexDetails[card].gameMonth &&
                          entry.recordId != 0;
    item.index = card;
    // A locked card skips Init, so it keeps the default frame, doesn't listen for DexUpdate and
    // takes no click handler.
    if (!openable) continue;
    // The callback stores the loaded picture in the shared vector. When the player comes back to
    // this page, that slot is passed in as the cached sprite and nothing is loaded again.
    item.Init(
        card, entry.atlasImg, [this, card](const Sprite& sprite) { sprites->at(card) = sprite; }, (*sprites)[card]);
    indexList.push_back(card);
    face->onClick.Connect(*this, [this, card] { OpenCard(card); });
  }
}

void BookDexPanel::OpenCard(int card) {
  MarkDexCardRead(card);
  DispatchUIEvent(UIEventCode::DexUpdate, card);
  if (Node* face = grid->Find(fmt::format("DexItem{}", card))) StartRoutine(LimitBtnDoubleClick(*face->Get<Image>()));
  audioManager.PlayAudio(PackagedClip("books/openAtlas"));
  // The viewer's OnCreate makes its picture transparent. Were it to run after Init, it would blank
  // the picture Init has just set, so the panel is switched on first.
  showPanel->node().SetActive(true);
  showPanel->Init(sprites, card, audioPaths, atlasAudios, indexList);
}

// A second tap within a second opens nothing.
Routine BookDexPanel::LimitBtnDoubleClick(Handle<Image> cardImage) {
  cardImage->hitTarget = false;
  co_await Seconds(kDoubleTap);
  // Turning the page or closing the panel destroys the cards, so this one may be gone after the
  // wait.
  if (cardImage) cardImage->hitTarget = true;
}

void BookDexPanel::Turn(int pages) {
  // Stops at both ends; curr_page stays between 1 and `page`.
  if ((pages < 0 && curr_page == 1) || (pages > 0 && curr_page == page)) return;
  // Turning back shows the first logo, turning on the second. The fixed routine name lets a quick
  // second turn replace a wait still running, so the last turn decides the logo.
  RestartRoutine(WaitLogo(pages < 0 ? 0 : 1), "WaitLogo");
  curr_page += pages;
  CreatItem();
  audioManager.PlayAudio(PackagedClip("books/dexPageTurn"));
  pre->node().SetActive(curr_page != 1);
  next->node().SetActive(curr_page != page);
}

Routine BookDexPanel::WaitLogo(int which) {
  co_await Loaded(logos[which]);
  logo->SetSprite(logos[which]);
}

// Looks up the children "New" and "Frame" by name and uses them untested, so CreatItem has to add
// both before it adds this component.
void DexItem::OnCreate() {
  GetMainInfo();
  dexImg = node().Get<Image>();
  dexImg->color = kClearWhite;
  newImg = node().Find("New")->Get<Image>();
  newImg->node().SetActive(false);
  frame = node().Find("Frame")->Get<Image>();
  StartRoutine(LoadSource());
}

Routine DexItem::LoadSource() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.newSp);
  newImg->SetSprite(art.newSp);
  co_await Loaded(art.DexFrame);
  // Setting frameBG is what releases WaitLoad, which may then show the picture while this routine
  // still waits for the default frame.
  frameBG = art.DexFrame;
  co_await Loaded(art.DexDefaultBG);
  defaultBG = art.DexDefaultBG;
  // Without this test, a default frame that arrives late would replace the one ShowPicture has
  // already set.
  if (!frame->sprite()) frame->SetSprite(defaultBG);
}

void DexItem::Init(int card, const model::ImageFile& picture, std::function<void(const Sprite&)> loaded,
                   Sprite cached) {
  BindUIEvent({UIEventCode::DexUpdate});
  index = card;
  StartRoutine(WaitLoad(picture, std::move(loaded), std::move(cached)));
}

// Takes its arguments by value, because the routine goes on after Init has returned and its
// references may no longer hold.
Routine DexItem::WaitLoad(model::ImageFile picture, std::function<void(const Sprite&)> loaded, Sprite cached) {
  // ShowPicture puts frameBG on the frame, so even a cached picture has to wait for it.
  co_await Until([this] { return static_cast<bool>(frameBG); });
  frame->color = kClearWhite;
  if (cached) co_return ShowPicture(cached);
  // A card without a picture keeps its default frame.
  if (picture.localPath.empty()) {
    frame->color = kWhite;
    co_return;
  }
  HttpRequest::Instance().GetLocalTexture2D(picture.localPath, picture.size,
                                            {*this, [this, loaded](const TextureRef& texture) {
                                               // Without a texture the shared slot stays empty, so
                                               // the next time this page is built the picture is
                                               // requested again.
                                               if (!texture) return;
                                               const Sprite sprite = Tools::CreateSprite(texture);
                                               if (loaded) loaded(sprite);
                                               ShowPicture(sprite);
                                             }});
}

void DexItem::ShowPicture(const Sprite& sprite) {
  dexImg->SetSprite(sprite);
  dexImg->color = kWhite;
  frame->SetSprite(frameBG);
  frame->color = kWhite;
  CheckPlayerPrefs();
}

// Reads the preferences afresh each time, so a mark made from the viewer counts at once. With
// nothing stored yet, the card is new.
void DexItem::CheckPlayerPrefs() {
  const std::string key = DexReadKey(main, levelProgress.curr_MaxMonth, index);
  const std::vector<std::string> read = ReadList();
  newImg->node().SetActive(!Prefs().Has(kReadKey) || std::ranges::find(read, key) == read.end());
}

void DexItem::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // An event without a card number yields -1, which matches no card, since their numbers start at
  // 0.
  if (eventCode == UIEventCode::DexUpdate && data.Or(-1) == index) CheckPlayerPrefs();
}

void BookDexShowPanel::OnCreate() {
  GetMainInfo();
  StartRoutine(LoadSource());
  showImg->color = kClearWhite;
  close->onClick.Connect(*this, [this] {
    node().SetActive(false);
    // Silences the card's sound, and does so before the click is played, so that the click isn't
    // stopped with it.
    audioManager.StopClipsWithoutBGM();
    audioManager.PlayAudio(SoundEnum::ClickAudio);
  });
  left->onClick.Connect(*this, [this] { Step(-1); });
  right->onClick.Connect(*this, [this] { Step(1); });
}

Routine BookDexShowPanel::LoadSource() {
  left->node().Get<Image>()->color = right->node().Get<Image>()->color = kClearWhite;
  const LoadResources& art = LoadResources::ins();
  co_await PutWhenLoaded(left->node().Get<Image>(), art.Left);
  co_await PutWhenLoaded(right->node().Get<Image>(), art.Right);
}

// The maps and the list are copied, so the viewer keeps its own when the panel clears or refills
// its maps; only the pictures are shared.
void BookDexShowPanel::Init(std::shared_ptr<const std::vector<Sprite>> cardSprites, int card,
                            const std::map<int, std::string>& paths, const std::map<std::string, ClipRef>& clips,
                            const std::vector<int>& cards) {
  sprites = std::move(cardSprites);
  audioPaths = paths;
  atlasAudios = clips;
  indexList = cards;
  const auto at = std::ranges::find(indexList, card);
  // A card that isn't in the list falls back to the first position.
  indexInList = at == indexList.end() ? 0 : static_cast<int>(at - indexList.begin());
  Put(showImg, PictureOf(card));
  UIUpdate();
}

// Shared with the grid, so that a picture that comes in after the viewer opened is shown when its card is.
Sprite BookDexShowPanel::PictureOf(int card) const {
  return sprites && card >= 0 && card < std::ssize(*sprites) ? (*sprites)[card] : Sprite();
}

void BookDexShowPanel::UIUpdate() {
  const int card = shownCard();
  if (card < 0) return;
  const auto path = audioPaths.find(card);
  // Two lookups, from card to path and from path to clip. A card without a path takes the clip
  // map's end, so the one test below covers a missing path, a missing clip and a null clip.
  const auto clip = path == audioPaths.end() ? atlasAudios.end() : atlasAudios.find(path->second);
  if (clip == atlasAudios.end() || !clip->second) {
    Log("第{}个没有音频", card);
  } else {
    audioManager.PlayAudio(clip->second);
  }
  // The mark must be stored before the event goes out, because the card answers it by reading the
  // preferences.
  MarkDexCardRead(card);
  DispatchUIEvent(UIEventCode::DexUpdate, card);
  // Of three cards, the first shows only the right arrow, the second both and the third only the
  // left.
  left->node().SetActive(indexInList > 0);
  right->node().SetActive(indexInList + 1 < std::ssize(indexList));
  const Sprite shown = PictureOf(card);
  // Fits the width to the panel's height: at 900 high, a 600 by 800 picture gives 600 * 900 / 800
  // = 675, and the panel becomes 775 wide. The lower bound of 1 prevents division by zero. Without
  // a picture the panel is 700 wide, as it was built.
  const float width = shown ? shown.size().x * panel->rect().size.y / std::max(1.f, shown.size().y) : 600;
  panel->SetRectSize({width + 100, panel->rect().size.y});
  // Moves each arrow outward by half its width, 75 for the 150 set in Build.
  left->node().position = {-left->node().rect().size.x / 2, 0};
  right->node().position = {right->node().rect().size.x / 2, 0};
}

void BookDexShowPanel::Step(int by) {
  const int to = indexInList + by;
  if (to < 0 || to >= std::ssize(indexList)) return;
  indexInList = to;
  Put(showImg, PictureOf(indexList[to]));
  // The old card's sound is stopped before the page-turn sound starts and UIUpdate plays the new
  // card's; stopping later would cut these off. UIUpdate also relies on indexInList having been
  // moved already.
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(SoundEnum::PageTurn);
  UIUpdate();
}

}  // namespace tumbo
