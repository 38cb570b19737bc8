// What stands where in the park's level list and achievements, in the play field's reference size of 2284 × 1284.
#include "games/cnchar/park/park_scene.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/group.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "games/cnchar/park/achievement.h"
#include "games/cnchar/park/select_level.h"
#include "ui/alert_panel.h"
#include "ui/palette.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

constexpr Vec2 kField{2284, 1284}, kLevel{400, 400}, kBar{1900, 56}, kBox{200, 200}, kLion{210, 210};
// Adapted to the screen's width, which makes it as large as the games' return button on a pad and a little larger on a
// phone.
constexpr Place kReturnPlace{.anchor = Anchor::TopLeft, .at = {70, -60}, .size = {196, 196}};
constexpr Color kLabelInk = Color::Hex(0x7a4b1c);
// The bar's height is measured from the field's middle, the other two from the bar.
constexpr float kBarY = -430, kLabelsAbove = 250, kBoxesAbove = 60;

Handle<SkeletonView> Figure(Builder parent, std::string name, const Place& place) {
  return parent.With<SkeletonView>(std::move(name), place);
}

// Builds the tree and hands its nodes to the screen's component. Siblings made later lie over
// earlier ones, so the order of the blocks below decides what covers what and which masks block
// which buttons.
void BuildLevelList(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& list = canvas.Add<ChineseCharacterSelectLevelManager>();
  list.gameCanvas = canvas.node();
  // A child of the canvas and not of the field, in cover mode, so that it can fill a screen of
  // another shape than the field.
  list.gamebg = canvas.Image("gamebg", kFill, {.blank = palette::kCream, .mode = ImageMode::Cover});
  const auto field = canvas.Child("gameparent", {.size = kField});
  list.gameparent = field;

  // Next to the field and made after it, so the level buttons lie over the field's contents, yet
  // under the masks made further down.
  const auto band = canvas.Child("btnparents", {.size = {kField.x, kField.y}});
  list.btnparents = band;
  const auto levels = band.Child("Levels", {.at = {0, 110}, .size = {kField.x, kLevel.y}});
  // Pointers to the component's three handles let one loop fill them.
  const std::array<Handle<Image>*, 3> buttons = {&list.btnlevel1, &list.btnlevel2, &list.btnlevel3};
  for (int level = 0; level < 3; ++level) {
    // The buttons stand at -600, 0 and 600, each 400 wide, which leaves gaps of 200; the middle
    // one is raised by 60.
    const auto button = levels.Button(fmt::format("btnlevel{}", level + 1),
                                      {.at = {(level - 1) * 600.f, level == 1 ? 60.f : 0.f}, .size = kLevel},
                                      {.art = "ui/rounded", .color = kWhite, .mode = ImageMode::Fit});
    *buttons[level] = button.node().Get<Image>();
  }

  // The width matters beyond looks: treasureboxPos reads it back to spread the boxes, and the
  // lion's start is a fixed place just before the left end.
  const auto slider = field.Slider("slider", {.at = {0, kBarY}, .size = kBar}, {.mode = ImageMode::Sliced},
                                   {.mode = ImageMode::Sliced});
  list.slider = slider;
  list.sliderbg = slider.node().Get<Image>();
  list.sliderfill = slider->fill->Get<Image>();
  // Shares the bar's centre, and its two groups are not shifted sideways. One x value therefore
  // means the same place for the bar, the labels, the boxes and the lion; moving one of these
  // nodes along x would part them.
  const auto progress = field.Child("Progress", {.at = {0, kBarY}});
  // A group of its own, so that ProgressSetUp can hide the numbers and leave the boxes standing.
  const auto labels = progress.Child("stagenumParent", {.at = {0, kLabelsAbove}});
  list.stagenumParent = labels;
  const auto boxes = progress.Child("Boxes", {.at = {0, kBoxesAbove}});
  // Boxes and labels are all made at x 0; treasureboxPos spreads them once the month's thresholds
  // are known and leaves their heights alone.
  for (int n = 0; n < 4; ++n) {
    list.treasurebox[n] = Figure(boxes, fmt::format("Skeleton_treasurebox{}", n + 1), {.size = kBox});
    list.stagenum[n] = labels.Text(fmt::format("stagenum{}", n + 1), {.size = {160, 90}},
                                   {.size = 64, .color = kLabelInk, .outline = 4, .wraps = false});
  }
  // The pivot at the bottom middle makes the position that of the lion's feet. Made after the
  // boxes, the lion runs in front of them. The place repeats kLionStart of the progress code,
  // which sets it again for each month.
  list.Skeleton_lion = Figure(progress, "Skeleton_lion", {.at = {-1020, -45}, .size = kLion, .pivot = Vec2(0.5f, 0)});
  // Stays hidden until medalsetAnim shows it for the fourth box.
  list.Skeleton_medal = Figure(progress, "Skeleton_medal", {.at = {700, 300}, .size = {600, 600}, .hidden = true});

  const auto achievements =
      field.Button("sliderbtn", {.anchor = Anchor::TopRight, .at = {-360, -110}, .size = {190, 190}},
                   {.art = "ui/rounded", .color = palette::kYellow});
  list.sliderbtn = achievements;
  achievements.Text("Label", {.anchor = Anchor::Fill}, {.text = "成就", .size = 60, .color = palette::kInk});
  const auto rules =
      field.Button("ruledescription", {.anchor = Anchor::TopRight, .at = {-140, -110}, .size = {180, 180}},
                   {.mode = ImageMode::Fit});
  list.ruledescription = rules;
  list.ruledescriptionImg = rules.node().Get<Image>();

  // Lies on the canvas after both the field and the level buttons, so that it dims them together
  // while the counter rolls.
  list.encourageMask = canvas.Image("encourageMask", {.size = kField, .hidden = true}, {.color = palette::kDim}).node();
  // The 442 above the bar is also where the number's flight to the lion starts; changing one
  // without the other makes the number jump as it leaves the panel.
  const auto counter = field.Image("learnedwordimg", {.at = {0, kBarY + 442}, .size = {420, 300}, .hidden = true},
                                   {.art = "ui/rounded", .color = palette::kCream, .mode = ImageMode::Sliced});
  // Cuts the digits off at the panel's edges as they roll through, while the panel's own picture
  // is still drawn.
  counter.Add<Mask>().showGraphic = true;
  // It lies over the middle level card, under the dimming that follows it in the tree; it shows in front of both.
  counter.Add<Canvas>().sortingOrder = 1;
  list.learnedwordimg = counter;
  // The two texts start as the roll expects them: the shown number in the middle, the next one 130
  // below, the same offset to which learnWordTxt returns it after each step.
  list.numtxt = counter.Text("numtxt", {.size = {400, 220}}, {.text = "0", .size = 180, .color = palette::kInk});
  list.numtxt2 = counter.Text("numtxt2", {.at = {0, -130}, .size = {400, 220}},
                              {.text = "1", .size = 180, .color = palette::kInk});

  // The month's picture fills the screen behind the field, so the masks around it stay clear.
  list.masks = BuildEdgeMasks(field, kField, kClear);
  // Hangs from the canvas, so it keeps to the screen's corner and not to the field's.
  const auto dropdown =
      canvas.With<Dropdown>("dropdown", {.anchor = Anchor::TopLeft, .at = {470, -110}, .size = {365, 140}});
  list.dropdown = dropdown;
  // The months lie on the open list's framed background, which shows round them; only the chosen one is marked, by
  // a pill of the face's own picture inside the frame's rim, so that the rim shows round the last month too.
  dropdown->listColor = dropdown->chosenColor = kClear;
  // The open list's background lies behind the face, which hides its top.
  list.dropdoenbg = dropdown.Image("dropdoenbg", {.anchor = Anchor::Bottom, .pivot = Vec2(0.5f, 1), .hidden = true},
                                   {.mode = ImageMode::Sliced});
  // Made after the open list's background so as to cover its top, and a hit target so that it
  // takes the taps.
  list.Dropdownimg = dropdown.Image("Dropdownimg", kFill, {.mode = ImageMode::Sliced, .hitTarget = true});
  dropdown->caption = dropdown.Text("Label", kFill, {.size = 60, .color = palette::kInk});
  // Hangs by its top edge from the bottom of the face. Its 570 is the height OpenListSize gives
  // for more than four months.
  const auto listTemplate = dropdown.Image(
      "Template", {.anchor = Anchor::BottomEdge, .size = {0, 570}, .pivot = Vec2{0.5f, 1}, .hidden = true},
      {.color = kClear});
  dropdown->listTemplate = listTemplate.node();
  list.DropTemplate = listTemplate.node();
  // Runs after this function has returned, so it captures handles by value; a reference to one of
  // the locals here would dangle.
  dropdown->dressList = [bg = list.dropdoenbg, face = list.Dropdownimg,
                         menu = Handle<Dropdown>(*dropdown)](Builder open) {
    open.Add<ChineseCharacterdropdown>().bg = bg;
    constexpr Vec2 kMarkInset{30, 14};
    const Node* content = open.node().Find("Viewport/Content");
    // The column's first child is its hidden entry template.
    const size_t chosen = static_cast<size_t>(menu->value()) + 1;
    // No choice, or one past the entries, leaves the list without a pill. The test for a negative
    // value is needed: -1 would wrap round to index 0, the hidden template, while a value of 1
    // rightly gives child 2.
    if (!content || !face || menu->value() < 0 || chosen >= content->children().size()) return;
    Node& entry = *content->children()[chosen];
    // The inset counts on both sides, so the pill is 60 narrower and 28 lower than its entry.
    const auto mark = Builder(entry).Image("Mark", {.size = entry.rect().size - 2.f * kMarkInset},
                                           {.sprite = face->sprite(), .mode = ImageMode::Sliced});
    // Behind the entry's other children, or the pill would cover the month's name.
    mark.node().SendToBack();
  };

  // Covers the field, the level buttons and the dropdown while an animation plays. The return
  // button is made after it and so stays within reach.
  list.rayCastMask = canvas.Blocker("RayCastMask", kFillHidden).node();
  const auto back = canvas.Button("ReturnBtn", kReturnPlace, {.mode = ImageMode::Fit});
  list.returnButton = back;
  list.returnBtn = back.node().Get<Image>();

  // Made after the return button, so open rules block that as well; the panel with its close
  // button follows and lies on top.
  list.ruleMask = canvas.Blocker("ruleMask", kFillHidden, palette::kDim).node();
  const auto panel = canvas.Image("ruledescriptionBg", {.size = {1500, 1000}, .hidden = true},
                                  {.mode = ImageMode::Sliced, .hitTarget = true});
  list.ruledescriptionBg = panel;
  list.ruletext = panel.Text("ruletext", {.size = {1260, 700}}, {.size = 56, .color = palette::kInk, .align = {0, 1}});
  const auto close = panel.Button("ruleclose", {.anchor = Anchor::TopRight, .at = {30, 30}, .size = {140, 140}});
  list.ruleclose = close;
  list.rulecloseImg = close.node().Get<Image>();
  // Last on the canvas, so that a dialog shows over everything made above.
  Instantiate("AlertPanel", canvas);
}

