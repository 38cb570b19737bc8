// The draw page: the treasure box opens, three cards lie face down, and the one the child taps turns over. Special
// cards may follow, and every card obtained is saved.
#pragma once

#include "games/blindbox/blind_box_start.h"

namespace tumbo {

class DrawCard : public SingletonBaseUI<DrawCard> {
 public:
  // The face-down cards. Each one's parent is its frame; entry 1 is the middle, where the picked card goes.
  std::vector<Handle<Button>> Card;
  Handle<Node> Cards, DrawCardSafeArea, TreasureBox, MyCardButton, TreasureBoxAnimF, DrawCardEffectsAnimF, TumboAnimF;
  Handle<Button> DrawButton;
  Handle<Text> MyCardButtonTimeText;
  Handle<Image> SpecialCardImage;
  Handle<Node> DrawFinishShow;
  std::vector<Handle<Node>> DrawFinishCardMask;
  std::vector<Handle<Image>> DrawFinishCard;
  // Makes a further summary slot like the first.
  std::function<Handle<Node>(Node& parent)> buildSummarySlot;

  SkeletonView *TreasureBoxAnim = nullptr, *DrawCardEffectsAnim = nullptr, *TumboAnim = nullptr;
  int CatdOnClickNumber = 0;
  bool isShowCard = false, isCardShowFinish = false, isFirst = true, isdrawcardoce = false;
  std::string FinalCardVersion, FinalCardMonth;

  void DrawCardInit();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  BlindBoxStart& screen() const { return *BlindBoxStart::Instance(); }
  void OnDrawButton();
  Routine BlindBoxDrawNumberRequest();
  void OnCardTap(int index);
  void ClickBlindBoxCard(Handle<Button> obj);
  Routine setPositive(Handle<Button> _Card, std::string Path, int CardId, std::string CardVersion,
                      std::string CardMonth, std::string CardType, int CardNumber, int HaveNotCardNumber);
  Routine AwardSpecial(blindbox::CardRecord card, bool first, std::string sound, Handle<Button> tapped);
  void CardOverturn(Handle<Node> frame);
  // Shows `path` on `face` once its turning frame is edge-on: until then the card's back is towards the child.
  Routine ShowFaceUp(Handle<Node> frame, Handle<Image> face, std::string path);
  Routine UploadCardId(int CardId, std::string CardVersion, std::string CardMonth, std::string CardType, int CardNumber,
                       bool isSpecial, int RetryNumber);
  Routine AfterSave();
  Routine TumboAnimWait();
  void ShowBack(Handle<Button> card);
};

}  // namespace tumbo
