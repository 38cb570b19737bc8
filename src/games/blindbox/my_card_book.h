// The card book: every card the child owns, by label, the newest first.
#pragma once

#include "games/blindbox/blind_box_start.h"

namespace tumbo {

// Puts a row of label buttons and a card grid on one screen, with the label and filling steps
// working on the same fields.
class MyCardBook : public SingletonBaseUI<MyCardBook> {
 public:
  Handle<Image> Up, Down;
  Handle<Node> MyCardBookSafeArea, LabelParent;
  CardGrid grid;

  blindbox::InsertionMap<int> PageNumberALL;
  int NowLabel = 0;
  std::map<std::string, Handle<Image>> LabelButton;
  std::vector<std::string> Labels;
  blindbox::InsertionMap<blindbox::CardInformation> CardDataLabel;
  bool isFirst = true;

  void MyCardBookInit();
  void GenerateLabel(Node& ParentObject, int Width, int Heigjt);

 protected:
  void OnCreate() override;

 private:
  // Dereferences the instance unchecked, so BlindBoxStart must exist before a member calls this.
  BlindBoxStart& screen() const { return *BlindBoxStart::Instance(); }
  void OnLabelTap(int index);
  void FitLabelBar(int tabHeight);
  void Fill();
};

}  // namespace tumbo
