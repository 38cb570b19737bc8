// The scene "BlindBox": the screen, its three pages, the detail view, the pop-up and the pointing hand.
#include "games/blindbox/blind_box_scene.h"

#include "download/blind_box/blind_box_loader.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "games/blindbox/bb_local.h"
#include "games/blindbox/draw_card.h"
#include "games/blindbox/my_card.h"
#include "games/blindbox/my_card_book.h"
#include "ui/alert_panel.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

// Eight cells to a page. The screen takes its page size from the number of cells, but it shows and
// hides just the rows of the first and last cell, so a third row would need code there too.
constexpr int kColumns = 4, kRows = 2;
// The card is 20 smaller than its cell both ways, which leaves a cream rim of 10 on every side.
constexpr Vec2 kCell{300, 400}, kCardSize{280, 380};
constexpr float kCellGap = 44, kRowGap = 36;
constexpr Vec2 kPageButton{130, 130}, kMonthButton{150, 190};
constexpr Vec2 kDrawCard{400, 540};
// The step from one card's centre to the next, not the space between them: 560 less the card's 400
// leaves 160 clear.
constexpr float kDrawCardGap = 560;
// The same 36 as kMaskCorner in blind_box_start.cpp, which rounds the card's backing picture;
// change the two together.
constexpr float kCorner = 36;
// The darker shade of the teal that the my-cards button wears, round its lettering.
constexpr Color kCountRim = Color::Hex(0x46aa95);

// A child that stays at anchored (0, 0) inside a holder placed where it should be, since the hand takes a guide
// target's anchored position.
Builder Holder(Builder parent, std::string name, const Place& place) { return parent.Child(std::move(name), place); }

// Gives back the picture rather than the button, because the screen loads art into it later;
// whoever needs the Button takes it from the same node.
Handle<Image> PictureButton(Builder parent, std::string name, const Place& place) {
  const auto button = parent.Button(std::move(name), place);
  return *button.node().Get<Image>();
}

// Fills the grid's lists in step, so that one index means the same cell in all of them. The badge
// pictures also go into the screen's New and Number lists, which gather both grids so that one
// loop can load their art.
CardGrid BuildGrid(Builder page, BlindBoxStart& screen) {
  CardGrid grid;
  // Four cells and the three gaps between them: 4 * 300 + 3 * 44 = 1332.
  const float rowWidth = kColumns * kCell.x + (kColumns - 1) * kCellGap;
  // The rows stand in the grid's middle, so that a month whose cards fill only the first row shows it there.
  const auto area =
      page.Column("Grid", {.at = {0, -20}, .size = {rowWidth, kRows * kCell.y + kRowGap}}, {.spacing = {0, kRowGap}});
  for (int row = 0; row < kRows; ++row) {
    const auto line =
        area.Row(fmt::format("Row{}", row + 1), {.size = {rowWidth, kCell.y}}, {.spacing = {kCellGap, 0}});
    for (int column = 0; column < kColumns; ++column) {
      // Counted along the row first, so row 1, column 2 is cell 6. Cards are dealt in this order,
      // and a short page therefore fills the upper row before the lower.
      const int index = row * kColumns + column;
      // The cell has to stay the direct parent of CardImage and carry an Image of its own, since
      // LoadDLImage looks there for the backing that it blanks and then rounds.
      const auto cell =
          line.Button(fmt::format("CardMask{}", index), {.size = kCell}, {.color = palette::kCream, .hitTarget = true});
      auto& mask = cell.Add<Mask>();
      mask.cornerRadius = kCorner;
      grid.CardMasks.push_back(*cell);
      const auto image = cell.Image("CardImage", {.size = kCardSize});
      grid.CardImages.push_back(*image);
      const auto badge = cell.Image("New", {.anchor = Anchor::TopRight, .at = {-10, -10}, .size = {120, 72}});
      // The grid keeps the node, to show or hide the badge; the screen keeps the Image, to give it
      // its picture.
      grid.CardNews.push_back(badge.node());
      screen.New.push_back(*badge);
      const auto number = cell.Image("Number", {.anchor = Anchor::TopLeft, .at = {10, -10}, .size = {110, 80}});
      grid.CardNumbers.push_back(number.node());
      screen.Number.push_back(*number);
      // Inside the pill's round ends, so that "99+" has room round it as a single figure has.
      grid.CardNumberTexts.push_back(*number.Text("Text", {.anchor = Anchor::Fill, .size = {-36, -16}},
                                                  {.size = 46,
                                                   .color = kWhite,
                                                   .outline = 3,
                                                   .outlineColor = palette::kInk,
                                                   .wraps = false,
                                                   .shrinksToFit = true}));
    }
  }
  return grid;
}

