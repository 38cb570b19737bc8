/*
 * Runs the flip-card game from the deal to the hand-over to the next question. OnStart deals the
 * choices onto the cards that BuildScene made, and MoveToScene then shows them for a while and
 * turns them face down. A tap goes through CardBtnOnClick, which keeps a first card in
 * lastClickCard and hands a second one to CardCompare; the pair that brings trueNum to kPairs
 * leads to GameOver. A card's taken flag keeps it out of a second comparison, and is given back
 * only after a miss or, for a card still waiting, at the end of the preview.
 */
#include "games/drag/flop_game.h"

#include "assets/load_resources.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr Color kFaceUpRim = Color::Hex(0xffeeb2), kFaceDown = Color::Hex(0x78bfff);
constexpr float kSwollen = 1.2f;
constexpr float kPreviewSeconds = 4;

// Ends at scale 1 whatever the card's scale was before, so it suits only nodes that rest at 1. The
// whole takes twice the given time, 0.6 seconds from Turn and 0.4 from ShowVerdict.
void Swell(Node& card, float secondsEachWay) {
  tween::Sequence(card)
      .Append(tween::Scale(card, kSwollen, secondsEachWay))
      .Append(tween::Scale(card, 1, secondsEachWay));
}

}  // namespace

Handle<FlopCard> FlopCard::Build(Builder parent) {
  const auto card = parent.With<FlopCard>("Card");
  card->face = BuildPictureCard(card, CardRim());
  card.node().Get<Image>()->hitTarget = true;
  card.Add<Button>();

  // The picture itself is never switched off: ShowSide turns the card by switching this node
  // alone, and isFaceUp reads the same node.
  const auto back = Builder(*card->face.maskRect).Image("Back", kFill, {.color = kFaceDown});
  ShowWhenLoaded(back.Image("Icon", {.size = {260, 260}}, {.mode = ImageMode::Fit}), LoadResources::ins().iconJwbg);
  card->back = back;
  card->mark = card.Image("Mark", {.anchor = Anchor::TopRight, .size = {120, 120}, .hidden = true});
  card->ShowSide(true);
  return card;
}

void FlopCard::Turn(bool faceUp) {
  constexpr float kToEdge = 0.25f, kSwellSeconds = 0.3f;
  // A card tapped just before the preview ends is still turning up when it is told to turn down.
  // Without the kill, the older sequence's pending call could show its side after the newer one
  // had begun.
  turning.Kill();
  // It turns to its edge and back, so that neither side is ever seen mirrored.
  turning = tween::Sequence(*this)
                .Append(tween::Rotate(node(), {0, 90, 0}, kToEdge).Ease(Ease::InSine))
                .Call([this, faceUp] { ShowSide(faceUp); })
                .Append(tween::Rotate(node(), {}, kToEdge).Ease(Ease::OutSine));
  Swell(node(), kSwellSeconds);
}

// The rim is coloured anew at each change of side, whereas the mark is left alone and goes only
// with ClearVerdict.
void FlopCard::ShowSide(bool faceUp) {
  back->SetActive(!faceUp);
  face.checkmarkImg->color = faceUp ? kFaceUpRim : kWhite;
}

void FlopCard::ClearVerdict() { mark->node().SetActive(false); }

void FlopCard::ShowVerdict(bool right) {
  constexpr float kSwellSeconds = 0.2f;
  tumbo::ShowVerdict(*mark, *face.checkmarkImg, right);
  Swell(node(), kSwellSeconds);
}

void FlopTapGameController::BuildScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  auto& game = board.Add<FlopTapGameController>();
  // Built at scale 0 and grown by MoveToScene. With kPairs columns the 2 * 3 = 6 cards stand in
  // two rows of three.
  const auto area = board.Child("GameArea", {.scale = Tools::ScaleRatioWidthW()})
                        .Grid("FlopArea", {.at = {0, -120}, .scale = 0},
                              {.spacing = {70, 50}, .cell = {480, 440}, .columns = kPairs});
  game.flopArea = area;
  for (int i = 0; i < 2 * kPairs; ++i) game.cardBtns.push_back(FlopCard::Build(area));
}

void FlopTapGameController::OnStart() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
  BindUIEvent({UIEventCode::StartVolumeOver});
  main.currentScene = SceneIndex::FlopGame;
  Log("{}+{}", testDetail().fieldValue, std::string_view(testDetail().fieldName));
  // Choices and cards are read by each other's count, so another count would read past one list or the other; and a
  // card without a partner could never stay open, so the last pair would never be found.
  if (!DealCards()) return RefuseQuestion();
  StartRoutine(MoveToScene());
}

