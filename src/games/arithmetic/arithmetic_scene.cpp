/*
 * Builds the course scene and the node trees of the arithmetic boards, and registers them by name.
 * Each board builder adds the board component, fills the handles it works through, such as left
 * and inputBoard, and lays out a left half beside a keypad. Three of the boards share BuildBoard,
 * whose keys carry a KeyModule; the keypad board wires its keys straight to Press. For the
 * equation and step boards the press mode picks the key rows and ends the template's name.
 */
#include "games/arithmetic/arithmetic_scene.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/scene/scenes.h"
#include "games/arithmetic/equation_board.h"
#include "games/arithmetic/fill_in_board.h"
#include "games/arithmetic/keypad.h"
#include "games/arithmetic/keypad_board.h"
#include "games/arithmetic/select_arithmetic_model.h"
#include "games/arithmetic/step_board.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

// The two halves of a board are equally high, and stand below the banner.
constexpr float kBoardY = 0.4f;
constexpr Vec2 kLeftSize{960, 840};
constexpr float kHalfX = 545;
// Picture and field take 610 and 210 of the 840 in kLeftSize, which leaves 20 between them.
constexpr Place kPicture{.anchor = Anchor::TopEdge, .size = {0, 610}};
constexpr Place kField{.anchor = Anchor::BottomEdge, .size = {0, 210}};

// No delete key here: BuildKeypadBoard puts one into the sum field.
constexpr KeypadRows kSumKeys{"1 2 3 +", "4 5 6 -", "7 8 9 =", "0 0 OK OK"};
constexpr KeypadRows kDigitKeys{"1 2 3", "4 5 6", "7 8 9", "⌫ 0 OK"};
// By pressMode: adding and taking away, all four operations, and brackets too.
constexpr KeypadRows kEquationKeys[] = {
    {"1 2 3 +", "4 5 6 -", "7 8 9 =", "0 0 ⌫ OK"},
    {"1 2 3 + -", "4 5 6 × ÷", "7 8 9 = ⌫", "0 0 0 OK OK"},
    {"1 2 3 + -", "4 5 6 × ÷", "7 8 9 ( )", "0 0 = ⌫ OK"},
};
constexpr KeypadRows kStepKeys[] = {
    {"1 2 3 +", "4 5 6 -", "7 8 9 ⌫", "0 0 OK OK"},
    {"1 2 3 + -", "4 5 6 × ÷", "7 8 9 ⌫ ⌫", "0 0 0 OK OK"},
    {"1 2 3 + -", "4 5 6 × ÷", "7 8 9 ( )", "0 0 ⌫ OK OK"},
};

// Equal anchors pin the node to one point of its parent instead of stretching it. x is a fraction
// of the parent's width: 0.5 is the middle, 1 the right edge.
Builder AtHeight(Builder node, float x) {
  node.node().anchorMin = node.node().anchorMax = {x, kBoardY};
  return node;
}

Handle<Image> BuildPicture(Builder left) {
  return BuildPictureCard(left.Child("MainImg", kPicture), LoadResources::ins().SelectItem12_Frame).mainImg;
}

void BuildKeypadBoard(Builder root) {
  auto& board = root.Put(kFill).Add<ArithmeticOldManager>();
  auto& adapter = root.Add<GameAdapterScript>();
  const auto holder = AtHeight(root.Child("LeftArea", {.at = {60, 0}}), 0.31f);
  const auto left = holder.Child("Left", {.size = kLeftSize});
  board.left = left;
  board.mainImg = BuildPicture(left);
  board.field = BuildSumField(left, "Input_BG", kField);
  // 380 is twice 190, the delete button's width of 160 plus its 30 from the edge, so centred
  // figures keep clear of it on both sides.
  board.field.text->node().size.x = -380;
  board.returnBtn = Builder(*board.field.root)
                        .Button(kDeleteKey, {.anchor = Anchor::Right, .at = {-30, 0}, .size = {160, 112}},
                                {.art = "arithmetic/delete", .mode = ImageMode::Fit});

  // The confirm key is kept apart in confirmBtn and gets no handler here. Each other key joins
  // btns and sends its label to Press.
  const auto wire = [&](Built<Button> key, const std::string& label) {
    if (label == kConfirmKey) {
      board.confirmBtn = key;
      return;
    }
    board.btns.push_back(key);
    key.Add<ArithmeticGameItem>(label).onPress.Connect(
        board, [&board](const std::string& text) { board.Press(KeyModule::Of(text)); });
  };
  board.inputBoard = AtHeight(BuildKeypad(root, "Keypad", {.anchor = Anchor::Right}, kSumKeys, wire), 1);
  adapter.gametypes = holder;
  adapter.gameObjs = board.inputBoard;
}

