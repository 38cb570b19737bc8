/*
 * Plays a story as a book that turns its own pages. OnCreate makes the buttons and the sound
 * source; Init then starts the loading routine, which builds a new book, fetches pictures and
 * clips, and hands over to the playing routine. That one takes the pages in turn, waiting for the
 * clip, playing it and calling Next. `sprites`, `audioClips`, `clipArrived` and `mainImgs` share
 * one page index. The end of the last page and the skip button go through Skip, which writes the
 * seen mark and calls Clear; the return button calls Clear alone.
 */
#include "games/logicfour/story_panel.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/ui/builder.h"
#include "ui/palette.h"

namespace tumbo {

namespace {

constexpr float kReferenceHeight = Tools::PhoneScreenHeight_Reference;
constexpr float kClipGap = 1;
constexpr float kSilentPage = 1;
constexpr Vec2 kButton{150, 150};
constexpr Color kPaper = Color::Hex(0xfffaf0);

}  // namespace

void StoryPanel::OnCreate() {
  GetMainInfo();
  storyImg = node().GetOrAdd<Image>();
  storyImg->color = palette::kCream;
  storyImg->hitTarget = false;
  audioSource = node().Add<SoundSource>();
  ratio = Tools::ScreenHeight() / kReferenceHeight;
  TurnPage = PackagedClip("books/pageTrun");

  Builder panel(node());
  close = panel.Button("Close", {.anchor = Anchor::TopLeft, .at = {110, -100}, .size = kButton * ratio, .hidden = true},
                       {.art = "ui/return"});
  close->onClick.Connect(*this, [this] { Clear(); });
  skip = panel.Button("Skip", {.anchor = Anchor::TopRight, .at = {-160, -100}, .size = {260, 120}, .hidden = true});
  skip->node().scale *= ratio;
  skip->onClick.Connect(*this, [this] { Skip(); });
  StartRoutine(LoadResources());
}

Routine StoryPanel::LoadResources() {
  Image& picture = *skip->node().Get<Image>();
  picture.SetSprite(Art("Common/Images/blank"));
  // In front of `::` the language looks up only types and namespaces, so this names the picture
  // cache and not the routine it stands in.
  const auto& art = LoadResources::ins();
  co_await Loaded(art.SkipBg);
  picture.SetSprite(art.SkipBg);
}

void StoryPanel::BuildBook(int pages) {
  if (bookPro) bookPro->node().Destroy();
  const float width = Tools::ScreenWidth(), height = Tools::ScreenHeight();
  Node& book = node().AddChild("BookPro");
  // The spine runs down the screen's left edge, so the page on view fills the screen and a turned one curls away.
  Builder(book).Put({.at = {-width / 2, 0}, .size = {2 * width, height}});
  // First among its siblings, so the buttons made in OnCreate stay above the book.
  book.SetSiblingIndex(0);
  auto& pro = book.Add<BookPro>();
  pro.BookPanel = book;
  pro.enableShadowEffect = false;
  pro.hasTransparentPages = false;
  pro.interactable = false;
  Builder panel(book);
  mainImgs.clear();
  for (int i = 0; i < pages; ++i) {
    auto front = panel.Image("Page" + std::to_string(2 * i), {.size = {width, height}}, {.color = kPaper});
    front.Add<Group>();
    auto picture = front.Image("MainImg", {.anchor = Anchor::Left, .pivot = Vec2(0.5f)});
    picture->SetEnabled(false);
    mainImgs.push_back(picture);
    auto back = panel.Image("Page" + std::to_string(2 * i + 1), {.size = {width, height}, .pivot = Vec2{1, 0}},
                            {.color = kPaper});
    back.Add<Group>();
    pro.papers.push_back({front.node(), back.node()});
  }
  pro.LeftPageTransform = panel.Child("LeftPageTransform");
  pro.RightPageTransform = panel.Child("RightPageTransform");
  pro.ClippingPlane = panel.Child("ClippingPlane", {.hidden = true});
  pro.ClippingPlane->Add<Mask>();
  pro.EndFlippingPaper = pages - 1;
  bookPro = pro;
}

void StoryPanel::Init(int sort, bool isAuto) {
  currSort = sort;
  Log("sort={}", sort);
  isPageFlipping = false;
  close->node().SetActive(!isAuto);
  skip->node().SetActive(true);
  StartRoutine(LoadCartoonAndAudio(), "Load");
}

Routine StoryPanel::LoadCartoonAndAudio() {
  // A number outside the list ends the routine before a book is built, so nothing plays and the
  // panel stays until a button closes it. Story 1 is the entry at index 0.
  if (currSort < 1 || currSort > std::ssize(main.logicFourStoryDetails)) co_return;
  const ResData& story = main.logicFourStoryDetails[currSort - 1];
  // As many pages as have a picture and a clip.
  const int pages = static_cast<int>(std::min(story.cartoonList.size(), story.audioList.size()));
  sprites.assign(pages, Sprite{});
  audioClips.assign(pages, nullptr);
  clipArrived.assign(pages, false);
  BuildBook(pages);
  co_await NextFrame();
  for (int i = 0; i < pages; ++i) {
    // Shared with the callback, so the flag outlives this routine if it is stopped while the
    // picture loads. It is raised for a missing picture too, which leaves the sprite empty but
    // lets the loop go on.
    auto arrived = std::make_shared<bool>(false);
    const model::ImageFile& file = story.cartoonList[i];
    HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size,
                                              {*this, [this, i, arrived](const TextureRef& texture) {
                                                 if (texture) sprites[i] = Tools::CreateSprite(texture);
                                                 *arrived = true;
                                               }});
    // Pictures load one after another, while clips are just requested here; PlayCartoon waits for
    // a clip when its page comes.
    co_await Until([arrived] { return *arrived; });
    // A clip that cannot be read arrives as none, and its page is a silent one.
    HttpRequest::Instance().GetAudioClip(story.audioList[i].localPath, {*this, [this, i](const ClipRef& clip) {
                                                                          audioClips[i] = clip;
                                                                          clipArrived[i] = true;
                                                                        }});
  }
  for (int j = 0; j < pages; ++j) {
    Image& page = *mainImgs[j];
    page.SetEnabled(true);
    page.SetSprite(sprites[j]);
    page.SetNativeSize();
    page.node().scale = Vec2(ratio);
    // The picture hangs from the page's left edge by its own middle, so half the screen width
    // centres it.
    page.node().position = {Tools::ScreenWidth() * 0.5f, 0};
  }
  for (const Paper& paper : bookPro->papers) {
    paper.Back->position = {-paper.Front->position.x, paper.Front->position.y};
    paper.Back->SetRectSize({Tools::ScreenWidth(), 2 * paper.Front->rect().size.y});
    paper.Back->scale = paper.Front->scale;
  }
  bookPro->Init();
  StartRoutine(PlayCartoon(), "Play");
}