void FlopTapGameController::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (data.Or(false)) DispatchUIEvent(UIEventCode::OldAgeRemind);
}

// Checks the whole question before it touches a card. The isSame values 1, 1, 2, 2, 3, 3 pass,
// while 1, 1, 1, 2, 2, 3 fail because 1 occurs three times. Four equal values pass as well, and
// any two of those cards then make a pair.
bool FlopTapGameController::DealCards() {
  const auto& choices = testDetail().quesContents->choiceList;
  const auto hasPartner = [&](const FileRecord& choice) {
    return std::ranges::count(choices, choice.isSame, &FileRecord::isSame) % 2 == 0;
  };
  if (choices.size() != cardBtns.size() || !std::ranges::all_of(choices, hasPartner)) return false;
  for (size_t i = 0; i < choices.size(); ++i) {
    FlopCard& card = *cardBtns[i];
    card.key = choices[i].isSame;
    ShowPicture(card.face.mainImg, choices[i]);
    card.node().Get<Button>()->onClick.Connect(*this, [this, &card] { CardBtnOnClick(card); });
  }
  return true;
}

Routine FlopTapGameController::MoveToScene() {
  constexpr float kPadScale = 1.2f, kGrowSeconds = 0.5f;
  tween::Scale(flopArea, Tools::IsPhone() ? 1 : kPadScale, main.bigAgeAniStop ? 0 : kGrowSeconds);
  DispatchUIEvent(UIEventCode::Game_startAni);
  co_await CourseShell::Instance().Ask(Defines::FlopGame, "Flop");
  // Counted from the end of Ask, so the pictures stay up for the question and these seconds
  // together.
  co_await Seconds(kPreviewSeconds);
  for (const auto& card : cardBtns) card->Turn(false);
  // A card tapped during the preview is face down now like the rest: a pair found with it would count a card that the
  // child no longer sees, so it waits for its tap again.
  if (lastClickCard) std::exchange(lastClickCard, {})->taken = false;
}

void FlopTapGameController::CardBtnOnClick(FlopCard& card) {
  DispatchUIEvent(UIEventCode::CloseOldAgeRemind);
  // Sets the flag and tests its old value in one step, so a second tap on the waiting card cannot
  // compare it with itself.
  if (std::exchange(card.taken, true)) return;
  card.Turn(true);
  if (lastClickCard) {
    // lastClickCard is emptied as the comparison starts, so the end of the preview finds no
    // waiting card and leaves both of these taken.
    StartRoutine(CardCompare(std::exchange(lastClickCard, {}), card));
  } else {
    lastClickCard = card;
  }
}

// The handles come by value because the routine outlives the tap that started it. Touches stay
// blocked for 1 second on a match and for 1 + 2 = 3 seconds on a miss.
Routine FlopTapGameController::CardCompare(Handle<FlopCard> first, Handle<FlopCard> second) {
  constexpr float kLookSeconds = 1, kMissSeconds = 2;
  CourseShell::Instance().BlockTouches(true);
  co_await Seconds(kLookSeconds);
  const bool isPair = first->key == second->key;
  for (const auto& card : {first, second}) card->ShowVerdict(isPair);
  PlayVerdictSound(isPair);
  if (!isPair) {
    co_await Seconds(kMissSeconds);
    for (const auto& card : {first, second}) {
      card->taken = false;
      card->ClearVerdict();
      card->Turn(false);
    }
  }
  CourseShell::Instance().BlockTouches(false);
  // Touches are free again by now, but after the third pair all six cards are taken, so no tap can
  // start another comparison.
  if (isPair && ++trueNum == kPairs) co_await GameOver();
}

// Misses on the way are not counted: a cleared board is reported as right. Advance comes after 1 +
// 1.5 = 2.5 seconds, or 2.75 when the board is shrunk first.
Routine FlopTapGameController::GameOver() {
  constexpr float kBeforeReport = 1, kAfterReport = 1.5f, kShrinkSeconds = 0.25f;
  co_await Seconds(kBeforeReport);
  CourseShell::Instance().RecordAnswer(true);
  DispatchUIEvent(UIEventCode::CloseAudio);
  co_await Seconds(kAfterReport);
  if (!main.bigAgeAniStop) {
    DispatchUIEvent(UIEventCode::CurrentGameEndAni);
    co_await tween::Scale(flopArea, 0, kShrinkSeconds);
  }
  CourseShell::Instance().Advance();
}

}  // namespace tumbo
