/*
 * Builds controls on a canvas, sends them pointer and key input and checks what they report. Swipe
 * and Tap send a whole gesture and then run a few frames; handlers append to heard, and Take
 * empties it, so that each check sees what came since the last one. Controls are placed from the
 * middle of the screen, where one without a position sits, so a plain Tap hits it. Expected
 * positions follow from the sizes given in each test.
 */
#include "engine/input/input.h"
#include "engine/ui/builder.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

struct Controls : EngineTest {
  Builder canvas = Builder(SceneRoot()).Canvas("Canvas");
  Input& input = Get<Input>();
  std::vector<std::string> heard;

  // Points are from the middle of the screen.
  void Swipe(Vec2 from, Vec2 to) {
    input.PointerDown(from + ScreenSize() / 2.f);
    input.PointerMove(to + ScreenSize() / 2.f);
    input.PointerUp(to + ScreenSize() / 2.f);
    RunFrames(3);
  }
  void Tap(Vec2 point = {}) { Swipe(point, point); }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  Built<Button> AddButton(Builder parent, std::string name, Place place = {.size = {200, 200}}) {
    auto button = parent.Button(name, place);
    // The name is captured by value, because the handler outlives this call.
    button->onClick.Connect(owner, [this, name] { heard.push_back(name); });
    return button;
  }
};

