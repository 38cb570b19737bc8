// My cards: one edition and month of the catalogue at a time, owned cards face up, with a guide on the first visits.
#pragma once

#include "games/blindbox/blind_box_start.h"

namespace tumbo {

class MyCard : public SingletonBaseUI<MyCard> {
 public:
  Handle<Dropdown> EditionDropdown;
  Handle<Node> MyCardSafeArea, CardsPageTurnArea;
  Handle<Button> CardBook;
  Handle<Image> Up, Down, Left, Right;
  CardGrid grid;

  blindbox::InsertionMap<blindbox::CardInformation> CardDataVersionMonth;
  std::map<int, std::vector<int>> VersionsMonths;
  std::vector<int> Months;
  int NowVersion = 0, NowMonth = 0;
  blindbox::InsertionMap<int> PageNumberALL;
  std::map<int, int> VersionIsMonth;
  bool isShowGuide = true;
  FrontAndBack FirstFrontAndBackCard;

  void MyCardInit();
  void StopGuide();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  BlindBoxStart& screen() const { return *BlindBoxStart::Instance(); }
  std::string Key() const;
  FrontAndBack Fill(bool monthMode, std::optional<std::string> background = {});
  void EditionMonitor(int temp);
  void TurnMonth(int step);
  void TurnPage(int step);
  Routine Guide(FrontAndBack cards);
  Routine GuideStep(std::string key, Handle<Node> target, std::string hint);

  bool cardBookOpened = false;
  bool started = false;
};

}  // namespace tumbo
