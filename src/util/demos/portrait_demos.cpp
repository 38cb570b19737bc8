/*
 * Builds four demo scenes: a text shown line by line, a grid and a table that scroll, and a video.
 * RegisterPortraitDemos registers a builder for each, which lays the stage and then adds the
 * controller that fills it in OnStart. The three portrait scenes share a container of the design
 * size, which InitHandle scales to the screen, so what is put into it is measured in design units.
 * In the text scene TextAnimation comes back to itself through a timed callback, with nowLine as
 * the position in the text.
 */
#include "util/demos/portrait_demos.h"

#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "util/demos/scroll_lists.h"
#include "util/kiv_layout.h"
#include "util/kiv_sounds.h"
#include "util/kiv_tween.h"
#include "util/kiv_video.h"

namespace tumbo::demos {
namespace {

using KivTool::gamePortraitHeight;
using KivTool::gamePortraitWidth;

constexpr char kContentArea[] = "ContentArea";
constexpr float kLineSeconds = 3;

void LogClicked(int index) { Log("第几个item被点击 = {}", index); }

// "ContentArea" holds the design size, and is scaled to the upright screen.
void InitHandle() {
  AddKivTool();
  KivTool::Adapt(*FindNode(kContentArea), 0, true);
}

Builder PortraitStage(Builder scene) {
  const Builder position = BuildStage(scene, true);
  position.Child(kContentArea, {.size = {gamePortraitWidth, gamePortraitHeight}});
  return position;
}

}  // namespace

void KivToolPortraitController::OnStart() {
  InitHandle();
  audioSource = node().GetOrAdd<SoundSource>();
  wordStr = KivTool::GetStringFromFileOnlyReadPath("word.txt", "KivUtility/Texts");
  nowLine = 0;
  PlayBGM();
  InstTextPrefab(textPrefab, wordStr, nowLine);
  TextAnimation();
}

void KivToolPortraitController::PlayBGM() {
  KivTool::sounds().PlayLocalBGMPath(audioSource, "KivUtility/Audios/kivbgm.mp3");
}

// Makes the node for line num and points the caller's handle at it; the node that the handle named
// before is neither hidden nor removed here. The text is split anew on each call, which also
// refreshes lineNumber, the count that TextAnimation stops at. A num outside the split lines makes
// at() throw.
void KivToolPortraitController::InstTextPrefab(Handle<Node>& myTextPrefab, const std::string& textStr, int num) {
  wordLineStr = Split(textStr, '\n');
  lineNumber = static_cast<int>(wordLineStr.size());
  Node& line = InstantiatePrefab("Text", kContentArea);
  myTextPrefab = line;
  Text& text = *line.Get<Text>();
  text.text = wordLineStr.at(num);
  // Fully transparent black and half size are the start values that TextAnimation works from: the
  // fade takes alpha from 0 to 1, and the relative scale adds 0.5 to 0.5, which ends at full size.
  text.color = {0, 0, 0, 0};
  line.scale = {0.5f, 0.5f};
  text.fontSize = 100;
  text.align = {0.5f, 0.5f};
  text.wraps = false;
  KivTool::SizeDelta(line, {ScreenSize().x, 400});
  KivTool::AnchorMinMax(line, {0.5f, 0.5f});
}

// Each line grows and fades in over 3 s, and then gives way to the next. The last one stays.
void KivToolPortraitController::TextAnimation() {
  Node& line = *textPrefab;
  tween::Sequence(*this)
      .Insert(0, KivTool::DOScale(line, {0.5f, 0.5f}, kLineSeconds, {.isRelative = true}))
      .Insert(0, KivTool::DOFade(*line.Get<Text>(), 1, kLineSeconds))
      .CallAt(kLineSeconds, [this] {
        // With three lines, nowLine 0 and 1 move on to the next line, while at 2 the test 2 + 1 >=
        // 3 holds and the chain ends with the last line still shown.
        if (nowLine + 1 >= lineNumber) return;
        // The old line is hidden before InstTextPrefab points the handle at the new one; after
        // that the old node could not be reached through textPrefab.
        textPrefab->SetActive(false);
        ++nowLine;
        InstTextPrefab(textPrefab, wordStr, nowLine);
        TextAnimation();
      });
}

void KivToolPortraitController::ShowText() {
  InstTextPrefab(textPrefab, wordStr, nowLine);
  TextAnimation();
}

void KivToolPortraitController::InstScrollViewVerticalPrefab(int num) {
  const std::string whole = KivTool::GetStringFromFileOnlyReadPath("word.txt", "KivUtility/Texts");
  const auto lines = static_cast<float>(Split(whole, '\n').size());
  const ScrollList list =
      BuildScrollList({.prefab = "ScrollViewVertical", .viewSize = {gamePortraitWidth, gamePortraitHeight * 0.9f}},
                      *FindNode(kContentArea));
  ScrollViewVerticalPrefab = list.view;
  for (int index = 0; index < num; ++index) {
    Node& item = InstantiatePrefab("Text", *list.content);
    // The height allows 200 units for every line but one, and a fifth more for the gaps: six lines
    // give (1200 - 200) * 1.2 = 1200.
    KivTool::SizeDelta(item, {gamePortraitWidth * 0.9f, (lines * 200 - 200) * 1.2f});
    item.pivot = {0, 0};
    Text& text = *item.Get<Text>();
    text.text = whole;
    text.align = {0, 1};
    text.fontSize = 200;
    text.wraps = false;
    ScrollViewVerticalItem.push_back(item);
  }
}

void KivToolPortraitGridController::OnStart() {
  InitHandle();
  InstHorizontalGroupPrefab(3);
  InstScrollViewVerticalGridPrefab(20);
}

void KivToolPortraitGridController::InstHorizontalGroupPrefab(int num) {
  Node& row = InstantiatePrefab("HorizontalLayoutGroup", kScreenItems);
  row.name = "HorizontalLayoutGroup";
  horizontalLayoutGroupPrefab = row;
  const float width = gamePortraitWidth / static_cast<float>(num + 1);
  // The buttons take num parts out of num + 1 of the width, and the gaps share the part left over.
  // For three buttons each is a quarter wide, and the remaining quarter makes two gaps of an
  // eighth. A single button has no gap, and the test also avoids a division by zero.
  row.Get<Layout>()->spacing.x = num > 1 ? (gamePortraitWidth - width * num) / static_cast<float>(num - 1) : 0;
  KivTool::SizeDelta(row, {gamePortraitWidth, 200});
  KivTool::AnchorMinMax(row, {0.5f, 0.06f});
  // The row hangs under the screen-wide container and not under "ContentArea", so the scaling done
  // in InitHandle does not reach it and it has to be adapted by itself.
  KivTool::Adapt(row, 0, true);
  // Where the design fills the screen by its height, the row stands over the foot of the grid, so it is a solid bar
  // that the cells scroll under rather than a pane they show through.
  Image& bar = *row.Get<Image>();
  bar.SetSprite(Art("KivUtility/Images/kivfield", Insets::All(24)));
  bar.mode = ImageMode::Sliced;
  bar.color = kWhite;
  for (int index = 0; index < num; ++index) {
    Node& button = InstantiatePrefab("Button", row);
    KivTool::SizeDelta(button, {width, 200});
    LabelOf(button).text.clear();
    horizontalLayoutGroupItem.push_back(button);
  }
}

void KivToolPortraitGridController::InstScrollViewVerticalGridPrefab(int num) {
  // Two cells of 0.4 and one gap of 0.1 come to 0.9 of the design width, which is just the width
  // of the view; a change to one of these figures needs the others changed with it.
  const ScrollList list = BuildScrollList({.prefab = "ScrollViewVerticalGrid",
                                           .viewSize = {gamePortraitWidth * 0.9f, gamePortraitHeight * 0.9f},
                                           .spacing = Vec2(gamePortraitWidth * 0.1f),
                                           .cell = Vec2(gamePortraitWidth * 0.4f),
                                           .columns = 2,
                                           .items = num},
                                          *FindNode(kContentArea), LogClicked);
  ScrollViewVerticalGridPrefab = list.view;
  ScrollViewVerticalGridItem = list.items;
}

void KivToolPortraitTableController::OnStart() {
  InitHandle();
  InstScrollViewVerticalPrefab(20);
}

void KivToolPortraitTableController::InstScrollViewVerticalPrefab(int num) {
  const ScrollList list = BuildScrollList({.prefab = "ScrollViewVertical",
                                           .viewSize = {gamePortraitWidth, gamePortraitHeight},
                                           .spacing = {0, 20},
                                           .items = num,
                                           .itemSize = {gamePortraitWidth, gamePortraitHeight * 0.1f},
                                           .itemPivot = Vec2(0, 0),
                                           .firstLabel = 1},
                                          *FindNode(kContentArea), LogClicked);
  ScrollViewVerticalPrefab = list.view;
  ScrollViewVerticalItem = list.items;
}

void VideoPlayController::OnStart() {
  AddKivTool();
  videoPlayer = node().GetOrAdd<VideoPlayer>();
  PlayVideo();
}

void VideoPlayController::PlayVideo() { KivTool::FirstPlayVideoResPath(videoPlayer, "KivUtility/Videos/kivnumber"); }

void RegisterPortraitDemos() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("KivToolPortrait", [](Builder scene) {
    const Builder position = PortraitStage(scene);
    // The lines grow and fade in over a card of their own, so that they read clear of the sky and hills behind.
    Builder(*position.node().Find(kContentArea))
        .Image("Panel", {.size = {gamePortraitWidth * 0.9f, 560}},
               {.art = "KivUtility/Images/kivfield",
                .border = 24,
                .color = Color{1, 1, 1, 0.92f},
                .mode = ImageMode::Sliced});
    // The controller is added last, when "ContentArea" and the card are in place, since its set-up
    // looks the container up by name.
    position.Add<KivToolPortraitController>();
  });
  scenes.Register("KivToolPortraitGrid", [](Builder scene) {
    const Builder position = PortraitStage(scene);
    // InstHorizontalGroupPrefab finds its parent by this name and throws if it is absent. Use the
    // constant, because the name has a character that does not show.
    position.Child(kScreenItems, kFill);
    position.Add<KivToolPortraitGridController>();
  });
  scenes.Register("KivToolPortraitTable",
                  [](Builder scene) { PortraitStage(scene).Add<KivToolPortraitTableController>(); });
  scenes.Register("VideoPlay", [](Builder scene) {
    BuildStage(scene).Child("VideoPlayer", {.size = {640, 360}}).Add<VideoPlayController>();
  });
}

}  // namespace tumbo::demos
