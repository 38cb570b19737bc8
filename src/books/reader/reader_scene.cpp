// What stands where on the picture-book reader's screen. The book is laid out for a page of 2996 by 1284, the size of
// the reference phone, and the first page's picture scales it to the screen; its left-hand page lies off screen, so a
// turned sheet curls away to the left.
#include "assets/load_resources.h"
#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_page_control.h"
#include "books/reader/new_picture_manager.h"
#include "books/reader/page_banner.h"
#include "books/reader/picture_books.h"
#include "books/reader/picture_end.h"
#include "books/reader/picture_manager.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/graphics/group.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "ui/palette.h"

namespace tumbo {

namespace {

constexpr Vec2 kPage{Tools::PhoneScreenWidth_Reference, Tools::PhoneScreenHeight_Reference};
constexpr Vec2 kArrow{170, 170}, kReturn{150, 150};
// Scaled with the screen's width, as large as the games' return button on a pad and a little larger on a phone.
constexpr Vec2 kBackButton{196, 196};
constexpr Color kPaper = Color::Hex(0xfffaf0);
constexpr Color kBars = Color::Hex(0x6b4a33);

// The pictures of a reader's frame that come from the preload cache. Every image of the frame is transparent until
// its picture is in, and each then shows it in plain white, one after the other in the order of the rows.
class ReaderSkin : public Component {
 protected:
  struct Row {
    Handle<Image> image;
    const Sprite* sprite;
  };

  virtual std::vector<Handle<Image>> All() const = 0;
  virtual std::vector<Row> Rows() const = 0;
  // Before the first wait.
  virtual void Prepare() {}

  void OnCreate() override {
    for (const Handle<Image>& image : All()) {
      if (image) image->color = kClear;
    }
    Prepare();
    StartRoutine(Load());
  }

 private:
  Routine Load() {
    for (const auto& [image, sprite] : Rows()) {
      co_await Until([sprite] { return static_cast<bool>(*sprite); });
      if (!image) continue;
      image->SetSprite(*sprite);
      image->color = kWhite;
    }
  }
};

// The newer reader's six: its backdrop stays a blank, see-through picture.
class NewPictureLoadSprite : public ReaderSkin {
 public:
  Handle<Image> mainPanel_BG, autoPlay_Background, autoPlay_Background_Checkmark, mainPanel_ReturnBtn, collect, back;

 protected:
  std::vector<Handle<Image>> All() const override {
    return {mainPanel_BG, autoPlay_Background, autoPlay_Background_Checkmark, mainPanel_ReturnBtn, collect, back};
  }
  std::vector<Row> Rows() const override {
    const LoadResources& art = LoadResources::ins();
    return {{autoPlay_Background, &art.shu},
            {autoPlay_Background_Checkmark, &art.duqu},
            {back, &art.home},
            {mainPanel_ReturnBtn, &art.newhome},
            {collect, &art.shouji}};
  }
  void Prepare() override {
    if (mainPanel_BG) mainPanel_BG->SetSprite(Art("Common/Images/blank"));
  }
};

// The older reader's eight, its end panel's among them.
class PictureLoadSprite : public ReaderSkin {
 public:
  Handle<Image> mainPanel_BG, autoPlay_Background, autoPlay_Background_Checkmark, mainPanel_ReturnBtn, collect, back,
      showDexPanel_Frame, showDexPanel_Collect;