// Sets the page's own two handles and appends the same pictures to the screen's lists, where the
// buttons of both grid pages are loaded together.
void PageButtons(Builder page, Handle<Image>& up, Handle<Image>& down, BlindBoxStart& screen) {
  up = PictureButton(page, "Up", {.anchor = Anchor::Bottom, .at = {-110, 40}, .size = kPageButton});
  down = PictureButton(page, "Down", {.anchor = Anchor::Bottom, .at = {110, 40}, .size = kPageButton});
  screen.Up.push_back(up);
  screen.Down.push_back(down);
}

// The page starts hidden and is shown by InterfaceSwitch. Children built later are drawn over
// earlier ones, so the order of the steps below is also the order of the layers.
void BuildDrawPage(Builder area, BlindBoxStart& screen) {
  const auto page = area.With<DrawCard>("DrawCard", kFillHidden);
  DrawCard& draw = *page;
  screen._DrawCard = page.node();
  draw.DrawCardSafeArea = page.node();

  draw.TreasureBox =
      Holder(page, "TreasureBoxHolder", {.at = {0, 60}, .size = {640, 540}}).Image("TreasureBox", kFill).node();
  screen.TreasureBoxImage = *draw.TreasureBox->Get<Image>();
  const auto drawButton = page.Button("DrawButton", {.anchor = Anchor::Bottom, .at = {0, 70}, .size = {460, 170}});
  draw.DrawButton = *drawButton;
  screen.DrawCardButton = *drawButton.node().Get<Image>();

  // Centred where the still box is, so that the moving box can take its place without a jump.
  draw.TreasureBoxAnimF = page.Child("TreasureBoxAnim", {.at = {0, 60}, .hidden = true}).node();
  // Three cards and the two spaces of 160 between them: 1200 + 320 = 1520.
  const auto cards = page.Child("Cards", {.size = {3 * kDrawCard.x + 2 * (kDrawCardGap - kDrawCard.x), kDrawCard.y}});
  draw.Cards = cards.node();
  for (int i = 0; i < 3; ++i) {
    // Places the slots at -560, 0 and 560, the middle one in the page's centre.
    const auto slot = cards.Child(fmt::format("Slot{}", i), {.at = {(i - 1) * kDrawCardGap, 0}, .size = kDrawCard});
    const auto frame = slot.Image("Frame", {.size = kDrawCard}, {.color = kWhite});
    frame.Add<Mask>().cornerRadius = kCorner;
    // 24 less than the frame both ways, so 12 of its white shows on each side as the card's
    // border.
    const auto card = frame.Button("Card", {.size = kDrawCard - Vec2(24, 24)});
    draw.Card.push_back(*card);
  }

  draw.TumboAnimF = page.Child("TumboAnim", {.anchor = Anchor::BottomLeft, .at = {260, 200}, .hidden = true}).node();

  const auto special = page.Image("SpecialCard", {.size = kDrawCard, .hidden = true}, {.color = kWhite});
  special.Add<Mask>().cornerRadius = kCorner;
  draw.SpecialCardImage = *special.Image("SpecialCardImage", {.size = kDrawCard - Vec2(24, 24)});

  const auto summary =
      page.Row("DrawFinishShow", {.at = {0, 20}, .size = {1600, 620}, .hidden = true}, {.spacing = {60, 0}});
  draw.DrawFinishShow = summary.node();
  // Kept on the page as a function so that further summary slots can be made just like the first.
  // It captures nothing, so it can outlive this builder.
  draw.buildSummarySlot = [](Node& parent) -> Handle<Node> {
    const auto slot = Builder(parent).Image("DrawFinishCardMask", {.size = kDrawCard}, {.color = kWhite});
    slot.Add<Mask>().cornerRadius = kCorner;
    slot.Image("Card", {.size = kDrawCard - Vec2(24, 24)});
    return slot.node();
  };
  const Handle<Node> first = draw.buildSummarySlot(summary);
  draw.DrawFinishCardMask.push_back(first);
  // Found by name: the child made in buildSummarySlot must go on being called "Card", or there is
  // no picture here to take.
  draw.DrawFinishCard.push_back(*first->Find("Card")->Get<Image>());

  // The flash stands over everything on the page.
  draw.DrawCardEffectsAnimF = page.Child("DrawCardEffectsAnim", {.hidden = true}).node();
  const auto myCards =
      page.Button("MyCardButton", {.anchor = Anchor::BottomRight, .at = {-90, 70}, .size = {380, 150}, .hidden = true});
  draw.MyCardButton = myCards.node();
  screen.MyCardButton = *myCards;
  draw.MyCardButtonTimeText = *myCards.Text("Time", {.anchor = Anchor::Right, .at = {-30, 0}, .size = {140, 100}},
                                            // Lettered as the button's own label is, in white round the teal's
                                            // darker shade.
                                            {.size = 60, .color = kWhite, .outline = 6, .outlineColor = kCountRim});
}