// The root is 900 wide, exactly the strip's viewport, so one badge fills a page; the two widths
// must change together.
void BuildBadge(Node& root) {
  root.size = {900, 760};
  auto& badge = root.Add<BadgeItem>();
  const Builder item(root);
  const auto picture = item.Button("bg", {.at = {0, 60}, .size = {560, 560}}, {.mode = ImageMode::Fit});
  badge.bg = picture.node().Get<Image>();
  badge.text = item.Text("text", {.at = {0, -290}, .size = {400, 110}}, {.size = 80, .color = palette::kInk});
  badge.noObtain = item.Text("noObtain", {.at = {0, -360}, .size = {400, 80}}, {.text = "未获得", .size = 48});
}

// The root is the size of a cell in the details grid. The card's picture sits on the root itself,
// behind the texts and icons, which are its children.
void BuildDetailsCard(Node& root) {
  root.size = {300, 300};
  auto& image = root.Add<Image>();
  image.mode = ImageMode::Sliced;
  auto& card = root.Add<MonthDetailsItem>();
  card.img = image;
  const Builder item(root);
  card.monthText = item.Text("monthText", {.at = {0, 70}, .size = {260, 100}}, {.size = 72, .color = palette::kInk});
  card.wordsText = item.Text("wordsText", {.at = {0, -50}, .size = {260, 90}}, {.size = 58, .color = palette::kInk});
  card.repairImg = item.Image("repairImg", {.anchor = Anchor::TopRight, .at = {20, 20}, .size = {90, 90}});
  card.lockImg = item.Image("lockImg", {.at = {0, -40}, .size = {110, 110}});
}