 protected:
  std::vector<Handle<Image>> All() const override {
    return {mainPanel_BG, autoPlay_Background, autoPlay_Background_Checkmark, mainPanel_ReturnBtn, collect,
            back,         showDexPanel_Frame,  showDexPanel_Collect};
  }
  std::vector<Row> Rows() const override {
    const LoadResources& art = LoadResources::ins();
    return {{mainPanel_BG, &art.Resource_BG},
            {autoPlay_Background, &art.shu},
            {autoPlay_Background_Checkmark, &art.duqu},
            {mainPanel_ReturnBtn, &art.home},
            {back, &art.home},
            {collect, &art.shouji},
            {showDexPanel_Collect, &art.shouji},
            {showDexPanel_Frame, &art.kuang1}};
  }
};

void BuildFront(Node& node) {
  Builder page(node);
  page.Put({.size = kPage, .pivot = Vec2{0, 0}});
  page.Add<Image>().color = kPaper;
  page.Add<Group>();
  auto& control = page.Add<NewPageControl>();
  // The older reader's page; each reader's component leaves the other's pages.
  page.Add<PageControl>();
  page.Blocker("Raycast");
  // The swipe hint's group: "Hand" alone is the first page's tap hint.
  auto swipe = page.Child("SwipeHand", {.at = {600, -200}, .size = {400, 400}, .hidden = true});
  control.moveHand = swipe.Child("MoveHand", kFill).Add<SkeletonView>();
}

void BuildBack(Node& node) {
  Builder page(node);
  page.Put({.size = kPage, .pivot = Vec2{0, 0}});
  page.Add<Image>().SetSprite(Art("books/page_back"));
  page.Add<Group>();
}

// A shadow rests against the spine of the page it lies on: the left edge of a right-hand page, the right edge of a
// left-hand one.
Handle<Image> ShadowImage(Builder book, std::string name, std::string_view art, Anchor spine) {
  auto shadow = book.Image(std::move(name), {.anchor = spine, .hidden = true}, {.art = art});
  shadow->hitTarget = false;
  return shadow;
}

void BuildHotEffectPanel(Builder canvas, NewPictureManager& reader) {
  auto node = canvas.Child("HotEffectPanel", {.anchor = Anchor::Fill, .hidden = true});
  auto& panel = node.Add<ShowHotEffectPanel>();
  panel.newPictureManager = reader;
  panel.mask = canvas.node().Find("HotEffectPanel")->AddChild("Mask");
  Builder(*panel.mask).Put({});
  auto& dim = panel.mask->Add<Image>();
  dim.color = palette::kDim;
  dim.hitTarget = true;
  auto frame = node.Image("BG", {.size = {900, 700}}, {.mode = ImageMode::Sliced});
  panel.show = frame.Image("Show", {});
  panel.volume = frame.With<SkeletonView>("Volume", {.size = {160, 160}, .hidden = true});
  panel.volume->hitTarget = true;
  // Centred just outside the picture's corner, clear of the sound icon on its right edge however small it is.
  panel.close =
      frame.Button("Close", {.anchor = Anchor::TopRight, .at = {30, 30}, .size = kReturn, .pivot = Vec2{0.5f, 0.5f}});
  panel.hand = node.Image("Hand", {.at = {220, -220}, .hidden = true}, {.art = "books/finger"});
  panel.hand->Get<Image>()->SetNativeSize();
}

// What both readers hold alike: the book and its first sheet, the page-turn voices, the hint's finger, and the return
// and page buttons in the safe area, which is handed back for the reader's own controls.
Builder WireReader(ReaderCore& reader, Builder manager, BookPro& book, Node& front, Node& bg) {
  reader.ControledBook = book;
  reader.bg = bg;
  reader.pages.push_back(front);
  reader.pageTrun = PackagedClip("books/pageTrun");
  reader.switchPageAudio = PackagedClip("books/switchPageAudio");
  reader.currPageAudioTurn = PackagedClip("books/currPageAudioTurn");
  reader.hand = Art("books/finger");
  auto safe = manager.Child("SafeArea", kFill);
  reader.returnBtn = safe.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {110, -100}, .size = kBackButton});
  reader.nextBtn = safe.Button("NextBtn", {.anchor = Anchor::Right, .at = {-130, 0}, .size = kArrow});
  reader.preBtn = safe.Button("PreBtn", {.anchor = Anchor::Left, .at = {130, 0}, .size = kArrow});
  return safe;
}

// The loading overlay, with its return button. It stands on the loading scene's meadow, so that a failure's dialog
// over it shows a dimmed scene as it does everywhere else.
Node& BuildLoading(Builder canvas) {
  auto loading = canvas.Blocker("Loading", kFillHidden, kWhite);
  loading->SetSprite(Art("loading/background"));
  loading->mode = ImageMode::Cover;
  loading.Button("Back", {.anchor = Anchor::TopLeft, .size = kReturn});
  return loading.node();
}

}  // namespace