Routine StoryPanel::PlayCartoon() {
  storyImg->hitTarget = true;
  for (int i = 0; i < std::ssize(audioClips); ++i) {
    // A clip still on its way is waited for; one that cannot be read gives its page a silent second.
    co_await Until([this, i] { return static_cast<bool>(clipArrived[i]); });
    const ClipRef clip = audioClips[i];
    if (clip) audioSource->Play(clip);
    co_await Seconds(clip ? LengthOf(clip) + kClipGap : kSilentPage);
    Next();
    co_await Seconds(PageFlipTime * 0.5f);
  }
  // Has to be the last step: Skip ends in Clear, which stops the panel's routines, this one among
  // them.
  Skip();
}

void StoryPanel::Next() {
  if (isPageFlipping || !bookPro || bookPro->CurrentPaper() >= std::ssize(bookPro->papers)) return;
  audioManager.PlayAudio(TurnPage, 1);
  isPageFlipping = true;
  PageFlipper::FlipPage(*bookPro, PageFlipTime * 0.5f, FlipMode::RightToLeft, [this] { isPageFlipping = false; });
}

void StoryPanel::Skip() {
  // The passed level comes as text: "11" gives 10 and "10" gives 9. Text that is no number counts
  // as 0, and the floor keeps that from becoming -1.
  const int passed = std::max(ParseInt(main.passedLevel).value_or(0) - 1, 0);
  const std::string key = StorySeenKey(main, levelProgress.currSceneMaxLevel, levelProgress.previewMode, passed);
  Log("{}{}", levelProgress.previewMode ? "预览模式 写入故事缓存" : "写入故事缓存", key);
  Prefs().SetInt(key, ParseInt(main.locatedLevel).value_or(0));
  Clear();
}

void StoryPanel::Clear() {
  // A turn that is under way ends here, so that the book opens on its first page next time and can turn again.
  if (bookPro) {
    if (PageFlipper* flipper = bookPro->node().Get<PageFlipper>(); flipper && flipper->isFlipping) {
      flipper->isFlipping = false;
      // Dropping the callback loses nothing, because its one task, clearing isPageFlipping, is
      // done below.
      flipper->finish = nullptr;
      flipper->SetEnabled(false);
      bookPro->Flip();
    }
  }
  isPageFlipping = false;
  StopAllRoutines();
  node().SetActive(false);
  audioManager.StopClipsWithoutBGM();
  if (audioSource) {
    audioSource->Stop();
    audioSource->clip = nullptr;
  }
  for (const Handle<Image>& page : mainImgs) {
    if (page) page->SetEnabled(false);
  }
  storyImg->hitTarget = false;
  if (bookPro) bookPro->Init();
  // Sent last, when the panel is already hidden and silent; skipping, finishing and closing all
  // meet here, so each sends it once.
  DispatchUIEvent(UIEventCode::AutoPlayAudio);
}

void RegisterStoryPlayer() { Get<Registry>().AddComponent<StoryPanel>(kStoryPlayer); }

}  // namespace tumbo
