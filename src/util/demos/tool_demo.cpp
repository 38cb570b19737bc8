/*
 * Shows one feature of the utility layer per page, with a table that gives each page its title,
 * its set-up and its work on fixed steps. OnStart reads the page number from the store, builds
 * that page and adds the two paging buttons. A press stores the new number and loads the scene
 * again, so each page starts with a new controller and nothing has to be taken down by hand.
 * Set-ups leave what they make in handles of the controller, which the steps, click handlers and
 * late replies then use.
 */
#include "util/demos/tool_demo.h"

#include <algorithm>
#include <filesystem>

#include "core/host.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input_field.h"
#include "util/kiv_audio_manager.h"
#include "util/kiv_gestures.h"
#include "util/kiv_screenshot.h"
#include "util/kiv_tween.h"
#include "util/kiv_up_load_bi_log.h"
#include "util/kiv_video.h"
#include "util/kiv_views.h"
#include "util/wav.h"

namespace tumbo::demos {
namespace {

using Controller = KivToolDemoController;
using Step = void (Controller::*)();

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kStockSize{100, 100};
constexpr char kDemoPicture[] = "/img/20220916/7dc4d9a1f9c040069e533bb8fd776216.png";
constexpr char kClientId[] = "nd-btsac-dls";

// MyData takes its fields from this list, each given as a type and a name. SaveAndLoad writes the
// record to a file and reads it back, so a field added here joins that round trip.
#define MY_DATA(F) F(JsonText, id) F(int, intData)
TUMBO_RECORD(MyData, MY_DATA);
#undef MY_DATA

// These names are the keys that VersionList writes, which is what lets JsonDataHandle read its own
// text back into a record. Renaming one means renaming the key as well.
#define VERSION_DATA(F) \
  F(JsonText, cbsNumber) F(JsonText, yearsMonth) F(JsonText, purchaseTime) F(JsonText, versionMark)
TUMBO_RECORD(ReceiveVersionData, VERSION_DATA);
#undef VERSION_DATA

#define RECEIVE_DATA(F) F(JsonText, role) F(JsonList<ReceiveVersionData>, version)
TUMBO_RECORD(ReceiveData, RECEIVE_DATA);
#undef RECEIVE_DATA

// Work is held as pointers to controller methods, called on the running controller. A null pointer
// means that the page has nothing to do at that point: a page with keys or a timer only has no
// set-up, and a still page has no step.
struct Page {
  const char* title;
  Step setUp = nullptr;
  Step step = nullptr;  // On every fixed step.
};

// One row per page. Pages 34 and 46 share their work.
const Page kPages[kPageCount] = {
    {"0-运行时加载预制体，显示并设置", &Controller::ShowGameObjectFromPrefab},
    {"1-UI:代码创建空物体、图片、按钮、开关和文字", &Controller::CreateInCode},
    {"2-UI:预制体和代码创建空物体、图片、按钮、开关、文字、输入框和滑块", &Controller::CreateFromPrefabs},
    {"3-(1)图片设平铺(背景常用)。(2)四个角固定，中间可拉伸。(3)只显示mask范围的图片。(4)角度旋转",
     &Controller::ImageKinds},
    {"4-代码实例化VerticalLayoutGroup", &Controller::LayoutGroup},
    {"5-代码实例化HorizontalGroup", &Controller::LayoutGroup},
    {"6-代码实例化GridLayoutGroup", &Controller::LayoutGroup},
    {"7-代码实例化ScrollViewVertical", &Controller::ScrollViewPage},
    {"8-代码实例化ScrollViewHorizontal", &Controller::ScrollViewPage},
    {"9-代码实例化ScrollViewVerticalGrid", &Controller::ScrollViewPage},
    {"10-代码实例化ScrollViewHorizontalGrid", &Controller::ScrollViewPage},
    {"11-拖拽", &Controller::DragButton},
    {"12-碰撞检测", &Controller::CollsionCheckInit, &Controller::CollsionCheck},
    {"13-SkeletonView动画", &Controller::SpineAnimations},
    {"14-tween动画", &Controller::DoAnimationStart},
    {"15-文字逐个显示", &Controller::TextShow},
    {"16-播放gif", &Controller::PlayGifs},
    {"17-线的显示", &Controller::LineShow},
    {"18-数据存储", &Controller::SaveAndLoad},
    {"19-比特数组与文件相互转换", &Controller::BytesFileChange},
    {"20-加载只读文件夹里的文本、音效、音乐和资源包(资源包请用LZ4压缩)", &Controller::LoadNoResourcesPathFiles},
    {"21-协程", &Controller::CoroutineDemo},
    {"22-post方式1访问网络接口，参数为Pairs", &Controller::PostRequest1},
    {"23-post方式2访问网络接口，参数为Dictionary", &Controller::PostRequest2},
    {"24-post方式3访问网络接口，参数为json字符串格式(字典转换)", &Controller::PostRequest3},
    {"25-post方式4访问网络接口，参数是json字符串格式(哈希表，数据可自定义类型)", &Controller::PostRequest4},
    {"26-post方式5访问网络接口，参数是json字符串格式(哈希表，数据可自定义类型)，参数更复杂", &Controller::PostRequest5},
    {"27-get方式访问网络接口，参数&拼接", &Controller::GetRequest},
    {"28-get方式访问网络接口，参数/拼接", &Controller::GetRequest2},
    {"29-网络上传文件", &Controller::UploadFileRequest},
    {"30-网络下载文件", &Controller::DownLoadFileRequest},
    {"31-压缩本地文件", &Controller::ZipFiles},
    {"32-解压缩本地文件", &Controller::UpZipFile},
    {"33-请求接口A，如果token过期，通过refreshtoken请求新token，再请求接口A", &Controller::RefreshTokenRequestDemo},
    {"34-网络模块", &Controller::UploadBILog},
    {"35-录音", &Controller::Record},
    {"36-打开摄像头", &Controller::OpenCamera},
    {"37-关闭摄像头", &Controller::CloseCamera},
    {"38-播放视频", &Controller::ShowVideo},
    {"39-json数据处理", &Controller::JsonDataHandle},
    {"40-定时器任务", nullptr, &Controller::IntervalTimer},
    {"41-tween动画-平移", &Controller::MoveImageInit, &Controller::MoveImage},
    {"42-帧动画，按A键播放，S键暂停，D键继续", nullptr, &Controller::FrameAnimationKeys},
    {"43-截图，Q和W键全屏截图，E键区域截图，R键区域截图(特定相机KivCamera)", nullptr, &Controller::ScreenShotKeys},
    {"44-Slider环形效果", &Controller::SetSliderRoundPrefab},
    {"45-音频播放,点击切换场景继续播放BGM以及切换BGM和播放SE", &Controller::PlayAudio},
    {"46-上传阿里云BI数据", &Controller::UploadBILog},
};

// One layout group page. The constraint is a column count and is applied to grids only; an empty
// size leaves the template's own size as it is.
struct LayoutRow {
  const char* prefab;
  const char* name;
  Vec2 spacing;
  int constraint;
  std::optional<Vec2> size;
};

// The order is that of pages 4 to 6, because LayoutGroup picks the row by the page number less 4.
const LayoutRow kLayouts[] = {
    {"VerticalLayoutGroup", "verticalLayoutGroup", {0, 10}, 0, Vec2{100, 500}},
    {"HorizontalLayoutGroup", "HorizontalLayoutGroup", {10, 0}, 0, Vec2{500, 100}},
    {"GridLayoutGroup", "GridLayoutGroup", {10, 10}, 4, std::nullopt},
};

// One scroll page: what BuildScrollList is to make, and how the control button moves it. The
// scroll function is a plain pointer, so the lambdas in the table can capture nothing and get the
// list and the index as arguments.
struct ScrollRow {
  ScrollListPlan plan;
  bool adaptsToScreen;
  const char* control;
  void (*scroll)(const ScrollList& list, int index);
  int index;
};

// The order is that of pages 7 to 10, because ScrollViewPage picks the row by the page number less
// 7.
const ScrollRow kScrolls[] = {
    {{.prefab = "ScrollViewVertical",
      .viewSize = {500, 789},
      .spacing = {0, 153},
      .items = 5,
      .itemSize = {500, 345},
      .itemPivot = Vec2(0, 0),
      .firstLabel = 1},
     false,
     "buttonControlScrollView",
     [](const ScrollList& list, int index) {
       // The size of the first item stands for that of all of them, which holds as the plan gives
       // every item the same size. front() needs a list with at least one item, and this plan
       // makes five.
       KivTool::ScrollViewMoveToItemVertical(*list.view, *list.content, list.items.front()->size.y, index);
     },
     2},
    {{.prefab = "ScrollViewHorizontal",
      .viewSize = {789, 500},
      .spacing = {23, 0},
      .items = 5,
      .itemSize = {345, 500},
      .firstLabel = 1},
     true,
     "buttonControlScrollView",
     [](const ScrollList& list, int index) {
       KivTool::ScrollViewMoveToItemHorizontal(*list.view, *list.content, list.items.front()->size.x, index);
     },
     2},
    {{.prefab = "ScrollViewVerticalGrid",
      .viewSize = {500, 800},
      .spacing = {20, 20},
      .cell = {240, 240},
      .columns = 2,
      .items = 25},
     false,
     "buttonControlScrollView",
     [](const ScrollList& list, int index) {
       KivTool::ScrollViewMoveToItemVerticalGrid(*list.view, *list.content, index);
     },
     2},
    {{.prefab = "ScrollViewHorizontalGrid",
      .viewSize = {789, 789},
      .spacing = {45, 78},
      .cell = {234, 123},
      .rows = 3,
      .items = 25},
     false,
     "buttonControlVerticalScrollView",
     [](const ScrollList& list, int index) {
       KivTool::ScrollViewMoveToItemHorizontalGrid(*list.view, *list.content, index);
     },
     3},
};

const UtilityDemo& Endpoints() { return host::settings().demo; }

// A reply as the log may show it: the members that carry tokens are left out.
std::string WithoutTokens(const std::string& body) {
  const auto parsed = Json::Parse(body);
  // A body that is not a JSON object cannot be sorted by member, so it is held back whole if it
  // has "oken" anywhere. Leaving out the first letter matches both "token" and "Token".
  if (!parsed || !parsed->isObject()) return body.find("oken") == std::string::npos ? body : "(not shown)";
  Json::Object kept;
  for (const auto& [key, value] : parsed->members()) {
    std::string lower = key;
    // The conversion to unsigned char is needed because std::tolower is undefined for negative
    // values, which bytes of non-English text become where char is signed.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The test is on the end of the lower-case name: "access_token" and "refreshToken" are
    // dropped, while "token_type" and "expires_in" stay in the log.
    if (!lower.ends_with("token")) kept.emplace_back(key, value);
  }
  return Json(std::move(kept)).Dump();
}

// PostRequest1 and RefreshToken both send this form, so a change to the grant reaches both pages.
Pairs RefreshForm(const std::string& refreshToken) {
  return {{"grant_type", "refresh_token"}, {"client_id", kClientId}, {"refresh_token", refreshToken}};
}

// Every value is text here, numbers included. PostRequest3 sends the members as they stand, and
// PostRequest4 walks over the same list and turns some of them into JSON numbers.
Pairs BehaviourMembers() {
  return {{"deviceBrand", "iPhone 6s Plus"},
          {"operSource", "3"},
          {"lmsSource", "2"},
          {"lmsVersion", "4.4.1"},
          {"deviceId", "965x27n588z73w2gq56"},
          {"operaName", "3"},
          {"blockName", "课程"},
          {"operaElement", "课程计划页"},
          {"startDate", ""},
          {"endDate", ""},
          {"operaTime", "0"},
          {"operaPercentage", "0"},
          {"element1", "Fimra版"},
          {"element2", "202301"},
          {"element3", ""},
          {"element4", "学习计划"},
          {"elementPath", ""},
          {"elementId", ""},
          {"operaDesc", ""},
          {"operEntry", ""}};
}

// An array with a single object. PostRequest5 sends it and JsonDataHandle reads it back, so both
// depend on its keys.
Json VersionList() {
  return Json(Json::Array{
      Json(Pairs{{"cbsNumber", "36"}, {"yearsMonth", "202209"}, {"purchaseTime", "2021-11-04"}, {"versionMark", ""}})});
}

// The bearer is the whole value of the header: nothing is put before it here, so the caller must
// bring the scheme along, as RefreshToken does. Uploads pass false for json, since their body is
// multipart and not JSON.
void SetAuthorization(HttpCall& call, const std::string& bearer, bool json) {
  if (json) call.headers.emplace_back("Content-Type", "application/json");
  call.headers.emplace_back("Authorization", bearer);
}

// The page of a stored number, which comes from the store and may be any at all; none past either end.
const Page* PageAt(int number) { return number >= 0 && number < kPageCount ? &kPages[number] : nullptr; }

}  // namespace

void Controller::OnCreate() { initData(); }

// Uses "VideoPlayGameObject" and the node "Position", both of which must be there by now.
// RegisterToolDemo fills the handle only after it has added the controller, so this relies on
// OnCreate coming after the scene's builder has done that.
void Controller::initData() {
  AddKivTool();
  node().GetOrAdd<KivSlideLongPress>();
  audioSource = node().GetOrAdd<SoundSource>();
  // The scene normally gives the controller the player inside the panel; the component on the
  // controller's own node is made only when that handle is empty.
  if (!videoPlayer) videoPlayer = node().GetOrAdd<VideoPlayer>();
  VideoPlayGameObject->SetActive(false);
  // Zero leaves room for one token refresh in RefreshTokenRequestDemo. As each page has a new
  // controller, the allowance starts over with each visit.
  retry = 0;
  moveX = 50;
  moveY = -100;
  // The title is made empty here and gets its words in PageView. It stays empty if the stored
  // number names no page.
  InstTextPrefab(pageViewTextPrefab, "");
  token = Endpoints().token;
  refreshToken = Endpoints().refreshToken;
  PageViewMax = kPageCount - 1;
}

// The flag is set last, so that no fixed step can work on objects that the set-up has not yet
// made.
void Controller::OnStart() {
  PageView();
  PageViewController();
  pageBuilt = true;
}

// Without a stored number the first page is shown. A number outside the table builds no page, yet
// OnStart still adds the paging buttons, so the user can get back to a page that exists.
void Controller::PageView() {
  PageViewIndex = KivTool::LoadInt(kPageStore, 0);
  const Page* page = PageAt(PageViewIndex);
  if (!page) return;
  // Remembered apart from PageViewIndex, which OnFixedUpdate reads from the store again and again;
  // the two are compared there before a page may do its work.
  builtPage = PageViewIndex;
  changeTextPrefab(*pageViewTextPrefab, page->title, {0.5f, 0.1f});
  // The set-up runs after the number is known, because methods that serve several pages, such as
  // LayoutGroup, choose their row by PageViewIndex.
  if (page->setUp) (this->*page->setUp)();
}

// Makes the two arrows and ties each to ChangePage. With a last page of 46, a press of ">" on 46
// gives min(46, 47) = 46 and so loads the same page again, and a press of "<" on 0 gives max(0,
// -1) = 0.
void Controller::PageViewController() {
  const auto paging = [](const char* sign, Vec2 at) {
    Node& button = InstantiatePrefab("Button", "Position");
    button.name = sign;
    KivTool::SizeDelta(button, kStockSize);
    LabelOf(button).text = sign;
    LabelOf(button).fontSize = 60;
    KivTool::AnchorMinMax(button, at);
    return Handle<Button>(*button.Get<Button>());
  };
  leftButton = paging("<", {0.1f, 0.5f});
  rightButton = paging(">", {0.9f, 0.5f});
  // Each button stops at its own end only. The stored number may be any at all, so the step is taken where it
  // cannot overflow.
  leftButton->onClick.Connect(
      *this, [this] { ChangePage(static_cast<int>(std::max<int64_t>(0, int64_t{PageViewIndex} - 1)), "leftButton"); });
  rightButton->onClick.Connect(*this, [this] {
    ChangePage(static_cast<int>(std::min<int64_t>(PageViewMax, int64_t{PageViewIndex} + 1)), "rightButton");
  });
}

void Controller::ChangePage(int page, const char* side) {
  // This page is on its way out, and must not do the next one's work in the steps that remain to it.
  pageBuilt = false;
  PageViewIndex = page;
  // The number has to be in the store before the scene loads, as the next controller learns its
  // page from there and from nowhere else.
  KivTool::SaveInt(kPageStore, page);
  Log("{} PageViewIndex = {}", side, page);
  LoadScene("KivToolDemo");
}

// The store is read on every step, but a page only ever does its own work: another page's objects are not here.
void Controller::OnFixedUpdate() {
  // OnStart sets this flag at its end and ChangePage clears it at its start, so page work is
  // confined to the time between the two.
  if (!pageBuilt) return;
  PageViewIndex = KivTool::LoadInt(kPageStore, 0);
  const Page* page = PageAt(PageViewIndex);
  // The number must name a page and also be the page that was built. If page 12 is on screen and
  // the store says 41, MoveImage would otherwise run without the image that its set-up makes.
  if (!page || PageViewIndex != builtPage) return;
  if (page->step) (this->*page->step)();
}

// The camera that page 36 opened goes out with its page.
void Controller::OnDestroy() { KivTool::CloseCamera(webCameraTexture); }

// Restyles a text that InstTextPrefab has made into a page title: centred, on one line, and no
// wider than 80 percent of the screen. The width is read from the screen at the time of the call.
void Controller::changeTextPrefab(Node& text, const std::string& words, Vec2 at) {
  Text& label = *text.Get<Text>();
  label.text = words;
  label.align = kMiddle;
  label.fontSize = 60;
  label.wraps = false;
  // Overflowing past the screen would cut the longest titles off, so those shrink instead.
  label.shrinksToFit = true;
  KivTool::SizeDelta(text, {ScreenSize().x * 0.8f, 160});
  KivTool::AnchorMinMax(text, at);
}

// The caller's handle is set to the new text, so pages pass either a field of the controller or a
// local handle. The size and the anchors are defaults that a caller may change afterwards.
void Controller::InstTextPrefab(Handle<Node>& field, const std::string& words) {
  Node& text = InstantiatePrefab("Text", "Position");
  field = text;
  Text& label = *text.Get<Text>();
  label.text = words;
  label.color = kBlack;
  label.fontSize = 100;
  KivTool::AnchorMinMax(text, {0.3f, 0.5f});
}

void Controller::InstGameObjectPrefab(Handle<Node>& field, Vec2 at) {
  Node& made = InstantiatePrefab("GameObject", "Position");
  KivTool::SizeDelta(made, kStockSize);
  KivTool::AnchorMinMax(made, at);
  field = made;
}

Node& Controller::InstImagePrefab(Vec2 at) {
  Node& image = InstantiatePrefab("Image", "Position");
  KivTool::SizeDelta(image, kStockSize);
  KivTool::AnchorMinMax(image, at);
  return image;
}

// Makes a captioned button whose click is tied to the controller, and also keeps it in
// pageButtons. The label comes from LabelOf, so the button has to be made from the "Button"
// template.
Node& Controller::InstButton(Vec2 at, const std::string& name, const std::string& caption,
                             std::function<void()> click) {
  Node& button = InstantiatePrefab("Button", "Position");
  button.name = name;
  KivTool::SizeDelta(button, {220, 120});
  KivTool::AnchorMinMax(button, at);
  LabelOf(button).text = caption;
  auto& control = *button.Get<Button>();
  control.onClick.Connect(*this, std::move(click));
  pageButtons.push_back(control);
  return button;
}

// Page 0.
void Controller::ShowGameObjectFromPrefab() {
  Node& image = InstantiatePrefab("Image", "BG");
  // The image starts under "BG" and is then moved, to show a change of parent. Its size and
  // anchors are set after the move, so that they are worked out against "Position", where it
  // stays.
  KivTool::SetParent(image, "Position");
  image.name = "ShowGameObjectFromPrefab";
  KivTool::SizeDelta(image, kStockSize);
  KivTool::AnchorMinMax(image, kMiddle);
  // The handle is copied into the callback, which gets the image as its owner, so it uses nothing
  // that lives on this method's stack when the texture arrives.
  Handle<Image> shown = *image.Get<Image>();
  KivTool::GetLocalTexture(
      image, "KivUtility/Images/kivbutton0.png", false,
      {image, [shown](const TextureRef& texture) { shown->SetSprite(KivTool::GetSpriteFromTexture(texture, true)); }});
}

// Page 1.
void Controller::CreateInCode() {
  Node& empty = KivTool::CreateElement("Position");
  empty.name = "gameObjectTest";
  KivTool::SetParent(empty, "BG");
  KivTool::AnchorMinMax(empty, {0.15f, 0.5f});

  Node& image = KivTool::CreateImage("Position");
  image.name = "imageTest";
  image.Get<Image>()->SetSprite(Art(kStockSprite));
  KivTool::AnchorMinMax(image, {0.25f, 0.5f});

  Node& button = KivTool::CreateButton("Position");
  button.name = "buttonTest";
  button.Get<Image>()->SetSprite(Art(kStockSprite));
  button.Get<Button>()->onClick.Connect(*this, [this] { Report("buttonTest onClick"); });
  KivTool::AnchorMinMax(button, {0.35f, 0.5f});

  Node& toggle = KivTool::CreateToggle("Position");
  toggle.name = "toggleTest";
  Handle<Image> tinted = *toggle.Get<Image>();
  tinted->SetSprite(Art(kStockSprite));
  toggle.Get<Toggle>()->onChange.Connect(*this, [this, tinted](bool on) {
    Report("toggleTest onClick = {}", on ? "True" : "False");
    // Magenta marks the on state, and white brings back the sprite's own colours, since the tint
    // multiplies them.
    tinted->color = on ? Color{1, 0, 1, 1} : Color{1, 1, 1, 1};
  });
  KivTool::AnchorMinMax(toggle, {0.45f, 0.5f});

  Text& text = KivTool::CreateText("版本Version1.0", "Position", kBlack, 100, true);
  text.node().name = "textTest";
  KivTool::AnchorMinMax(text.node(), {0.68f, 0.5f});
}

// Page 2.
void Controller::CreateFromPrefabs() {
  const auto placed = [](std::string_view prefab, Vec2 size, Vec2 at) -> Node& {
    Node& made = InstantiatePrefab(prefab, "Position");
    KivTool::SizeDelta(made, size);
    KivTool::AnchorMinMax(made, at);
    return made;
  };
  placed("GameObject", kStockSize, {0.2f, 0.7f});
  placed("Image", kStockSize, {0.3f, 0.7f});
  Node& button = placed("Button", kStockSize, {0.4f, 0.7f});
  button.Get<Image>()->SetSprite(Art(kStockSprite));
  button.Get<Button>()->onClick.Connect(*this, [this] { Report("buttonPrefab onClick"); });
  Node& toggle = placed("Toggle", kStockSize, {0.5f, 0.7f});
  toggle.Get<Toggle>()->onChange.Connect(
      *this, [this](bool on) { Report("togglePrefab onClick = {}", on ? "True" : "False"); });
  Handle<Node> text;
  InstTextPrefab(text, "123Test测试");
  Node& field = placed("InputField", {400, 200}, {0.65f, 0.4f});
  field.Get<InputField>()->onChange.Connect(*this,
                                            [this](const std::string& now) { Report("实时输入内容 = {}", now); });
  field.Get<InputField>()->onEndEdit.Connect(*this,
                                             [this](const std::string& now) { Report("结束时输入内容 = {}", now); });
  Node& slider = placed("Slider", {200, 100}, {0.65f, 0.7f});
  auto& bar = *slider.Get<Slider>();
  bar.interactable = true;
  // The value is set silently and before the handler is connected, so that building the page does
  // not report a change that the user did not make.
  bar.SetValueSilently(0.2f);
  bar.onChange.Connect(*this, [this](float value) { Report("滑块变化的值 = {}", value); });
}

// Page 3.
void Controller::ImageKinds() {
  Node& tiled = InstImagePrefab({0.2f, 0.5f});
  KivTool::ImageToTiled(*tiled.Get<Image>(), 1);
  KivTool::SizeDelta(tiled, {300, 300});

  Node& sliced = InstImagePrefab({0.42f, 0.5f});
  Handle<Image> slicedImage = *sliced.Get<Image>();
  KivTool::GetLocalTexture(sliced, "KivUtility/Images/kivbutton0.png", false,
                           {sliced, [slicedImage](const TextureRef& texture) {
                              // The border of 5 on each side has to be on the sprite for the
                              // sliced mode to have corners to keep. After that the node can be
                              // stretched to 200 by 200 with only the middle parts growing.
                              slicedImage->SetSprite(KivTool::GetSpriteFromTexture(texture, Insets::All(5)));
                              KivTool::ImageToSliced(*slicedImage);
                              KivTool::SizeDelta(slicedImage->node(), {200, 200});
                            }});

  Node& mask = InstImagePrefab({0.62f, 0.5f});
  mask.Get<Image>()->SetSprite(Art("AnimationTest/FrameAnimation/jw_0"));
  // The mask's own picture is drawn as well as used as the window; without this only the image
  // inside it would show.
  mask.Add<Mask>().showGraphic = true;
  // The name has to be set before the next image is made, because InstantiatePrefab finds the
  // parent by it. The child is 200 by 200 in a window of 120 by 100, so that the cut is plain to
  // see.
  mask.name = "imageMask";
  KivTool::SizeDelta(mask, {120, 100});
  Node& inside = InstantiatePrefab("Image", "imageMask");
  KivTool::SizeDelta(inside, {200, 200});

  Node& turned = InstImagePrefab({0.8f, 0.5f});
  KivTool::Rotation(turned, 120);
}

// Pages 4 to 6.
void Controller::LayoutGroup() {
  // Page 4 gives row 0 and page 6 gives row 2. The index is not checked, so only the three pages
  // that match the rows may use this method; if they move in the page table, the 4 must move with
  // them.
  const LayoutRow& row = kLayouts[PageViewIndex - 4];
  Node& group = InstantiatePrefab(row.prefab, "Position");
  group.name = row.name;
  auto& layout = *group.Get<Layout>();
  layout.spacing = row.spacing;
  // Only the grid template has a Grid. Its count of 4 sets the five buttons out as a row of four
  // and a row of one.
  if (auto* grid = group.Get<Grid>()) grid->columns = row.constraint;
  if (row.size) KivTool::SizeDelta(group, *row.size);
  KivTool::AnchorMinMax(group, kMiddle);
  for (int index = 0; index < 5; ++index) {
    // The parent is looked up by the name given to the group above, which is why the group is
    // renamed before the buttons are made.
    Node& button = InstantiatePrefab("Button", row.name);
    KivTool::SizeDelta(button, kStockSize);
    LabelOf(button).text = std::to_string(index + 1);
  }
}

// Pages 7 to 10.
void Controller::ScrollViewPage() {
  // Page 7 gives row 0 and page 10 gives row 3, again without a check. The click handler keeps a
  // reference to the row, which stays valid because the table lives as long as the program.
  const ScrollRow& row = kScrolls[PageViewIndex - 7];
  // The list is kept in a field and not in a local, since the click handler needs its view,
  // content and items long after this method has returned.
  scrollList = BuildScrollList(row.plan, *FindNode("Position"));
  if (row.adaptsToScreen) KivTool::Adapt(*scrollList.view, 0, false);
  Node& control = KivTool::CreateButton("Position");
  control.name = row.control;
  control.Get<Image>()->SetSprite(Art(kStockSprite));
  KivTool::AnchorMinMax(control, {0.2f, 0.5f});
  controlButton = control;
  control.Get<Button>()->onClick.Connect(*this, [this, &row] { row.scroll(scrollList, row.index); });
}

// Page 11.
void Controller::DragButton() {
  Node& button = KivTool::CreateButton("Position");
  button.name = "buttonDrag";
  button.Get<Image>()->SetSprite(Art(kStockSprite));
  KivTool::AnchorMinMax(button, kMiddle);
  button.Add<KivTapDrag>();
  buttonA = button;
}

// Page 12.
void Controller::CollsionCheckInit() {
  const auto made = [](const char* name, Vec2 at) -> Node& {
    Node& button = KivTool::CreateButton("Position");
    button.name = name;
    button.Get<Image>()->SetSprite(Art(kStockSprite));
    KivTool::AnchorMinMax(button, at);
    return button;
  };
  buttonA = made("buttonA", {0.6f, 0.2f});
  buttonA->Add<KivTapDrag>();
  buttonB = made("buttonB", {0.6f, 0.8f});
}

void Controller::CollsionCheck() {
  // This runs on every fixed step, and IntervalHandle decides when the test is due. AddKivTool
  // starts its shared countdown over for each new controller, so the wait does not carry on from
  // the page before.
  KivTool::IntervalHandle(intervalTimeCollsion, [this] {
    // The test is of one point, A's position turned into screen coordinates, against the area of
    // B. Both buttons come from CollsionCheckInit, which must have run first.
    if (KivTool::isInObject(*buttonB, KivTool::ToScreenPosition(buttonA->worldPosition()))) Report("isInObject");
  });
}

// Page 13.
void Controller::SpineAnimations() {
  constexpr char kSkeleton[] = "KivUtility/Animations/spine/skeleton_SkeletonData";
  // A skeleton that cannot be had comes back as null, so each of the three is tested before use,
  // and one that is missing does not keep the others from showing.
  SkeletonView* first = KivTool::GetSpineFromResPath(kSkeleton, "BG");
  if (first) {
    first->Loop("win");
    Handle<SkeletonView> frozen = *first;
    // A time scale of 0 freezes the skeleton in the pose that it has at the end of its first
    // round, although the animation was started as a loop.
    first->completed.Connect(*this, [frozen](const std::string&) { frozen->timeScale = 0; });
    first->eventFired.Connect(*this, [this](const SkeletonEvent& event) {
      if (event.name == "test") Report("触发事件逻辑");
    });
    Report("检索出所有的事件: ");
    for (const SkeletonEvent& event : first->data()->events) Report("{}", event.name);
  }
  KivTool::GetLocalABFiles(
      "spines/spine.number", false, 0,
      {*this, [this](const std::shared_ptr<Bundle>& bundle) {
         SkeletonView* second = KivTool::GetSpineFromAB(bundle.get(), "skeleton_SkeletonData", "BG");
         if (!second) return;
         KivTool::AnchoredPosition(second->node(), {0, -100});
         second->Loop("win");
         Handle<Node> hidden = second->node();
         // The second skeleton is hidden at the end of its first round. The handle is copied into
         // the handler, as the pointer is a local of the bundle callback.
         second->completed.Connect(*this, [hidden](const std::string&) { hidden->SetActive(false); });
       }});
  if (SkeletonView* third = KivTool::GetSpineFromResPath(kSkeleton, "BG")) {
    KivTool::AnchoredPosition(third->node(), {0, 100});
    third->Loop("draw");
  }
}

// Page 14.
void Controller::DoAnimationStart() {
  using namespace KivTool;
  // With this setting the end values are added to the start values: a scale of 1 moved by {1, 1}
  // ends at 2, and a turn of 270 degrees counts from the angle at the start.
  const TweenSettings relative{.isRelative = true};
  DoRotate(InstImagePrefab({0.1f, 0.8f}), {0, 0, 270}, 10, relative);
  DoLocalMove(InstImagePrefab({0.3f, 0.8f}), {50, 0}, 1, true);
  DOScale(InstImagePrefab({0.5f, 0.8f}), {1, 1}, 10, relative);
  DOColor(*InstImagePrefab({0.7f, 0.8f}).Get<Image>(), {0, 0, 1, 1}, 1);
  DOFade(*InstImagePrefab({0.9f, 0.8f}).Get<Image>(), 0.5f, 1);
  DOPunchPosition(InstImagePrefab({0.2f, 0.5f}), {10, 10}, 1, 10, relative);
  DOPunchRotation(InstImagePrefab({0.4f, 0.5f}), {0, 0, 10}, 1, 10, relative);
  DOPunchScale(InstImagePrefab({0.6f, 0.5f}), {1, 1}, 1, 10, relative);
  DOShakePosition(InstImagePrefab({0.8f, 0.5f}), 1, 100, 10, 5, true);
  Node& blended = InstImagePrefab({0.1f, 0.2f});
  tween::RotateBy(blended, {0, 0, 180}, 1);
  tween::MoveBy(blended, {100, 0}, 1);
  Node& scaled = InstImagePrefab({0.3f, 0.2f});
  DOScale(scaled, {1, 1}, 1, relative);
  tween::PunchRotation(scaled, {90, 90, 0}, 1, 10, 1);

  Report("队列动画");
  Node& queued = InstImagePrefab({0.5f, 0.2f});
  // The first number of each entry is its place on the sequence's own time line. The scaling takes
  // second 0 to 1 and the turn second 1 to 2, so the call at 0.5 falls in the middle of the first
  // and the call at 1.5 in the middle of the second.
  tween::Sequence(*this)
      .Insert(0, DOScale(queued, {1, 1}, 1, relative))
      .Insert(1, DoRotate(queued, {0, 0, 270}, 1, relative))
      .CallAt(0.5f, [this] { Report("第0.5秒触发事件"); })
      .CallAt(1.5f, [this] { Report("第1.5秒触发事件"); });
  DoLocalMove(InstImagePrefab({0.7f, 0.2f}), {-50, 0}, 1).OnComplete(*this, [this] { Report("动画完成时"); });
  moveImage = InstImagePrefab({0.9f, 0.2f});
  DOLocalPath(moveImage, {{0, -300}, {275, -250}, {530, -120}, {730, 75}}, 1);
}

// Page 15.
void Controller::TextShow() {
  // The text is made empty and given room for the whole sentence before DOText spells it out over
  // two seconds, so its box does not have to grow on the way.
  Text& text = KivTool::CreateText("Position", kBlack, 100, true, 0.5f, 0.5f);
  KivTool::SizeDelta(text.node(), {900, 140});
  KivTool::DOText(text, "文字显示测试123.", 2);
}

// Page 16.
void Controller::PlayGifs() {
  KivTool::PlayGif("Position", "KivUtility/Images/kivgif.gif", false, {0.3f, 0.5f}, {500, 500});
  KivTool::PlayGif("Position", "KivUtility/Images/kivgif.gif", true, {0.7f, 0.5f}, {500, 500});
}

// Page 17.
void Controller::LineShow() {
  Node& from = InstImagePrefab({0.3f, 0.4f});
  Node& to = InstImagePrefab({0.7f, 0.6f});
  // The two images have only just been given anchors, and their world positions follow from a
  // layout pass. Without this call the line would be drawn between the places they had before it.
  LayOutNow(*FindNode("Position"));
  KivTool::CreateLine(from.worldPosition(), to.worldPosition(), {1, 0, 0, 1}, "Position", 0.1f, 0);
}

// Page 18.
void Controller::SaveAndLoad() {
  KivTool::SaveStringToFile("123@abc", "kivtest.txt", "KivUtility/Directorys");
  Report("text2 = {}", KivTool::LoadStringFromFile("kivtest.txt", "KivUtility/Directorys"));
  MyData myData;
  myData.intData = 2;
  myData.id = "1";
  KivTool::SaveModelToFile(myData, "KivUtility/Texts/kivtest2.txt", "");
  // The result is tested because the file may be missing or may not read as a MyData. The fields
  // are reported only from what was read back and not from the record that was saved.
  if (const auto myData2 = KivTool::LoadModelFromFile<MyData>("KivUtility/Texts/kivtest2.txt", "")) {
    Report("myData2.id = {}", std::string(myData2->id));
    Report("myData2.intData = {}", myData2->intData);
  }
}

// Page 19.
void Controller::BytesFileChange() {
  // The list of characters gives a string of four bytes whose first is zero. Made from a string
  // literal, it would end at that zero and be empty.
  const std::string bytes{'\0', '\1', '\2', '\4'};
  KivTool::SaveBytesToFile(bytes, "kivbytes.txt", "KivUtility/Directorys");
  for (const char byte : KivTool::LoadBytesFromFile("kivbytes.txt", "KivUtility/Directorys")) {
    // The byte goes through unsigned char so that values from 128 up print as they are, 255 and
    // not -1 where char is signed; the int then makes the log show a number and not a character.
    // The output here is 0, 1, 2 and 4.
    Report("myByte2 item = {}", static_cast<int>(static_cast<unsigned char>(byte)));
  }
}

// Page 20.
void Controller::LoadNoResourcesPathFiles() {
  Report("text3 = {}", KivTool::GetStringFromFileOnlyReadPath("kivtest.txt", "KivUtility/Directorys"));
  KivTool::sounds().PlayLocalSEPath(audioSource, "KivUtility/Audios/kivse.wav", false);
  KivTool::sounds().PlayLocalBGMPath(audioSource, "KivUtility/Audios/kivbgm.mp3");
  Node& picture = InstImagePrefab({0.5f, 0.7f});
  picture.name = "myGameObject";
  Handle<Image> myGameObject = *picture.Get<Image>();
  KivTool::GetLocalABFiles("alls/kivab.all", false, 0,
                           {*this, [this, myGameObject](const std::shared_ptr<Bundle>& bundle) {
                              // Without the bundle the page keeps the sound and music started
                              // above, and the picture keeps its stock sprite.
                              if (!bundle) return;
                              myGameObject->SetSprite(KivTool::ResourcesLoadSprite(*bundle, "my_image"));
                              Report("textAssetStr = {}", KivTool::ResourcesLoadTxt(*bundle, "my_text"));
                              // The clip from the bundle goes to the same source that the music
                              // file was started on, so this step has to follow that one.
                              KivSounds::PlayBGMClip(audioSource, KivTool::ResourcesLoadAudio(*bundle, "my_bgm"));
                              KivTool::FirstPlayVideoClip(
                                  videoPlayer, MediaFile::FromBytes(KivTool::ResourcesLoadVideo(*bundle, "my_video")));
                            }});
  KivTool::GetLocalABFiles("spines/spine.number", false, 0, {*this, [](const std::shared_ptr<Bundle>& bundle) {
                                                               SkeletonView* skeleton = KivTool::GetSpineFromAB(
                                                                   bundle.get(), "skeleton_SkeletonData", "BG");
                                                               if (!skeleton) return;
                                                               KivTool::AnchorMinMax(skeleton->node(), {0.2f, 0.5f});
                                                               skeleton->Loop("win");
                                                             }});
}

// Page 21.
Routine Controller::CoroutineMethod() {
  // The report comes before the first wait, and the routine then needs one more frame to finish.
  Report("CoroutineMethod");
  co_await NextFrame();
}

Routine Controller::CoroutineWait(float seconds) {
  co_await Seconds(seconds);
  Report("{}秒之后，执行CoroutineWait", seconds);
}

void Controller::CoroutineDemo() {
  // Shows the ways to start and stop: one routine is left to run, one is stopped through what
  // StartRoutine returns, and one waits for a second. The last call stops all that still run, and
  // as it comes in the same pass, the one-second wait is cut off before its report.
  StartRoutine(CoroutineMethod());
  StartRoutine(CoroutineMethod()).Stop();
  StartRoutine(CoroutineWait(1));
  StopAllRoutines();
}

// Pages 22 to 33.
void Controller::WebRequest() {
  // Runs the work of twelve pages in table order. Each entry is a pointer to a method and is
  // called on this controller.
  for (const Step page : {&Controller::PostRequest1, &Controller::PostRequest2, &Controller::PostRequest3,
                          &Controller::PostRequest4, &Controller::PostRequest5, &Controller::GetRequest,
                          &Controller::GetRequest2, &Controller::UploadFileRequest, &Controller::DownLoadFileRequest,
                          &Controller::ZipFiles, &Controller::UpZipFile, &Controller::RefreshTokenRequestDemo}) {
    (this->*page)();
  }
}

void Controller::PostRequest1() {
  // The reply to this form carries the new tokens, so its body goes through WithoutTokens before
  // it is logged. The other requests log their bodies as they come.
  KivTool::Post(Endpoints().tokenHost + "/oauth/token", RefreshForm(refreshToken),
                {*this, [this](const HttpReply& reply) {
                   if (reply.ok()) Report("PostRequest1 PostRequest = {}", WithoutTokens(reply.body));
                 }});
}

void Controller::PostRequest2() {
  const Pairs form = {{"version", "0"},     {"themeId", "0"},      {"gameId", "0"},
                      {"passedLevel", "0"}, {"locatedLevel", "0"}, {"integral", "0"}};
  KivTool::Post(Endpoints().courseApi + "/commonGame/record", form, {*this, [this](const HttpReply& reply) {
                                                                       if (reply.ok())
                                                                         Report("PostRequest2 PostRequest = {}",
                                                                                reply.body);
                                                                     }});
}

void Controller::PostRequest3() {
  Report("PostRequest3 PostRequest.");
  // The body is a string with the JSON already written out, whereas the two pages before pass
  // Pairs; the type of the argument chooses how Post sends it.
  KivTool::Post(Endpoints().testDataHost + "/api/v1.0/lms/behavior/record", Json(BehaviourMembers()).Dump(),
                {*this, [this](const HttpReply& reply) {
                   if (reply.ok()) Report("PostRequest3 PostRequest = {}", reply.body);
                 }});
}

void Controller::PostRequest4() {
  constexpr int64_t kStart = 1670316795197;
  Json::Object members;
  // The list is a temporary that the loop keeps alive until it ends. The members are added in the
  // order of the list, so the body has the same layout as that of PostRequest3.
  for (auto& [key, value] : BehaviourMembers()) {
    if (key == "startDate" || key == "endDate") {
      members.emplace_back(key, Json(kStart));
    } else if (key == "operaTime" || key == "operaPercentage") {
      // The 64-bit type makes these JSON numbers: "operaTime":"0" in PostRequest3 becomes
      // "operaTime":0 here.
      members.emplace_back(key, Json(int64_t{0}));
    } else {
      members.emplace_back(key, key == "deviceBrand" ? Json("iPhone X") : Json(value));
    }
  }
  Report("PostRequest4 PostRequest.");
  KivTool::Post(Endpoints().testDataHost + "/api/v1.0/lms/behavior/record", Json(std::move(members)).Dump(),
                {*this, [this](const HttpReply& reply) {
                   if (reply.ok()) Report("PostRequest4 PostRequest = {}", reply.body);
                 }});
}

void Controller::PostRequest5() {
  Json::Object members;
  for (auto& [key, value] : Pairs{{"role", "present_member"},
                                  {"position", "3"},
                                  {"orderCategory", ""},
                                  {"element1", ""},
                                  {"element2", ""},
                                  {"contractCategory", "S"},
                                  {"orderSort", "1"},
                                  {"newMonth", ""}}) {
    members.emplace_back(key, Json(value));
  }
  // The version is an array of objects, which Pairs cannot hold since its values are text. That is
  // why the members are copied into a JSON object first.
  members.emplace_back("version", VersionList());
  Report("PostRequest5 PostRequest.");
  KivTool::Post(Endpoints().testCourseApi + "/advertManage/advertisement", Json(std::move(members)).Dump(),
                {*this, [this](const HttpReply& reply) {
                   if (reply.ok()) Report("PostRequest5 PostRequest = {}", reply.body);
                 }});
}

void Controller::GetRequest() {
  KivTool::Get(Endpoints().courseApi + "/commonGame/queryCommonGame?version=4&themeId=7",
               {*this,
                [this](const HttpReply& reply) {
                  // Returning the call's empty result ends the callback, so the error below is
                  // reported only for a reply that failed.
                  if (reply.ok()) return Report("GetRequest = {}", reply.body);
                  ReportError("出错提示:  {}", reply.error);
                }},
               [bearer = token](HttpCall& call) { SetAuthorization(call, bearer, true); });
}

void Controller::GetRequest2() {
  // The first operand is a std::string and + works from left to right, so each literal is added to
  // a string. The address ends in /queryUserAvatar/4/999/0.
  const std::string url = Endpoints().courseApi + "/commonGame/queryUserAvatar/" + "4" + "/" + "999" + "/" + "0";
  Report("GetRequest2 url  = {}", url);
  KivTool::Get(url,
               {*this,
                [this](const HttpReply& reply) {
                  if (reply.ok()) return Report("GetRequest = {}", reply.body);
                  ReportError("出错提示:  {}", reply.error);
                }},
               [bearer = token](HttpCall& call) { SetAuthorization(call, bearer, false); });
}

// Before the picture is downloaded, the page sends the one zero byte that stands for a file that cannot be read.
void Controller::UploadFileRequest() {
  // The file name is added straight to the folder, so the slash at the end of the folder matters.
  // DownLoadFileRequest builds the same path, which makes its download the file that is sent here.
  const std::string file = KivTool::CreateDirectoryCanWrite("download/test/") + "a.png";
  KivTool::UploadFile(Endpoints().testCourseApi + "/games/upload",
                      {{"file", KivTool::LoadBytesFromFilePath(file), "fileName", "multipart/form-data"}},
                      {*this,
                       [this](const HttpReply& reply) {
                         if (reply.ok()) Report("上传成功 = {}", reply.body);
                       }},
                      [bearer = token](HttpCall& call) { SetAuthorization(call, bearer, false); });
}

void Controller::DownLoadFileRequest() {
  const std::string file = KivTool::CreateDirectoryCanWrite("download/test/") + "a.png";
  KivTool::DownloadFile(Endpoints().contentHost + kDemoPicture, file,
                        {*this, [this, file](const HttpReply& reply) {
                           // Success needs both a good reply and the file on the disk, because a
                           // good reply alone does not show that the body was written.
                           if (reply.ok() && std::filesystem::exists(file)) Report("下载成功");
                         }});
}

void Controller::ZipFiles() {
  // Both folders are made first, so that they exist even if no page has written to them. The
  // second file is the picture that DownLoadFileRequest saves, so that page should be visited
  // before this one.
  KivTool::CreateDirectoryCanWrite("KivUtility/Images");
  KivTool::CreateDirectoryCanWrite("download/test");
  KivTool::ZipFile(
      {KivTool::CanWritePath("KivUtility/Images/kivbutton0.png"), KivTool::CanWritePath("download/test/a.png")},
      KivTool::CanWritePath("KivZipFile.zip"), [this](bool done) { Report("{}", done ? "压缩成功" : "压缩失败"); });
}

void Controller::UpZipFile() {
  // Unpacks the archive that ZipFiles makes, into a folder of its own, so the files it was made
  // from are not written over.
  KivTool::UnZipFile(KivTool::CanWritePath("KivZipFile.zip"), KivTool::CreateDirectoryCanWrite("download/test3/"),
                     [this](bool done) { Report("{}", done ? "解压缩成功" : "解压缩失败"); });
}

void Controller::RefreshTokenRequestDemo() {
  const std::string url = Endpoints().courseApi + "/commonGame/queryCommonGame?version=4&themeId=7";
  KivTool::Get(url,
               {*this,
                [this, url](const HttpReply& reply) {
                  if (reply.ok()) return Report("GetRequest = {}", reply.body);
                  // Only a 401 leads to a refresh, and only while retry is 0. A 500 is reported at
                  // once, and so is a 401 after a refresh has been used.
                  if (reply.status != 401 || retry != 0) return ReportError("出错提示:  {}", reply.error);
                  // The second request is made in the callback, when the new bearer is there;
                  // started after this call instead, it would go out before the refresh had been
                  // answered. The address is captured by value because this method has long
                  // returned by then.
                  RefreshToken([this, url](const std::string& bearer) {
                    // Counted when a new token has come and not when it is asked for, so a refresh
                    // that fails does not use up the one attempt.
                    ++retry;
                    KivTool::Get(url,
                                 {*this,
                                  [this](const HttpReply& again) {
                                    if (again.ok()) Report("GetRequest = {}", again.body);
                                  }},
                                 [bearer](HttpCall& call) { SetAuthorization(call, bearer, true); });
                  });
                }},
               [bearer = token](HttpCall& call) { SetAuthorization(call, bearer, true); });
}

// Calls back only when the reply is good and has an "access_token"; in every other case the
// callback is dropped without a call, so a caller must not count on it. The callback is moved into
// the reply handler, which has to hold it until the answer comes.
void Controller::RefreshToken(std::function<void(const std::string& bearer)> callback) {
  KivTool::Post(Endpoints().tokenHost + "/oauth/token", RefreshForm(refreshToken),
                {*this, [this, callback = std::move(callback)](const HttpReply& reply) {
                   if (!reply.ok()) return;
                   Report("Token刷新成功 = {}", WithoutTokens(reply.body));
                   const auto grant = Json::Parse(reply.body);
                   if (!grant || !grant->isObject() || !grant->Has("access_token")) return;
                   // The reply has the bare token, and SetAuthorization writes the header just as
                   // it is given, so the scheme is put in front here.
                   callback("Bearer " + (*grant)["access_token"].text());
                 }});
}

// Pages 34 and 46.
void Controller::UploadBILog() { KivUpLoadBILog::ins().UploadAliyunBILog("test_store"); }

// Page 35. A press of record while a recording runs starts no second one on the same microphone.
void Controller::Record() {
  InstButton({0.2f, 0.5f}, "recordButton", "录音", [this] {
    Report("recordButton onClick");
    // The flag stays set from the first press until SaveRecording has seen the recording end, so
    // presses in between are logged and otherwise ignored.
    if (recordingRuns) return;
    KivTool::StartRecordAudio01s();
    KivTool::CheckRecordRight();
    recordingRuns = true;
    // SaveRecording waits for a routine by this very name, so the two strings must stay the same.
    StartRoutine(KivTool::StartRecord(), "StartRecord");
  });
  InstButton({0.5f, 0.5f}, "saveRecordButton", "保存", [this] {
    Report("saveRecordButton onClick");
    if (!recordingRuns) return;
    // Asks the recording to end but does not wait for it. The rest is left to a routine, as a
    // click handler cannot wait.
    KivTool::StopRecord();
    StartRoutine(SaveRecording(), "SaveRecording");
  });
  InstButton({0.8f, 0.5f}, "playRecordButton", "播放", [this] {
    Report("playRecordButton onClick");
    // There is no clip before the first recording, and a press then plays nothing.
    if (const ClipRef& clip = KivTool::recording().recordAudioClip) KivTool::sounds().PlaySEClip(audioSource, clip);
  });
}

Routine Controller::SaveRecording() {
  // The clip is taken only after the recording routine has ended, as it may not be complete before
  // that. Only then is the flag cleared, which lets a new recording start.
  co_await Until([this] { return !IsRoutineRunning("StartRecord"); });
  recordingRuns = false;
  const ClipRef clip = KivTool::recording().recordAudioClip;
  // Nothing is uploaded without a clip or when the file could not be written. The name must be the
  // same in both calls, as the upload reads the file back by it.
  if (!clip || !KivTool::SaveRecordFile(clip, "soundRec.mp3")) co_return;
  UploadRecordFile("soundRec.mp3");
}

void Controller::UploadRecordFile(const std::string& fileName) {
  // The file is read under the name that WithWavExtension makes of fileName, while the form gives
  // fileName as it came. This relies on SaveRecordFile having written to that place in the data
  // folder.
  const auto file = Engine::Current().config().dataFolder / WithWavExtension(fileName);
  KivTool::UploadFile(Endpoints().testCourseApi + "/games/upload",
                      {{"file", KivTool::LoadBytesFromFilePath(file.string()), fileName, "multipart/form-data"}},
                      {*this,
                       [this](const HttpReply& reply) {
                         if (reply.ok()) Report("上传成功 = {}", reply.body);
                       }},
                      [bearer = token](HttpCall& call) { SetAuthorization(call, bearer, false); });
}

// Page 36.
void Controller::OpenCamera() {
  Node& raw = KivTool::CreateRawImage("Position");
  raw.name = "cameraImg";
  KivTool::AnchorMinMax(raw, {0.3f, 0.3f});
  KivTool::SizeDelta(raw, {200, 200});
  // The texture is kept in a field so that it can be closed later, by OnDestroy when the page goes
  // away.
  KivTool::OpenCamera(webCameraTexture, *raw.Get<Image>(), true);
}

// Page 37.
void Controller::CloseCamera() {
  Node& button = InstantiatePrefab("Button", "Position");
  button.Get<Image>()->SetSprite(Art(kStockSprite));
  LabelOf(button).text = "关闭";
  KivTool::AnchorMinMax(button, {0.8f, 0.3f});
  button.Get<Button>()->onClick.Connect(*this, [this] { KivTool::CloseCamera(webCameraTexture); });
  pageButtons.push_back(*button.Get<Button>());
}

// Page 38.
void Controller::ShowVideo() { VideoPlayGameObject->SetActive(true); }

// Called by the button that RegisterToolDemo puts in the panel, not by a page's set-up, so the
// clip does not start until the user asks for it.
void Controller::PlayVideo() { KivTool::FirstPlayVideoResPath(videoPlayer, "KivUtility/Videos/kivnumber"); }

// Page 39.
void Controller::JsonDataHandle() {
  // The text is made from the same list that PostRequest5 sends and then read back into records,
  // so the page needs no server. It reports the role "present_member2" and the first cbsNumber,
  // "36".
  const std::string text = Json(Json::Object{{"role", Json("present_member2")}, {"version", VersionList()}}).Dump();
  Report("myData = {}", text);
  const auto receiveData = KivTool::JsonStringToModel<ReceiveData>(text);
  if (!receiveData) return;
  Report("receiveData.role = {}", std::string(receiveData->role));
  // front() on an empty list is undefined, so an empty version is left out of the report.
  if (!receiveData->version.empty()) {
    Report("receiveData.receiveVersionData[0].cbsNumber = {}", std::string(receiveData->version.front().cbsNumber));
  }
}

// Page 40.
void Controller::IntervalTimer() {
  // Called on every fixed step; the report comes only when intervalTimeLong has run out.
  KivTool::IntervalHandle(intervalTimeLong, [this] { Report("定时器,间隔时间={}", intervalTimeLong); });
}

// Page 41.
void Controller::MoveImageInit() { moveImage = InstImagePrefab({0.1f, 0.8f}); }

void Controller::MoveImage() {
  KivTool::IntervalHandle(intervalTimeShort, [this] {
    // moveX starts at 50 and moveY at -100, so the first interval puts the image at {51, -100} and
    // the next at {52, -100}. This position is absolute and replaces what the other two moves have
    // added by then.
    moveX += 1;
    myVector2 = {moveX, moveY};
    KivTool::AnchorPosition(*moveImage, myVector2);
  });
  // These two stand outside the interval and so act on every fixed step, each adding to where the
  // image is at that moment.
  KivTool::AnchorMove(*moveImage, {1, 0}, 100);
  KivTool::DoAnchorMove(moveImage, {1, 0}, 0.01f, {.isRelative = true});
}

// Page 42.
void Controller::FrameAnimationKeys() {
  // Asks for key presses per fixed step, because this runs from OnFixedUpdate and not once per
  // frame.
  const Input& input = Get<Input>();
  if (input.KeyWentDownInStep(Key{'a'})) {
    const auto animated = [](const char* name, Vec2 at, bool loop) {
      Node& image = KivTool::CreateImage("Position");
      image.name = name;
      KivTool::AnchorMinMax(image, at);
      auto& frames = image.Add<KivFrameAnimation>();
      // Loading the frames fills spriteList, which the next call plays, so the two cannot change
      // places.
      frames.FrameAnimationInit("KivUtility/Images/kivbutton", 3);
      frames.FrameAnimationPlay(frames.spriteList, *image.Get<Image>(), loop);
      return Handle<KivFrameAnimation>(frames);
    };
    frameAnimation = animated("imageFrameAnimation", {0.5f, 0.2f}, false);
    frameAnimation2 = animated("imageFrameAnimation2", {0.5f, 0.8f}, true);
  }
  // Until A has been pressed there is no animation, and S and D do nothing. Both keys act on the
  // second image only, the one that loops; the first plays through once.
  if (!frameAnimation2) return;
  if (input.KeyWentDownInStep(Key{'s'})) frameAnimation2->FrameAnimationPause();
  if (input.KeyWentDownInStep(Key{'d'})) frameAnimation2->FrameAnimationContinue();
}

// Page 43.
std::string Controller::GetFilePath() const {
  return KivTool::CanWritePath(fmt::format("{}.png", KivTool::Random(0, 10000)));
}

void Controller::ScreenShotKeys() {
  const Input& input = Get<Input>();
  constexpr Rect kArea{{0, 0}, {1920, 1080}};
  // The shots are taken on release and not on press, so holding a key down gives one picture.
  if (input.KeyWentUpInStep(Key{'q'})) {
    Report("全屏截图-方式1");
    KivTool::ScreenShot(GetFilePath());
  }
  if (input.KeyWentUpInStep(Key{'w'})) {
    Report("全屏截图-方式2");
    // This shot is a routine, so the finish is reported from its callback; a report placed after
    // this call could come before the file is done.
    StartRoutine(KivTool::ScreenShotTex(GetFilePath(), {*this, [this] { Report("全屏截图-方式2-finish"); }}));
  }
  if (input.KeyWentUpInStep(Key{'e'})) {
    Report("区域截图");
    StartRoutine(KivTool::ScreenShotTexRect(kArea, GetFilePath(), {*this, [this] { Report("区域截图-finish"); }}));
  }
  if (input.KeyWentUpInStep(Key{'r'})) {
    Report("特定相机-区域截图");
    // The camera is hidden except for this shot. The call below takes the picture before it
    // returns, unlike the routines above, which is why the camera can be switched off straight
    // after it.
    kivCameraGameObject->SetActive(true);
    kivCamera = *kivCameraGameObject->Get<Camera>();
    (void)KivTool::ScreenShotTexRectCamera(*kivCamera, kArea, GetFilePath());
    kivCameraGameObject->SetActive(false);
  }
}

// Page 44.
void Controller::SetSliderRoundPrefab() {
  Node& dial = InstantiatePrefab("RoundSlider", "Position");
  KivTool::SizeDelta(dial, kStockSize);
  KivTool::AnchorMinMax(dial, kMiddle);
  auto& slider = *dial.Get<RingSlider>();
  // The range is set before the value, so that 0.6 is placed between 0 and 1, and the handler is
  // connected last, so that the starting value is not reported.
  slider.min = 0;
  slider.max = 1;
  slider.SetValueSilently(0.6f);
  slider.onChange.Connect(*this, [this](float value) { Report("滑块变化的值 = {}", value); });
}

// Page 45.
void Controller::PlayAudio() {
  Node& button = InstantiatePrefab("Button", "Position");
  button.name = "PlayAudio";
  KivTool::SizeDelta(button, kStockSize);
  KivTool::AnchorMinMax(button, kMiddle);
  button.Get<Image>()->SetSprite(Art(kStockSprite));
  LabelOf(button).text.clear();
  button.Get<Button>()->onClick.Connect(*this, [] {
    // RegisterToolDemo makes a node of this name in the scene, and the click depends on it being
    // found. GetOrAdd then makes a manager only if the node has none.
    Node& holder = *FindNode("KivAudioManager");
    KivAudioManager& manager = holder.GetOrAdd<KivAudioManager>();
    // The music starts before the scene changes, so it is already playing when the audio scene
    // opens.
    manager.PlayLocalBGMPath("KivUtility/Audios/kivbgm.mp3");
    LoadScene("AudioPlayScene1");
  });
  pageButtons.push_back(*button.Get<Button>());
}

// The counting clip's own size, as its recipe draws it, and the width of the panel's window that shows it.
constexpr Vec2 kCountingClip{1280, 720};
// The scale of the picture is 860 / 1280, about 0.67, so the clip shows at 860 by 484 or so. That
// leaves a margin in the panel of 900 by 620 and room for the button below.
constexpr float kVideoWindow = 860;

// Registers the builder that runs whenever the scene is loaded, which is at every change of page.
// What it makes is common to all pages: the audio node, the hidden camera, the controller and the
// video panel.
void RegisterToolDemo() {
  Get<Scenes>().Register("KivToolDemo", [](Builder scene) {
    const Builder position = BuildStage(scene);
    scene.Child("KivAudioManager");
    // The second camera of page 43's shot, which only that shot switches on.
    auto second = scene.Child("kivCameraGameObject", {.hidden = true});
    second.Add<Camera>().depth = 1;
    // The panel shows the screen the clip will play on, with its play sign, until the button starts it.
    auto panel = position.Image("VideoPlayGameObject", {.size = {900, 620}}, {.art = "KivUtility/Images/kivscreen"});
    auto& controller = position.Add<KivToolDemoController>();
    // The handles are filled right after the controller is added, as its initData hides the panel
    // through the first of them.
    controller.VideoPlayGameObject = panel;
    controller.kivCameraGameObject = second;
    // The player sizes its picture to the clip it plays, so the screen is scaled to show the clip in the panel's
    // window, above its button.
    controller.videoPlayer =
        panel.Child("Video", {.at = {0, 50}, .size = kCountingClip, .scale = kVideoWindow / kCountingClip.x})
            .Add<VideoPlayer>();
    // Copies a template while the scene is being built, so RegisterPrefabs must have run before
    // the scene is opened.
    Node& play = InstantiatePrefab("Button", panel);
    play.name = "PlayVideo";
    LabelOf(play).text = "播放";
    KivTool::AnchorMinMax(play, {0.5f, 0.1f});
    play.Get<Button>()->onClick.Connect(controller, [player = &controller] { player->PlayVideo(); });
  });
}

}  // namespace tumbo::demos