void NewPictureManager::Build(Node& root) {
  Builder scene(root);
  auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto backdrop = canvas.Image("BG", kFill, {.color = kBars});
  for (const auto& [name, anchor] : {std::pair{"Left", Anchor::Left}, std::pair{"Right", Anchor::Right},
                                     std::pair{"Top", Anchor::Top}, std::pair{"Bottom", Anchor::Bottom}}) {
    backdrop.Image(name, {.anchor = anchor, .hidden = true}, {.color = kBars});
  }

  const auto [panel, book, front] = BuildReaderBook(canvas);
  book.Shadow = ShadowImage(panel, "Shadow", "books/shadow_dark_right", Anchor::Right);
  book.ShadowLTR = ShadowImage(panel, "ShadowLTR", "books/shadow_dark_left", Anchor::Left);
  book.LeftPageShadow = ShadowImage(panel, "LeftPageShadow", "books/shadow_dark_right", Anchor::Right);
  book.RightPageShadow = ShadowImage(panel, "RightPageShadow", "books/shadow_dark_left", Anchor::Left);

  auto manager = canvas.Child("GameManager", kFill);
  auto& reader = manager.Add<NewPictureManager>();
  WireReader(reader, manager, book, front, backdrop.node());
  auto& frame = manager.Add<NewPictureLoadSprite>();
  frame.mainPanel_ReturnBtn = reader.returnBtn->node().Get<Image>();

  reader.loading = BuildLoading(canvas);

  BuildHotEffectPanel(canvas, reader);
  reader.showHotEffect = *canvas.node().Find("HotEffectPanel")->Get<ShowHotEffectPanel>();
  reader.newPictureEnd = NewPictureEnd::Build(canvas)->node();
  Instantiate("ExitPanel", canvas);
}

void PictureManager::Build(Node& root) {
  Builder scene(root);
  auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& skin = canvas.node().Add<PictureLoadSprite>();
  auto backdrop = canvas.Image("BG", kFill, {.mode = ImageMode::Cover});
  skin.mainPanel_BG = backdrop;
  backdrop.Image("Shelf", {.anchor = Anchor::Bottom, .size = {3000, 120}}, {.color = Color::Hex(0xc9975b)});

  const auto [panel, book, front] = BuildReaderBook(canvas);
  book.enableShadowEffect = false;

  auto manager = canvas.Child("GameManager", kFill);
  auto& reader = manager.Add<PictureManager>();
  const Builder safe = WireReader(reader, manager, book, front, backdrop.node());
  skin.mainPanel_ReturnBtn = reader.returnBtn->node().Get<Image>();
  auto mode =
      safe.Toggle("AutoPlay", {.anchor = Anchor::TopRight, .at = {-150, -100}, .size = {180, 180}}, {.color = kClear});
  auto face = mode.Image("Background", kFill);
  skin.autoPlay_Background = face;
  skin.autoPlay_Background_Checkmark = face.Image("Checkmark", kFill);
  mode->mark = face.node().Find("Checkmark");
  mode->SetOnSilently(true);
  reader.autoPlay = mode;

  reader.loading = BuildLoading(canvas);

  auto end = NewPictureEnd::Build(canvas);
  end->row = PictureEndRow::Older();
  end->playThroughReader = [reader = Handle<PictureManager>(reader)](const ClipRef& clip) {
    if (reader) reader->PlayAudio(clip);
  };
  skin.back = end->backBtn->node().Get<Image>();
  skin.collect = end->collectBtn->node().Get<Image>();
  skin.showDexPanel_Collect = end->collectRect->Get<Image>();
  skin.showDexPanel_Frame = end->dexFrame;
  reader.pictureShowDexPanel = end->node();
  Instantiate("ExitPanel", canvas);
}

// A progress dot of the older reader's strip.
void BuildDot(Node& node) {
  Builder dot(node);
  dot.Put({.size = {36, 36}});
  auto& picture = dot.Add<Image>();
  picture.SetSprite(LoadResources::ins().UnRead);
  picture.mode = ImageMode::Fit;
}

void RegisterPictureBooks() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate(kPageFrontTemplate, BuildFront);
  registry.AddTemplate(kPageBackTemplate, BuildBack);
  registry.AddTemplate(kDotTemplate, BuildDot);
  Get<Scenes>().Register("NewPictureBook", NewPictureManager::Build);
  Get<Scenes>().Register("PictureBook", PictureManager::Build);
}

}  // namespace tumbo