// The other three boards: an empty left half, and a keypad that talks over the event bus.
template <class Board>
Board& BuildBoard(Builder root, const KeypadRows& keys) {
  AtHeight(root, 0.5f).node().scale = Vec2(Tools::BoardScale());
  auto& board = root.Add<Board>();
  board.left = root.Child("Left", {.at = {-kHalfX, 0}, .size = kLeftSize});
  // An empty parent for the keypad: the base class slides this node, while the keypad inside keeps
  // its own offset of 545.
  board.inputBoard = root.Child("InputBoard");
  BuildKeypad(*board.inputBoard, "Keypad", {.at = {kHalfX, 0}}, keys, [](Built<Button> key, const std::string& label) {
    key.Add<ArithmeticBtnItem>(KeyModule::Of(label));
    if (label != kConfirmKey) return;
    const auto& art = LoadResources::ins();
    ShowWhenLoaded(key.node().Get<Image>(), key.node().size.x > key.node().size.y ? art.LongOK : art.shortOKBG);
  });
  return board;
}

void BuildEquationBoard(Builder root, const KeypadRows& keys) {
  auto& board = BuildBoard<P0ArithmeticBoard>(root, keys);
  board.mainImg = BuildPicture(*board.left);
  board.field = BuildSumField(*board.left, "Input_BG", kField);
}

void BuildFillInBoard(Builder root) {
  auto& board = BuildBoard<P1ArithmeticBoard>(root, kDigitKeys);
  board.mainImg = BuildPicture(*board.left);
  const auto strip = Builder(*board.left).Image("Formula", kField, {.art = "ui/panel", .border = 40});
  // 900 of the strip's 960, so 30 stay free at each end. GetInputItem later fills the row and
  // shrinks it against this width.
  board.input_BG = strip.Row("Input_BG", {.size = {kLeftSize.x - 60, 150}}, {.spacing = {10, 0}});
}

// Leaves mainImg empty, so the base class shows no picture for this board.
void BuildStepBoard(Builder root, const KeypadRows& keys) {
  auto& board = BuildBoard<P2ArithmeticBoard>(root, keys);
  const auto sheet = Builder(*board.left).Image("Sheet", kFill, {.art = "ui/panel", .border = 40});
  board.subjectText = BuildFigures(sheet, "Subject", {.anchor = Anchor::Top, .at = {0, -40}, .size = {860, 160}});
  board.textGroup = sheet.Column("TextGroup", {.anchor = Anchor::Top, .at = {0, -220}, .size = {860, 570}},
                                 {.spacing = {0, 36}, .align = {0.5f, 1}});
}

// The sign's 100 and the field's 720 leave 20 of the 840 between them.
void BuildInputArea(Builder root) {
  root.Put({.size = {840, 160}});
  BuildFigures(root, "Equals", {.anchor = Anchor::LeftEdge, .size = {100, 0}}, "=");
  root.Add<P2InputArea>().field = BuildSumField(root, "Input_BG", {.anchor = Anchor::RightEdge, .size = {720, 0}});
}

void BuildScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  board.Add<SelectArithmeticModel>().ArithmeticPanel = board.Child("ArithmeticPanel", kFill);
}

}  // namespace

void RegisterArithmetic() {
  Get<Scenes>().Register("GreatageTapGame", BuildScene);
  Registry& registry = Get<Registry>();
  registry.AddTemplate(kKeypadBoard, BuildKeypadBoard);
  registry.AddTemplate(kFillInBoard, BuildFillInBoard);
  registry.AddTemplate(kInputItemTemplate, [](Node& item) { item.Add<P1InputItem>(); });
  registry.AddTemplate(kInputAreaTemplate, BuildInputArea);
  // One count serves both tables, so kStepKeys needs as many entries as kEquationKeys. mode is
  // captured by value because the builders outlive the loop; mode 0 goes with the name that ends
  // in "1".
  for (size_t mode = 0; mode < std::size(kEquationKeys); ++mode) {
    const std::string pressMode = std::to_string(mode + 1);
    registry.AddTemplate(kEquationBoards + pressMode,
                         [mode](Node& root) { BuildEquationBoard(root, kEquationKeys[mode]); });
    registry.AddTemplate(kStepBoards + pressMode, [mode](Node& root) { BuildStepBoard(root, kStepKeys[mode]); });
  }
}

}  // namespace tumbo