// The arrows and the edition list are handed to both the page and the screen: the page has them
// for its own use, while the screen turns them on again once the month backgrounds are in.
void BuildMyCardPage(Builder area, BlindBoxStart& screen) {
  const auto page = area.With<MyCard>("MyCard", kFillHidden);
  MyCard& cards = *page;
  screen._MyCard = page.node();
  cards.MyCardSafeArea = page.node();
  cards.grid = BuildGrid(page, screen);
  // The whole page is the page-turn area, not just the grid.
  cards.CardsPageTurnArea = page.node();
  PageButtons(page, cards.Up, cards.Down, screen);
  cards.Left = PictureButton(page, "Left", {.anchor = Anchor::Left, .at = {90, -20}, .size = kMonthButton});
  cards.Right = PictureButton(page, "Right", {.anchor = Anchor::Right, .at = {-90, -20}, .size = kMonthButton});
  screen.LeftButton = cards.Left;
  screen.RightButton = cards.Right;

  const auto selector = Holder(page, "EditionHolder", {.anchor = Anchor::Top, .at = {0, -90}, .size = {500, 110}});
  const auto edition = selector.Image("EditionButton", kFill, {.hitTarget = true});
  // The list has no options yet; OnStart sets them when the editions are known.
  auto& dropdown = edition.Add<Dropdown>();
  // Under Fill the size is added to the parent's, so the caption is 500 - 110 = 390 wide.
  dropdown.caption = edition.Text("Caption", {.anchor = Anchor::Fill, .size = {-110, 0}},
                                  {.size = 52, .color = palette::kInk, .align = {0.4f, 0.5f}});
  cards.EditionDropdown = dropdown;
  screen.EditionButton = dropdown;
  screen.EditionButtonImage = *edition;
  // The same node as the edition picture, so showing it when that picture arrives brings the
  // caption and the arrow along.
  screen.DropDownLabelMask = edition.node();
  screen.DropDownArrow = *edition.Image("DropDown", {.anchor = Anchor::Right, .at = {-24, 0}, .size = {64, 48}});

  const auto book =
      Holder(page, "CardBookHolder", {.anchor = Anchor::TopRight, .at = {-150, -130}, .size = {200, 200}});
  const auto bookButton = book.Button("CardBook", kFill);
  cards.CardBook = *bookButton;
  screen.CardBookButton = *bookButton.node().Get<Image>();
  screen.CardBookImage = *bookButton.Image("CardBookImage", {.size = {150, 150}});
}

// Uses the same grid as the my-cards page but has no month arrows, so its cards are turned with Up
// and Down alone.
void BuildCardBookPage(Builder area, BlindBoxStart& screen) {
  const auto page = area.With<MyCardBook>("MyCardBook", kFillHidden);
  MyCardBook& book = *page;
  screen._MyCardBook = page.node();
  book.MyCardBookSafeArea = page.node();
  const auto labels = page.Image("CardLabel", {.anchor = Anchor::Top, .at = {0, -40}, .size = {1500, 150}});
  screen.CardLabel = *labels;
  screen.CardLabelImage = *labels.Image("CardLabelImage", {.anchor = Anchor::Fill, .size = {-20, -20}});
  // Left empty here; the row spaces out whatever labels are put into it.
  book.LabelParent = labels.Row("LabelParent", kFill, {.spacing = {20, 0}}).node();
  book.grid = BuildGrid(page, screen);
  PageButtons(page, book.Up, book.Down, screen);
}

// The layer is itself a button, so a tap beside the card closes the view as CloseButton1 does.
// Frame, clip and picture are separate nodes because LoadDLImage resizes all three to the loaded
// picture but leaves the scale on the outer frame.
void BuildDetail(Builder canvas, BlindBoxStart& screen) {
  const auto layer = canvas.Blocker("CardSpecificsBG", kFill, palette::kInk.WithAlpha(0.75f));
  layer.Add<Button>();
  layer.node().SetActive(false);
  screen.CardSpecificsBG = layer.node();
  const auto frame = layer.Image("CardSpecificsBG1", {.size = {900, 1100}}, {.color = kWhite});
  screen.CardSpecificsBG1 = frame.node();
  const auto inner = frame.Child("CardSpecificsBG2", {.size = {900, 1100}});
  inner.Add<Mask>().cornerRadius = kCorner;
  screen.CardSpecificsBG2 = inner.node();
  screen.CardSpecifics = *inner.Image("CardSpecifics", {.size = {900, 1100}});
  // Invisible but still tappable: what the child sees is the speaker skeleton that OnStart puts
  // inside it. It hangs on the layer, outside the card's rounded clip.
  screen.SuonaButton =
      *layer.Button("SuonaButton", {.anchor = Anchor::BottomRight, .at = {-220, 120}, .size = {220, 220}},
                    {.color = kClear, .hitTarget = true});
  const auto close = Holder(layer, "CloseHolder", {.anchor = Anchor::TopRight, .at = {-200, -120}, .size = {150, 150}});
  // The guide hand points here. In its holder the button sits at (0, 0), so the hand lands at (0,
  // -50) from its centre.
  screen.CloseButton1 = *close.Button("CloseButton1", kFill);
}

