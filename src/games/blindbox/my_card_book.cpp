#include "games/blindbox/my_card_book.h"

#include "engine/ui/builder.h"
#include "engine/ui/layout.h"

namespace tumbo {

using namespace blindbox;

namespace {

constexpr Color kSelected = Color::Hex(0xffdd66);
constexpr int kLabelWidth = 333, kLabelHeight = 104;

}  // namespace

void MyCardBook::OnCreate() {
  GetMainInfo();
  const auto bind = [this](Handle<Image> button, int step) {
    button->node().Get<Button>()->onClick.Connect(*this, [this, step] {
      if (!screen()._MyCardBook->activeInTree()) return;
      const std::string key = Labels.empty() ? "" : Labels.at(static_cast<size_t>(NowLabel)) + "_";
      if (PageNumberALL.Has(key)) PageNumberALL[key] += step;
      Fill();
    });
  };
  bind(Up, -1);
  bind(Down, 1);
}

void MyCardBook::MyCardBookInit() {
  BlindBoxStart& start = screen();
  start.CopyOrShowBG("卡册背景", true);
  CardDataLabel = start.BlindBoxLabelPath.Label;
  Labels = start.BlindBoxLabelPaths.Get(main.courseVersion, InsertionMap<std::string>()).Keys();
  GenerateLabel(*LabelParent, kLabelWidth, kLabelHeight);
  FitLabelBar(kLabelHeight);
  Fill();
}

// The bar behind the tabs is as wide as the tabs it shows, with the margin it keeps above and below them, so that a
// child who owns cards of one label sees one tab on a short bar and not alone in the middle of a long one.
void MyCardBook::FitLabelBar(int tabHeight) {
  const float tabs = LabelParent->Get<Row>()->PreferredSize().x;
  if (tabs <= 0) return;
  Node& bar = *LabelParent->parent();
  bar.size.x = tabs + bar.size.y - static_cast<float>(tabHeight);
}

void MyCardBook::Fill() {
  // With no labels for the edition the grid shows the empty group and the pop-up.
  const std::string key = Labels.empty() ? "" : Labels.at(static_cast<size_t>(NowLabel)) + "_";
  screen().CatdsLoadImage(PageNumberALL, Up, Down, grid, CardDataLabel, key);
}

void MyCardBook::GenerateLabel(Node& ParentObject, int Width, int Heigjt) {
  BlindBoxStart& start = screen();
  const InsertionMap<std::string> pictures = start.BlindBoxLabelPaths.Get(main.courseVersion);
  for (int i = 0; i < static_cast<int>(Labels.size()); ++i) {
    const std::string& label = Labels[static_cast<size_t>(i)];
    if (!LabelButton.contains(label)) {
      const auto tab = Builder(ParentObject).Button("Label_" + label, {.size = Vec2(Width, Heigjt)});
      tab->shadesWhenPressed = false;
      label == kAllLabel ? start.LoadSAImage(*tab->node().Get<Image>(), pictures.Get(label))
                         : start.LoadDLImage(*tab->node().Get<Image>(), pictures.Get(label));
      tab->onClick.Connect(*this, [this, i] { OnLabelTap(i); });
      LabelButton[label] = *tab->node().Get<Image>();
    }
    const Handle<Image>& tab = LabelButton[label];
    const bool offered = std::ranges::find(start.BlindBoxLabels, label) != start.BlindBoxLabels.end();
    tab->node().SetActive(offered);
    if (offered && std::exchange(isFirst, false)) tab->color = kSelected;
  }
}

void MyCardBook::OnLabelTap(int index) {
  NowLabel = index;
  for (auto& [label, tab] : LabelButton) tab->color = kWhite;
  LabelButton[Labels.at(static_cast<size_t>(index))]->color = kSelected;
  Fill();
}

}  // namespace tumbo
