/*
 * Lets choices be dragged onto two cards, with events as the link between the pieces. A choice
 * that lies on an empty card's collider offers itself; the card that owns the collider hides it,
 * keeps its key and announces the selection. Emptying a card announces that key, and the choice
 * that bears it goes home and shows again. On confirmation each card shows its own verdict, and
 * unless the whole answer was right, choices and cards then return to their starting state.
 */
#include "games/drag/drag_cards.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr Color kEmptyRim = Color::Hex(0xffe896), kEmptyFace = Color::Hex(0xab9783);
constexpr Color kFilledRim = Color::Hex(0xfff5c4), kFilledFace = Color::Hex(0xfffbef);
constexpr float kWobbleDegrees = 10, kWobbleStep = 0.25f;
constexpr float kLandingPunch = 0.2f;
constexpr int kLandingSwings = 5;

}  // namespace

void SelectAreaItem::OnCreate() {
  Draggable::OnCreate();
  BindUIEvent({DragGame_confirmBtnIsClick, DragGame_AnswerWrongBackMove, DragGame_cardBeReplaced});
  // One that was left lying on a full card drops in when that card is emptied.
  collider->onStay.Connect(*this, [this](const Collider& other) {
    if (!isDrag && !isHome() && other.node().tag == kSlotTag) OfferTo(other.node());
  });
}

void SelectAreaItem::Init(int choiceIndex, Node& parentContent) {
  index = choiceIndex;
  afterDragParent = parentContent;
  const auto& choice = testDetail().quesContents->choiceList.at(index);
  key = choice.key;
  ShowPicture(card.mainImg, choice, true);
  SettleHere();
}

void SelectAreaItem::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // Handled ahead of the home check, so that choices still in the list are locked too. A false
  // flag leaves an earlier lock as it is; BackReplace lifts it.
  if (eventCode == DragGame_confirmBtnIsClick) gameOver_stopDrag |= data.As<bool>();
  if (isHome()) return;
  if (eventCode == DragGame_AnswerWrongBackMove) BackMove();
  // The text is the key and the card's index: "3+0" frees the choice with key 3 from card 0, and
  // only the first part matters here.
  if (eventCode == DragGame_cardBeReplaced && ParseInt(Split(data.text(), '+').front()) == key) BackReplace();
}

void SelectAreaItem::OnDragBegin() {
  StopPrompts();
  DispatchUIEvent(DragGame_dragBegin_cancelVerLimit, false);
  // A choice taken up where it lay over a card keeps its place in the list: remembered where it lay, a drop outside
  // would put it back among the list's choices at a spot of the drag area, out of line and perhaps out of sight.
  if (isHome()) SettleHere();
  isDrag = !gameOver_stopDrag;
  if (isDrag) Lift(*afterDragParent);
}

void SelectAreaItem::OnDrag(const PointerEvent& event) { node().SetWorldPosition(event.worldPoint); }

void SelectAreaItem::OnDragEnd() {
  DispatchUIEvent(DragGame_dragBegin_cancelVerLimit, false);
  // Over a card the choice stays where it was let go, and the `onStay` handler offers it to the
  // slot. Anywhere else it goes home.
  if (!TargetIn(*afterDragParent, kCardTag)) GoHome();
}

void SelectAreaItem::OfferTo(Node& slot) { DispatchUIEvent(DragGame_dragEndWithTrigger, DragDrop{slot, node()}); }

void SelectAreaItem::BackReplace() {
  GoHome();
  node().SetActive(true);
  gameOver_stopDrag = false;
}

void SelectAreaItem::BackMove() {
  BackReplace();
  // Keys count from 1 and siblings from 0, so key 3 returns to position 2. The clamp puts a key
  // beyond the list at its last place.
  node().SetSiblingIndex(std::clamp(key - 1, 0, startParent->childCount() - 1));
  LogError("打开限制");
  DispatchUIEvent(DragGame_dragBegin_cancelVerLimit, true);
}

void ShowCardNumItem::OnCreate() {
  GetMainInfo();
  BindUIEvent({DragGame_dragEndWithTrigger, DragGame_confirmBtnIsClick});
  for (const auto& button : {card_select_Btn, returnImg}) button->onClick.Connect(*this, [this] { GiveBack(); });
  CardBackMove();
}

void ShowCardNumItem::Init(int cardIndex) {
  index = cardIndex;
  const QuesContent& content = testDetail().quesContents;
  const auto& picture = index == 0 ? content.topic1 : content.topic2;
  answer = picture.answer;
  ShowPicture(topic.mainImg, picture, true);
}

