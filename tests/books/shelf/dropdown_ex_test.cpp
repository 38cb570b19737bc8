/*
 * Drives a dropdown that stands on a bare canvas through its own calls rather than by taps. It
 * opens the list, chooses an entry or switches a toggle on, then checks the value and that the
 * list has closed, while a listener connected beforehand collects the change notices.
 */
#include "books/shelf/dropdown_ex.h"

#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

struct DropdownExTest : EngineTest {
  Builder canvas = Builder(SceneRoot()).Canvas("Canvas");
};

TEST_F(DropdownExTest, EveryChoiceClosesTheListAndTheShownOneNotifiesOnlyWhenAsked) {
  auto face = canvas.Blocker("Dropdown", {.size = {200, 100}});
  auto& dropdown = face.Add<DropdownEx>();
  dropdown.SetOptions({"甲", "乙", "丙"});
  RunFrames();
  std::vector<int> changes;
  dropdown.onChange.Connect(owner, [&](int value) { changes.push_back(value); });

  dropdown.ShowController();
  ASSERT_EQ(dropdown.toggleList.size(), 3u);
  EXPECT_TRUE(std::ranges::none_of(dropdown.toggleList, [](const Handle<Toggle>& toggle) { return toggle->isOn(); }));
  dropdown.StartSelect(1);
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_FALSE(dropdown.isOpen());

  // The entry already shown: a change only with m_AlwaysCallback.
  for (const bool always : {false, true}) {
    dropdown.m_AlwaysCallback = always;
    dropdown.ShowController();
    dropdown.StartSelect(1);
    EXPECT_FALSE(dropdown.isOpen());
  }
  // One notice comes from the first StartSelect(1) and the other from the loop's second pass; the
  // first pass adds none.
  EXPECT_THAT(changes, ElementsAre(1, 1));

  // Switching an entry on chooses it.
  dropdown.ShowController();
  Toggle& third = *dropdown.toggleList[2];
  third.SetOn(true);
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_FALSE(dropdown.isOpen());
}

}  // namespace
}  // namespace tumbo
