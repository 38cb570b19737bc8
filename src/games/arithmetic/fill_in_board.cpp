/*
 * Turns the tokens of a formula into a row of items and lets the child fill the blank ones. SetUp
 * builds the Blanks and the items; keys and taps then change blanks, and ShowBoxes redraws the
 * boxes from it. Confirm judges the boxes once none is empty and starts GameOver. boxItems and
 * blanks.boxes share their indices, so both follow the order of the blank tokens.
 */
#include "games/arithmetic/fill_in_board.h"

#include "games/arithmetic/expression.h"

namespace tumbo {
namespace {

constexpr Vec2 kBoxSize{200, 150}, kNumberSize{150, 150}, kSignSize{100, 150};
constexpr Color normalFrameColor = Color::Hex(0xd7d7d7);
constexpr Color selectFrameCoor = Color::Hex(0x55dbcb);
constexpr float kInnerFrameAlpha = 0.18f;
// Two figures fill most of a box, so its tick sits on the box's top right corner and the figures keep to its left,
// off centre by a little, where the tick cannot touch them.
constexpr Vec2 kTickSize{80, 80};
constexpr float kFiguresLeft = 20, kFiguresRight = 44;
// The row is drawn a little smaller than the formula's bar, so that the boxes leave the bar's rim some room and their
// ticks stay inside it.
constexpr float kRowFit = 0.76f;

}  // namespace

// A fixed number or sign gets figures only and leaves field and item_InnerFrame unset, so Show and
// AnswerOver are for blank items.
void P1InputItem::Init(const std::string& token) {
  if (token != kBlankToken) {
    node().size = IsNumber(token) ? kNumberSize : kSignSize;
    BuildFigures(node(), "Text", kFill, AsShown(token));
    return;
  }
  node().size = kBoxSize;
  field = BuildSumField(node(), "Box", kFill);
  field.mark->node().position = {};
  field.mark->node().size = kTickSize;
  // The margins of 20 and 44 make the text 64 narrower and move its centre by -12.
  field.text->node().position = {(kFiguresLeft - kFiguresRight) / 2, 0};
  field.text->node().size = {-(kFiguresLeft + kFiguresRight), 0};
  item_InnerFrame = Builder(*field.root)
                        .Image("InnerFrame", {.anchor = Anchor::Fill, .size = {-44, -44}},
                               {.art = "ui/rounded",
                                .border = 40,
                                .pixelScale = 0.5f,
                                .color = selectFrameCoor.WithAlpha(kInnerFrameAlpha)});
  field.root->Get<Image>()->hitTarget = true;
  field.root->Add<Button>().onClick.Connect(*this, [this] { onTap.Emit(); });
}

void P1InputItem::Show(const Blank& box, bool selected) const {
  field.text->text = box.inputText;
  field.frame->color = selected ? selectFrameCoor : normalFrameColor;
  item_InnerFrame->node().SetActive(selected);
}

void P1InputItem::AnswerOver(bool right) const {
  item_InnerFrame->node().SetActive(false);
  field.ShowVerdict(right);
}

bool P1ArithmeticBoard::SetUp() {
  const QuesContent& content = testDetail().quesContents;
  const auto tokens = FormulaTokens(content.formula);
  auto found = Blanks::From(tokens, {content.num1, content.num2, content.num3});
  if (!found) return false;
  blanks = *std::move(found);
  GetInputItem(tokens);
  ShowBoxes();
  return true;
}

void P1ArithmeticBoard::GetInputItem(const std::vector<std::string>& tokens) {
  Node& row = input_BG->node();
  for (const std::string& token : tokens) {
    auto& item = *Instantiate(kInputItemTemplate, row)->Get<P1InputItem>();
    item.node().name = fmt::format("Item{}", item.node().siblingIndex());
    item.Init(token);
    if (token != kBlankToken) continue;
    // The size before push_back is the index this box is about to get; it is copied, as the count
    // goes on growing.
    item.onTap.Connect(*this, [this, box = boxItems.size()] { Select(box); });
    boxItems.push_back(item);
  }
  // Worked out once all items are in. A preferred width of 1000 in a row of 900 gives 0.76 × 0.9 =
  // 0.684; a row that fits is not enlarged and stays at 0.76.
  row.scale = Vec2(kRowFit * std::min(1.f, row.size.x / input_BG->PreferredSize().x));
}

void P1ArithmeticBoard::Select(size_t box) {
  Log("切换");
  blanks.selected = box;
  ShowBoxes();
}

void P1ArithmeticBoard::ShowBoxes() {
  for (size_t box = 0; box < boxItems.size(); ++box) boxItems[box]->Show(blanks.boxes[box], box == blanks.selected);
}

void P1ArithmeticBoard::Press(const KeyModule& key) {
  if (key.toolType == ToolType::Confirm) return Calculate();
  if (key.toolType == ToolType::Delete) blanks.Undo();
  if (key.toolType == ToolType::Numbers) blanks.Type(key.text);
  ShowBoxes();
}

// While a box is empty, only the empty boxes shake and nothing is judged. A partly filled box does
// not hold this up: "1" where 12 is expected is judged, and is wrong.
void P1ArithmeticBoard::Calculate() {
  const bool complete = !blanks.anyEmpty();
  for (size_t box = 0; box < boxItems.size(); ++box) {
    if (complete) {
      boxItems[box]->AnswerOver(blanks.boxes[box].isRight());
    } else if (blanks.boxes[box].inputText.empty()) {
      boxItems[box]->field.Shake();
    }
  }
  if (complete) StartRoutine(GameOver(blanks.allRight()));
}

}  // namespace tumbo