void ShowCardNumItem::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  // Whatever is not a drop is read as the confirmation's bool, so a further event bound in
  // OnCreate needs its own branch above that.
  if (eventCode == DragGame_dragEndWithTrigger) return TakeDrop(data.As<DragDrop>());
  RestartRoutine(alreadyConfirm(data.As<bool>()), "alreadyConfirm");
}

void ShowCardNumItem::TakeDrop(const DragDrop& drop) {
  const Rect span = node().worldBounds();
  const float x = drop.choice->worldPosition().x;
  // Each card hears each drop and takes it only if the slot is its own child and the choice's x
  // lies strictly within the card's width. For a card from 100 to 300, a choice at 299 is taken
  // and one at 300 is not.
  if (drop.slot->parent() != &node() || x <= span.min.x || x >= span.max().x) return;
  drop.choice->SetActive(false);
  // The old choice must be given back while `haveNum` still holds its key, before beSelected
  // overwrites it.
  if (haveNum != 0) GiveBack();
  beSelected(*drop.choice->Get<SelectAreaItem>());
}

void ShowCardNumItem::beSelected(const SelectAreaItem& choice) {
  haveNum = choice.key;
  DispatchUIEvent(StopShowHand);
  // Comes before the new wobble starts, because ShowSlot kills the running one and straightens the
  // button.
  ShowSlot(true);
  slot.mainImg->color = kWhite;
  ShowPicture(slot.mainImg, testDetail().quesContents->choiceList.at(choice.index), true);
  tween::PunchScale(slot.mainImg->node(), Vec2(kLandingPunch), 1, kLandingSwings);

  const auto turn = [this](float degrees) { return tween::Rotate(returnImg->node(), {0, 0, degrees}, kWobbleStep); };
  wobble =
      tween::Sequence(*this).Append(turn(-kWobbleDegrees)).Append(turn(kWobbleDegrees)).Append(turn(0)).Loops(kForever);
  // A card 0 that wants key 2 and now holds key 3 sends "2+3+0".
  DispatchUIEvent(DragGame_cardBeSelected, fmt::format("{}+{}+{}", answer, haveNum, index));
}

void ShowCardNumItem::GiveBack() {
  // Sent before CardBackMove, which sets `haveNum` to 0 and would lose the key.
  DispatchUIEvent(DragGame_cardBeReplaced, fmt::format("{}+{}", haveNum, index));
  CardBackMove();
}

void ShowCardNumItem::CardBackMove() {
  haveNum = 0;
  // An empty slot is the plain card face, tinted, with nothing drawn on it.
  ShowWhenLoaded(slot.mainImg, LoadResources::ins().SelectItem_BG);
  slot.mainImg->color = kEmptyFace;
  card_select_yesOrNo->node().SetActive(false);
  ShowSlot(false);
}

void ShowCardNumItem::ShowSlot(bool filled) {
  wobble.Kill();
  returnImg->node().rotation = {};
  returnImg->node().SetActive(filled);
  // A full card stops being a drop target. Enabling the collider again lets a choice that still
  // lies there be offered.
  card_select_bg_Collider->SetEnabled(!filled);
  card_select_Btn->interactable = filled;
  card_select_yesOrNo_bg->color = kFilledFace;
  slot.checkmarkImg->color = filled ? kFilledRim : kEmptyRim;
}

Routine ShowCardNumItem::alreadyConfirm(bool selectCorrect) {
  // This is the card's own verdict, while `selectCorrect` comes with the event. If only the other
  // card is wrong, this one shows that it is right, does not shake, and is still emptied after the
  // wait.
  const bool select_succeed = answer == haveNum;
  wobble.Kill();
  returnImg->node().SetActive(false);
  card_select_Btn->interactable = false;
  ShowVerdict(*card_select_yesOrNo, *slot.checkmarkImg, select_succeed);
  card_select_yesOrNo_bg->color = slot.checkmarkImg->color;
  if (selectCorrect) co_return;

  if (!select_succeed) ShakeAsWrong(card_select_Btn->node());
  co_await Seconds(2 * kVerdictSeconds);
  Log("{}{}", select_succeed ? "全对返回原位" : "答错回到原位", card_select_Btn->node().name);
  DispatchUIEvent(DragGame_AnswerWrongBackMove);
  CardBackMove();
}

}  // namespace tumbo