// Unlike the detail view, this layer carries no button of its own, so a tap beside the panel is
// swallowed and leaves it open. ChangePopup writes the wording and picks what ChangeButton does
// before showing it.
void BuildPopup(Builder canvas, BlindBoxStart& screen) {
  const auto layer = canvas.Blocker("ChangeBG", kFill, palette::kInk.WithAlpha(0.55f));
  layer.node().SetActive(false);
  screen.ChangeBG = layer.node();
  const auto panel = layer.Image("ChangImage", {.size = {1200, 820}});
  screen.ChangImage = *panel;
  screen.ChangeText = *panel.Text("ChangeText", {.at = {0, -60}, .size = {1000, 200}},
                                  {.size = 66, .color = palette::kInk, .outline = 4, .outlineColor = kWhite});
  const auto button = panel.Button("ChangeButton", {.anchor = Anchor::Bottom, .at = {0, 70}, .size = {480, 150}});
  screen.ChangeButton = *button;
  screen.ChangeButtonText = *button.Text("ChangeButtonText", kFill,
                                         {.size = 60, .color = kWhite, .outline = 4, .outlineColor = palette::kInk});
  // Positive offsets from the top right corner push the button 20 outwards, over the panel's edge.
  screen.CloseButton2 = *panel.Button("CloseButton2", {.anchor = Anchor::TopRight, .at = {20, 20}, .size = {130, 130}});
}

// Order matters twice here: what is added later lies on top, and the screen's handles must be
// filled before its OnCreate and OnStart use them.
void BuildBlindBoxScene(Builder scene) {
  const auto camera = scene.With<Camera>("MainCamera");
  auto canvas = scene.Canvas("Canvas");
  canvas.With<BBLocal>("BBLocal");
  auto& screen = canvas.Add<BlindBoxStart>();
  screen.MainCamera = *camera;

  const auto backgrounds = canvas.Child("Backgrounds", kFill);
  // Hidden until CopyOrShowBG shows the one that is wanted; the others can load unseen meanwhile.
  const Place cover{.size = {3200, 1800}, .hidden = true};
  const ImageLook coverLook{.mode = ImageMode::Cover};
  screen.MyCardBG0 = *backgrounds.Image("MyCardBG0", cover, coverLook);
  screen.MyCardBG1 = *backgrounds.Image("MyCardBG1", cover, coverLook);
  screen.MyCardBG2 = *backgrounds.Image("MyCardBG2", cover, coverLook);
  screen.MyCardBookBG = *backgrounds.Image("MyCardBookBG", cover, coverLook);
  screen.DrawCardBG = *backgrounds.Image("DrawCardBG", cover, coverLook);
  // The width is only a starting value, which OnCreate replaces to suit the screen; the height
  // stays 1284.
  const auto area = canvas.Child("SafeArea", {.size = {2782, 1284}});
  screen.SafeArea = area.node();
  BuildDrawPage(area, screen);
  BuildMyCardPage(area, screen);
  BuildCardBookPage(area, screen);
  // Added after the three pages so that it lies above them, and one button serves whichever page
  // is showing.
  screen.ReturnButton =
      *area.Button("ReturnButton", {.anchor = Anchor::TopLeft, .at = {150, -110}, .size = {160, 160}});

  BuildDetail(canvas, screen);
  BuildPopup(canvas, screen);
  // Laid over the pages, the detail view and the pop-up, to swallow taps while a card's shake or
  // zoom is running.
  screen.TransparentMask = canvas.Blocker("TransparentMask").node();
  screen.TransparentMask->SetActive(false);
  screen.GuideHand = canvas.Image("GuideHand", {.size = {170, 170}, .hidden = true}, {.art = "ui/hand"}).node();
  Instantiate("AlertPanel", canvas);
}

}  // namespace

// Has to run before the loader opens the scene, since it is what ties the loader's scene name to
// the builder.
void RegisterBlindBox() { Get<Scenes>().Register(NetWorkLoadDWK::kScene, BuildBlindBoxScene); }

}  // namespace tumbo