TEST_F(Controls, ATapGoesToTheTopmostHitTargetThatIsNotInTheWay) {
  AddButton(canvas, "under");
  auto panel = canvas.With<Group>("Panel");
  auto over = AddButton(panel, "over");
  // The icon covers the button and takes the hit, yet the click has to reach the button that it
  // belongs to.
  over.Image("Icon", kFill, {.hitTarget = true});
  const std::pair<std::function<void()>, std::vector<std::string>> steps[] = {
      {[] {}, {"over"}},
      {[&] { panel->alpha = 0, over.node().rotation.y = 180; }, {"over"}},
      {[&] { panel->interactable = false; }, {}},
      {[&] { panel->blocksPointer = false; }, {"under"}},
      {[&] { panel->blocksPointer = panel->interactable = true, panel.node().scale.x = 0; }, {"under"}},
      {[&] { canvas.Blocker("Blocker"); }, {}},
  };
  // The changes add up, each step starting from the state the last one left. Neither transparency
  // nor a half turn stops a hit. A panel that is not interactable swallows the tap, one that does
  // not block lets it through, and one scaled to no width cannot be hit.
  for (const auto& [change, expected] : steps) {
    change();
    Tap();
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(Controls, APressDarkensTheButtonsPictureUnlessItHasNoPressTransition) {
  for (const bool shades : {true, false}) {
    SCOPED_TRACE(shades);
    auto button = AddButton(canvas, "button");
    button->shadesWhenPressed = shades;
    const Graphic& picture = *button.node().Get<Graphic>();
    input.PointerDown(ScreenSize() / 2.f);
    RunFrames(2);
    EXPECT_EQ(picture.shade < 1, shades);
    input.PointerUp(ScreenSize() / 2.f);
    RunFrames(2);
    EXPECT_EQ(picture.shade, 1);
    EXPECT_THAT(Take(), ElementsAre("button"));
    // Takes the button away before the next round puts another in the same place.
    button.node().Destroy();
    RunFrames(1);
  }
}

TEST_F(Controls, APressThatSlidesOffIsNoClickAndPollingSeesBothEndsOfIt) {
  auto& pointable = AddButton(canvas, "click").node().GetOrAdd<Pointable>();
  pointable.onUp.Connect(owner, [&] { heard.push_back("up"); });
  pointable.onExit.Connect(owner, [&] { heard.push_back("exit"); });
  Swipe({0, 0}, {300, 0});
  // The button reaches 100 from the middle, so the release at 300 is outside. It is still told of
  // the release, after the exit, but there is no click.
  EXPECT_THAT(Take(), ElementsAre("exit", "up"));

  input.multiTouch = false;
  input.PointerDown({5, 5});
  // With multiTouch off, a second finger is ignored while the first is down, which leaves one
  // touch.
  input.PointerDown({9, 9}, 1);
  input.PointerUp({5, 5});
  RunFrames();
  // Press and release both arrived before this frame, yet they show on two frames in turn, so code
  // that polls once a frame misses neither.
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_EQ(input.touches().size(), 1u);
  RunFrames();
  EXPECT_TRUE(input.pointerWentUp());
}

TEST_F(Controls, DraggingAListScrollsItWithinBoundsAndPressesNothing) {
  auto list = canvas.ScrollView("List", {.size = {200, 400}});
  list->content->size = {200, 1000};
  AddButton(*list->content, "row", kFill);
  Swipe({0, -100}, {50, 150});
  // The drag covers 250, and the list runs on from there until its end, 1000 - 400 = 600.
  EXPECT_GE(list->content->position.y, 250);
  RunFor(3);
  EXPECT_THAT(list->content->position, IsAt(0, 600));
  // The row reaches up here after scrolling, but the list ends 200 above the middle, so this tap
  // presses nothing and the next one does.
  Tap({0, 300});
  Tap();
  EXPECT_THAT(Take(), ElementsAre("row"));
}

TEST_F(Controls, ValuesSetFromCodeFireAtOnceAndOnlyOnAChange) {
  auto& group = canvas.Add<ToggleGroup>();
  std::vector<Handle<Toggle>> toggles;
  for (const int i : {0, 1}) {
    // The group keeps one toggle on: turning on the second turns off the first, and a tap on the
    // one that is on leaves it so.
    group.Join(*toggles.emplace_back(canvas.Toggle("Toggle", {.at = {i * 300, 300}, .size = {100, 100}})));
    toggles[i]->onChange.Connect(owner, [&, i](bool on) { heard.push_back(fmt::format("{} {}", i, on)); });
  }
  toggles[0]->SetOn(true);
  toggles[0]->SetOn(true);
  Tap({300, 300});
  Tap({300, 300});
  EXPECT_THAT(Take(), ElementsAre("0 true", "0 false", "1 true"));

  auto slider = canvas.Slider("Slider", {.size = {400, 40}}, {}, {});
  slider->interactable = true;
  slider->onChange.Connect(
      owner, [&](float value) { heard.push_back(fmt::format("{}", value)), slider->SetValue(std::min(value, 0.5f)); });
  Tap({100, 0});
  // The tap is at (100 + 200) / 400 = 0.75. The handler sets 0.5, which calls it once more;
  // setting 0.5 again changes nothing, and that ends the recursion.
  EXPECT_THAT(Take(), ElementsAre("0.75", "0.5"));
  EXPECT_THAT(slider->fill->rect().size, IsAt(200, 40));
}

TEST_F(Controls, ARingSliderFollowsTheKnobRoundAndStopsAtTwelveOClock) {
  auto face = canvas.Blocker("Dial", {.size = {400, 400}});
  auto& ring = face.Add<RingSlider>();
  ring.fill = *face.Image("Fill", kFill, {.mode = ImageMode::FillClockwise});
  ring.knob = face.Child("Knob", {.size = {40, 40}}).node();
  ring.onChange.Connect(owner, [&](float value) { heard.push_back(fmt::format("{:.2f}", value)); });
  Tap({200, 0});
  Tap({0, -200});
  // The value runs clockwise from the top, so three o'clock is a quarter and six o'clock a half.
  EXPECT_THAT(Take(), ElementsAre("0.25", "0.50"));
  EXPECT_FLOAT_EQ(ring.fill->fillAmount, 0.5f);
  EXPECT_THAT(ring.knob->position, IsAt(0, -200));

  // Round through nine o'clock and on past twelve, where it stays full.
  input.PointerDown(Vec2(-200, 0) + ScreenSize() / 2.f);
  input.PointerMove(Vec2(-20, 200) + ScreenSize() / 2.f);
  // The point before this one is at about 0.98 of the round. This one alone would read as 0.02,
  // but a drag past the top stays at 1.
  input.PointerMove(Vec2(20, 200) + ScreenSize() / 2.f);
  input.PointerUp(Vec2(20, 200) + ScreenSize() / 2.f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(ring.value(), 1);
  ring.interactable = false;
  Tap({200, 0});
  EXPECT_FLOAT_EQ(ring.value(), 1);
}

TEST_F(Controls, ADropdownUnfoldsOverLaterSiblingsAndAFieldCountsCharacters) {
  auto face = canvas.Blocker("Dropdown", {.size = {200, 100}});
  auto& dropdown = face.Add<Dropdown>();
  dropdown.caption = face.Text("Caption", kFill);
  dropdown.SetOptions({"甲", "乙"});
  auto& field = canvas.Blocker("Field", {.at = {0, -200}, .size = {200, 100}}).Add<InputField>();
  Tap();
  // The open list hangs from the face's lower edge at -50 with entries 100 high, so -200 is the
  // middle of the second. The field lies at the same point and is a later sibling, but the list is
  // above it.
  Tap({0, -200});
  EXPECT_EQ(dropdown.caption->text, "乙");
  EXPECT_FALSE(dropdown.isOpen() || field.isEditing());
  // Every pick is told, the one already chosen too; a change only once.
  std::vector<int> picks, changes;
  dropdown.onPick.Connect(owner, [&](int value) { picks.push_back(value); });
  dropdown.onChange.Connect(owner, [&](int value) { changes.push_back(value); });
  dropdown.Pick(1);
  dropdown.Pick(0);
  // There is no such option, so neither signal fires.
  dropdown.Pick(7);
  EXPECT_THAT(picks, ElementsAre(1, 0));
  EXPECT_THAT(changes, ElementsAre(0));

  field.characterLimit = 3;
  field.onEndEdit.Connect(owner, [&](const std::string& text) { heard.push_back(text); });
  Tap({0, -200});
  input.TypeText("小熊猫咪");
  RunFrames();
  input.KeyDown(Key::Backspace);
  input.KeyDown(Key::Enter);
  RunFrames();
  // Three of the four characters fit and Backspace takes one. The limit counts characters, each of
  // which is three bytes in UTF-8.
  EXPECT_THAT(Take(), ElementsAre("小熊"));
}

// Sees the list it is on, as a component on a list template does.
struct ListWatcher : Component {
  std::vector<std::string>* heard = nullptr;
  // Uses heard without a check, so it must be set before this runs; dressList does that as it adds
  // the component.
  void OnCreate() override { heard->push_back("made " + node().name); }
  void OnDestroy() override { heard->push_back("gone"); }
};

TEST_F(Controls, AnOpenListCopiesItsTemplateScrollsWithinItsHeightAndGoesWhenClosed) {
  auto face = canvas.Blocker("Dropdown", {.at = {0, 400}, .size = {200, 100}});
  auto& dropdown = face.Add<Dropdown>();
  std::vector<std::string> options;
  for (int i = 0; i < 12; ++i) options.push_back(std::to_string(i));
  dropdown.SetOptions(options);
  dropdown.SetValue(11);
  RunFrames();
  ASSERT_TRUE(dropdown.listTemplate);
  dropdown.listTemplate->size = {0, 500};
  dropdown.listTemplate->Get<Image>()->mode = ImageMode::Sliced;
  dropdown.dressList = [&](Builder list) { list.Add<ListWatcher>().heard = &heard; };

  Tap({0, 400});
  ASSERT_TRUE(dropdown.isOpen());
  Node& list = *dropdown.openList();
  EXPECT_EQ(list.name, "Dropdown List");
  EXPECT_EQ(list.Get<Image>()->mode, ImageMode::Sliced);
  EXPECT_THAT(list.rect().size, IsAt(200, 500));
  EXPECT_THAT(list.worldBounds().max().y, testing::FloatNear(dropdown.node().worldBounds().min.y, 0.01f));
  Node& content = *list.Find("Viewport/Content");
  // The first child is the hidden entry that the others are copied from, so option i is child i +
  // 1.
  ASSERT_EQ(content.childCount(), 13);
  EXPECT_FALSE(content.child(0).active());
  EXPECT_THAT(Take(), ElementsAre("made Dropdown List"));
  // The chosen entry, last of twelve, is in sight; a drag brings the first into the window.
  const float top = list.worldBounds().max().y - ScreenSize().y / 2;
  EXPECT_TRUE(content.child(12).worldBounds().Contains(dropdown.node().worldBounds().min - Vec2{0, 450}));
  // Twelve entries of 100 in a window of 500 leave 700 to scroll, so a drag of 800 gets to the
  // start from the end.
  Swipe({0, top - 300}, {0, top - 300 - 800});
  RunFor(2);
  EXPECT_THAT(content.child(1).worldBounds().max().y, testing::FloatNear(list.worldBounds().max().y, 0.5f));
  // 150 below the top is the middle of the second entry, which is option 1.
  Tap({0, top - 150});
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_FALSE(dropdown.isOpen());
  RunFrames();
  EXPECT_THAT(Take(), ElementsAre("gone"));

  // A list with fewer entries than its height holds is only as tall as they are.
  dropdown.dressList = {};
  dropdown.SetOptions({"甲", "乙"});
  dropdown.Open();
  EXPECT_THAT(dropdown.openList()->rect().size, IsAt(200, 200));
}

TEST_F(Controls, LayoutsSkipHiddenChildrenAndLeaveAMovedOneAlone) {
  auto row = canvas.Row("Row", {}, {.spacing = {20, 0}, .padding = Insets::All(10)});
  row.Add<SizeFitter>(true, true);
  auto grid = canvas.Grid("Grid", {.size = {500, 500}}, {.spacing = {10, 10}, .align = {0, 1}, .cell = {200, 100}});
  for (const Builder parent : {Builder(row), Builder(grid)}) {
    for (int i = 0; i < 4; ++i) parent.Child("Item", {.size = {100, 50}, .hidden = i == 1});
  }
  RunFrames();
  // Three visible items, two gaps and the padding: 3 * 100 + 2 * 20 + 2 * 10 = 360 wide and 50 +
  // 20 = 70 high.
  EXPECT_THAT(row.node().size, IsAt(360, 70));
  EXPECT_THAT(row.node().child(3).localPosition(), IsAt(120, 0));
  // Two cells of 200 fit into 500, so the third visible item starts the second row: x is -250 +
  // 100 and y is 250 - 100 - 10 - 50 = 90.
  EXPECT_THAT(grid.node().child(3).localPosition(), IsAt(-150, 90));

  row.node().child(3).position = {7, 7};
  grid->SetEnabled(false);
  grid.node().child(0).SetActive(false);
  RunFrames();
  EXPECT_THAT(row.node().child(3).position, IsAt(7, 7));
  // The grid is disabled, so hiding its first item does not move the others up.
  EXPECT_THAT(grid.node().child(3).localPosition(), IsAt(-150, 90));
}

}  // namespace
}  // namespace tumbo