void BuildAchievements(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& screen = canvas.Add<ChineseCharacterAchievementManager>();
  screen.canvas = canvas.node();
  screen.bg = canvas.Image("bg", {.size = kField}, {.blank = palette::kCream});
  const auto panel = canvas.Child("gamePanel", {.size = kField});
  screen.gamePanel = panel;
  screen.btnparents = canvas.Child("btnparents", {.size = kField}).node();

  const auto left = panel.Child("leftRect", {.at = {-720, -40}, .size = {700, 900}});
  screen.leftRect = left;
  const auto achieved = panel.Image("myAchievement", {.at = {-720, 500}, .size = {420, 120}});
  screen.myAchievement = achieved;
  // The panel is 180 high and masked, so its lower edge is at -90. The second number waits with
  // its centre at -150, below that edge, ready to roll in.
  const auto total = panel.Image("allWordsImg", {.at = {-720, -520}, .size = {620, 180}});
  total.Add<Mask>().showGraphic = true;
  screen.allWordsImg = total;
  const TextLook number{.size = 110, .color = palette::kInk, .wraps = false};
  screen.finishText = total.Text("finishText", {.at = {-140, 0}, .size = {260, 160}}, number);
  screen.finish2Text = total.Text("finish2Text", {.at = {-140, -150}, .size = {260, 160}, .hidden = true}, number);
  screen.slashText =
      total.Text("slashText", {.size = {60, 160}}, TextLook{.text = "/", .size = 100, .color = palette::kInk});
  screen.allText = total.Text("allText", {.at = {140, 0}, .size = {260, 160}}, number);

  const auto badges = panel.Image("myBadge", {.at = {330, 500}, .size = {420, 120}});
  screen.myBadge = badges;
  const auto strip = panel.Image("rightScroll", {.at = {330, -20}, .size = {1100, 860}}, {.mode = ImageMode::Sliced});
  screen.rightScroll = strip.node();
  screen.scrollImg = strip;
  // A clear picture that gives the mask its shape: badges are cut off at 900 by 800, inside the
  // strip's larger frame.
  const auto viewport = strip.Image("Viewport", {.size = {900, 800}}, {.color = kClear, .mode = ImageMode::Sliced});
  viewport.Add<Mask>();
  screen.viewportImg = viewport;
  // With the pivot on the left edge, a row that widens grows to the right and its first badge
  // keeps its place.
  const auto content = viewport.Row("content", {.size = {900, 800}, .pivot = Vec2(0, 0.5f)}, {.align = {0, 0.5f}});
  screen.content = content.node();
  // The paging buttons stand 650 to either side of the strip's centre at 330, which gives -320 and
  // 980 and leaves 25 between each button and the strip.
  const auto pre = panel.Button("preBtn", {.at = {-320, -20}, .size = {150, 150}}, {.mode = ImageMode::Fit});
  screen.preBtn = pre;
  screen.preImg = pre.node().Get<Image>();
  const auto next = panel.Button("nextBtn", {.at = {980, -20}, .size = {150, 150}}, {.mode = ImageMode::Fit});
  screen.nextBtn = next;
  screen.nextImg = next.node().Get<Image>();
  const auto details = panel.Button("detailBtn", {.at = {330, -520}, .size = {360, 130}}, {.mode = ImageMode::Fit});
  screen.detailBtn = details;
  screen.detailImg = details.node().Get<Image>();

  const auto masks = canvas.Child("maskBg", {.anchor = Anchor::Fill});
  screen.maskBg = masks.node();
  for (const auto& [name, anchor] : {std::pair{"Top", Anchor::Top}, std::pair{"Bottom", Anchor::Bottom},
                                     std::pair{"Left", Anchor::Left}, std::pair{"Right", Anchor::Right}}) {
    // Centred on their own middles, as the adaptation places them. The background picture is wide and tall enough
    // for any screen, so they let it show.
    masks.Image(name, {.anchor = anchor, .pivot = Vec2(0.5f)}, {.color = kClear});
  }
  const auto back = canvas.Button("returnBtn", kReturnPlace, {.mode = ImageMode::Fit});
  screen.returnBtn = back;
  screen.returnImg = back.node().Get<Image>();
  // Under the play field, whose details panel dims and blocks it with the rest of the page; nothing of the page
  // itself reaches the top left corner.
  back.node().SetSiblingIndex(panel.node().siblingIndex());

  // A child of the play field made after the page's contents, so its mask covers the badges and
  // their buttons.
  const auto detailsPanel = panel.Child("monthDetailsPanel", {.anchor = Anchor::Fill});
  auto& manager = detailsPanel.Add<MonthDetailsManager>();
  manager.achievementManager = screen;
  // The mask is sized to the screen's 16:9 band; its shade reaches past that band, so that a pad's top and bottom
  // are dimmed and blocked as well.
  const auto mask = detailsPanel.Blocker("mask", {.size = kField}, kClear);
  mask.Image("shade", {.anchor = Anchor::Fill, .size = {0, kField.y}}, {.color = palette::kDim, .hitTarget = true});
  manager.mask = mask.node();
  manager.bg = detailsPanel.Image("bg", {.size = {2000, 800}}, {.blank = palette::kCream});
  // Six cards of 300 with five gaps of 20 make the full 1900, so the twelve months fall into two
  // rows; with the gap of 40 these take 640 of the 700 height.
  manager.content =
      detailsPanel.Grid("content", {.size = {1900, 700}}, {.spacing = {20, 40}, .cell = {300, 300}, .columns = 6})
          .node();
  // The adaptation draws this in towards the middle by the screen's width, to the panel's top left corner above the
  // cards.
  const auto close = detailsPanel.Button("close", {.at = {-1200, 565}, .size = {150, 150}}, {.mode = ImageMode::Fit});
  manager.close = close;
  manager.closeImg = close.node().Get<Image>();
  screen.monthDetailsPanel = detailsPanel.node();
  Instantiate("AlertPanel", canvas);
}

}  // namespace

// Nothing is built here: the builders are stored under their names and run when a template or
// scene is asked for. The names are the keys for that, so a renamed one must be changed where it
// is asked for too.
void RegisterCharacterPark() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate("ChineseCharacterAchievement/BadgeItem", BuildBadge);
  registry.AddTemplate("ChineseCharacterAchievement/MonthDetailsItem", BuildDetailsCard);
  Scenes& scenes = Get<Scenes>();
  scenes.Register("ChineseCharacterSelectLevel", BuildLevelList);
  scenes.Register("ChineseCharacterAchievement_2409", BuildAchievements);
}

}  // namespace tumbo
