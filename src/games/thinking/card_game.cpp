#include "games/thinking/card_game.h"

#include "assets/load_resources.h"
#include "core/sound_enum.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/ui/layout.h"
#include "games/thinking/month_rules.h"
#include "ui/palette.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr Vec2 kCard{380, 380};
constexpr Color kBack = Color::Hex(0x54b0f5);
constexpr Vec2 kCardsAt{0, -70}, kCardsArea{1600, 960};
constexpr float kAppearStep = 0.5f, kBeforeTurnDown = 3, kLookAtFind = 1, kShrinkSeconds = 1;
constexpr float kLookAtLastFind = 1, kWrongLook = 1;
constexpr float kTurnSeconds = 0.5f, kSwell = 1.2f, kSwellSeconds = 0.3f;
constexpr float kShakeAngle = 20, kShakeOut = 0.1f, kShakeAcross = 0.2f;

bool HasFile(const FileRecord& file) { return !file.localPath.empty(); }

std::vector<CardFacts> FactsOf(const std::vector<model::ThinkConnectList>& cards) {
  std::vector<CardFacts> facts;
  for (const auto& card : cards) facts.push_back({.isTarget = card.isTransition, .pairNumber = card.connectNum});
  return facts;
}

void BuildCard(Node& root, ThinkV2Card& card) {
  const Builder at = Builder(root).Put({.size = kCard});
  root.Add<Image>().hitTarget = true;
  root.Get<Image>()->color = kClear;
  card.button = &root.Add<Button>();
  card.options = at.Image("options", kFill, {.art = "ui/rounded", .border = 40, .color = kWhite});
  // A card whose chosen face is not given keeps this warm one.
  card.optionselect =
      at.Image("optionselect", kFillHidden, {.art = "ui/rounded", .border = 40, .color = palette::kYellow});
  card.cardBackImg = at.Image("cardBackImg", kFillHidden, {.art = "ui/rounded", .border = 40, .color = kBack});
  card.Right_star = at.With<SkeletonView>("Right_star", {.hidden = true});
}

}  // namespace

void ThinkV2Card::RegisterTemplates() {
  Get<Registry>().AddTemplate(std::string(kMemoryGame.cardTemplate),
                              [](Node& root) { BuildCard(root, root.Add<MemoryThinkingV2Option>()); });
  Get<Registry>().AddTemplate(std::string(kPairGame.cardTemplate),
                              [](Node& root) { BuildCard(root, root.Add<PairThinkingV2Option>()); });
}

void ThinkV2Card::OnStart() { StartRoutine(LoadStar()); }

template <class Game>
Handle<Game> GameByName() {
  Node* node = FindNode(Game::kObjectName);
  return node ? Handle<Game>(node->Get<Game>()) : Handle<Game>();
}

void MemoryThinkingV2Option::OnStart() {
  memorythinkgame = GameByName<MemoryThinkingGameV2>();
  ThinkV2Card::OnStart();
}

void PairThinkingV2Option::OnStart() {
  pairthinkgame = GameByName<PairThinkingGameV2>();
  ThinkV2Card::OnStart();
}

Routine ThinkV2Card::LoadStar() {
  Right_star->node().SetActive(false);
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.rightstar);
  Right_star->SetData(art.rightstar);
}

Handle<Node> ThinkCardGameV2::BuildCanvas(Builder canvas, ThinkCardGameV2& game) {
  const Builder play = BuildThinkV2Frame(canvas, game);
  game.OptionsParent = play.Grid("OptionsParent", {.at = kCardsAt, .size = kCardsArea}, {.cell = kCard, .columns = 3});
  return canvas;
}

// The game is the component of its own object on the canvas, which holds the game's scene parts.
Handle<Node> MemoryThinkingGameV2::BuildCanvas(Builder scene) {
  const auto canvas = BuildThinkV2Canvas(scene, "GameCanvasGame2");
  auto& game = canvas.Child(std::string(kObjectName), kFill).Add<MemoryThinkingGameV2>();
  return ThinkCardGameV2::BuildCanvas(canvas, game);
}

Handle<Node> PairThinkingGameV2::BuildCanvas(Builder scene) {
  const auto canvas = BuildThinkV2Canvas(scene, "GameCanvasGame3");
  auto& game = canvas.Child(std::string(kObjectName), kFill).Add<PairThinkingGameV2>();
  return ThinkCardGameV2::BuildCanvas(canvas, game);
}

void ThinkCardGameV2::OnStart() {
  faceDown = PlaysFaceDown(row, content().cardType).value_or(false);
  // The pair game keeps the cards out from the start; the memory game from each page's card set-up.
  if (!row.blockEveryPage) RayCastMask->SetActive(true);
  ThinkV2Game::OnStart();
}

std::optional<std::string> ThinkCardGameV2::CheckContent() const {
  if (!PlaysFaceDown(row, content().cardType)) return "cardType " + std::string(content().cardType);
  const size_t voices = faceDown ? 2 : 1;
  for (int page = 0; page < kMonthGamePages; ++page) {
    const model::PageList& each = content().pageList[page];
    const std::string which = "第" + std::to_string(page + 1) + "页";
    if (!IsPlayablePage(row, FactsOf(each.connectList))) return which + "的卡片无法完成";
    if (each.topicAudioList.size() < voices) return which + "缺少题目语音";
  }
  return {};
}

Routine ThinkCardGameV2::LoadGameSource() {
  Skeleton_sounds->ClearTracks();
  co_return;
}

int ThinkCardGameV2::FindsNeeded() const { return FindsOnPage(row, FactsOf(connectList())); }

void ThinkCardGameV2::ResetInits() {
  if (LevelOver()) {
    StartRoutine(EndLevel());
    return;
  }
  topicvoice = trueindex = totalanswNum = Remindindex = 0;
  questrueonce = true;
  topicStarted = choosing = false;
  turnDown.Stop();
  choicelist.clear();
  selectanswerlist.clear();
  selectanswerKeylist.clear();
  OptionsParent->Get<Grid>()->SetEnabled(true);
  StartRoutine(ResNetworkLoadEvery());
  StartRoutine(Insoptions());
}

Routine ThinkCardGameV2::ResNetworkLoadEvery() {
  LoadPicture(content().thinkV2BackPic, bg);
  co_await NextFrame();
  if (questotalnum < 1) co_await OpeningShow();
  co_await OptionDisplay();
}

Routine ThinkCardGameV2::Insoptions() {
  auto& entries = connectList();
  const int n = static_cast<int>(entries.size());
  // Taken before the shuffle: whichever card the page's first entry lands on, its back is the page's.
  CardBackImg = entries.front().thinkV2CardPic;
  Grid& grid = *OptionsParent->Get<Grid>();
  if (const auto shape = CardGridFor(n)) {
    grid.columns = shape->columns;
    grid.spacing = shape->spacing;
  }
  RandomSort(entries, n);
  for (int i = 0; i < n; ++i) {
    Node* copy = Instantiate(row.cardTemplate, *OptionsParent);
    if (!copy) continue;
    copy->scale = Vec2(0);
    Handle<ThinkV2Card> card = copy->Get<ThinkV2Card>();
    choicelist.push_back(card);
  }
  totalanswNum = FindsNeeded();
  Log("选项数量======{}", n);
  co_await NextFrame();
  Inisoptions();
}

void ThinkCardGameV2::Inisoptions() {
  if (row.blockEveryPage) RayCastMask->SetActive(true);
  isCardBack = true;
  const auto& entries = connectList();
  for (size_t i = 0; i < choicelist.size(); ++i) {
    const model::ThinkConnectList& entry = entries[i];
    ThinkV2Card& card = *choicelist[i];
    // A picture replaces the template's plain colour.
    const auto show = [this](const model::ImageFile& picture, Handle<Image> image) {
      LoadPicture(picture, image, [image] { image->color = kWhite; });
    };
    if (!row.backOnlyFaceDown || HasFile(entry.thinkV2OptionPic)) show(entry.thinkV2OptionPic, card.options);
    if (!row.backOnlyFaceDown || faceDown) {
      show(HasFile(entry.thinkV2CardPic) ? entry.thinkV2CardPic : CardBackImg, card.cardBackImg);
    }
    if (HasFile(entry.thinkV2SelectedPic)) show(entry.thinkV2SelectedPic, card.optionselect);
    if (!row.judgesPairs) card.button->interactable = true;
  }
}

Routine ThinkCardGameV2::OptionDisplay() {
  // The grid has placed the cards by now; they keep those places while they turn, swell and shrink.
  Grid& grid = *OptionsParent->Get<Grid>();
  grid.Arrange();
  grid.SetEnabled(false);
  for (const int index : AppearanceOrder(static_cast<int>(choicelist.size()))) {
    co_await Seconds(kAppearStep);
    if (choicelist[index]) choicelist[index]->node().scale = Vec2(1);
  }
  PlayTopic(false);
}

void ThinkCardGameV2::PlayTopic(bool replay) {
  const int index = faceDown ? topicvoice : 0;
  // The speaker stands above RayCastMask, so a replay of the second voice leaves the cards as they are. Opened while
  // a pick is judged, they would take a card in the second after the page's last find: judged once the next page is
  // set up, it would take that page's first try from a child who never slipped on it, and turn a card that is gone.
  if (!replay) {
    topicStarted = true;
    // Face up, the child may pick from the first word on; face down, once the cards have turned.
    if (faceDown ? topicvoice == 1 : !choosing) RayCastMask->SetActive(false);
    if (!faceDown) ChoiceOnclick();
  }
  TopicvoicePlay(totalpage().topicAudioList[index], {.index = index, .replay = replay});
}

void ThinkCardGameV2::ReplayTopic() {
  if (!topicStarted) return;
  // While the cards are face up, the wait before they turn starts again after this voice.
  if (faceDown && topicvoice == 0) turnDown.Stop();
  PlayTopic(true);
}

void ThinkCardGameV2::OnTopicVoiceEnded(TopicVoice which) {
  if (faceDown && which.index == 0) {
    turnDown.Stop();
    turnDown = StartRoutine(TurnDown());
    return;
  }
  StartPrompt();
}

// Face up, the cards turn once the first voice is over; without it they turn as if it had been said, and the page
// stays playable. Any other voice leaves the page as it is, waiting for a pick.
void ThinkCardGameV2::OnTopicVoiceUnheard(TopicVoice which) {
  if (!faceDown || which.index != 0) return;
  turnDown.Stop();
  turnDown = StartRoutine(TurnDown());
}

Routine ThinkCardGameV2::TurnDown() {
  co_await Seconds(kBeforeTurnDown);
  topicvoice = 1;
  isCardBack = true;
  for (const auto& card : choicelist) {
    if (card) CardOverturn(*card);
  }
  co_await confirmSeq;
  Log("翻牌动画播放完成");
  RayCastMask->SetActive(false);
  PlayTopic(false);
  ChoiceOnclick();
}

void ThinkCardGameV2::CardOverturn(ThinkV2Card& card) {
  // A half turn that ends where the card rests; the side it shows changes at once.
  tween::RotateBy(card.node(), {0, 180, 0}, kTurnSeconds);
  tween::RotateBy(card.node(), {0, -180, 0}, 0);
  confirmSeq = tween::Sequence(card)
                   .Append(tween::Scale(card.node(), kSwell, kSwellSeconds))
                   .Append(tween::Scale(card.node(), 1, kSwellSeconds));
  card.cardBackImg->node().SetActive(isCardBack);
}

void ThinkCardGameV2::ChoiceOnclick() {
  if (std::exchange(choosing, true)) return;
  for (int i = 0; i < static_cast<int>(choicelist.size()); ++i) {
    choicelist[i]->button->onClick.Connect(*this, [this, i] { StartRoutine(Pick(i)); });
  }
}

Routine ThinkCardGameV2::Pick(int index) {
  if (row.logsPicksAndPages) Log("点击选项");
  if (isclick) co_return;
  const Handle<ThinkV2Card> card = choicelist[index];
  StopTopicVoice();
  StopPrompt();
  audioManager.StopClipsWithoutBGM();
  Skeleton_sounds->ClearTracks();
  RayCastMask->SetActive(true);
  // A picked card cannot be the second card of its own pair.
  if (row.judgesPairs) card->button->interactable = false;
  isclick = true;
  card->node().BringToFront();
  card->options->node().SetActive(false);
  card->optionselect->node().SetActive(true);
  if (faceDown) {
    isCardBack = false;
    CardOverturn(*card);
    co_await confirmSeq;
    Log("翻牌动画播放完成");
  }
  isclick = false;
  if (row.judgesPairs) co_return ChoiceSelect(index);
  if (connectList()[index].isTransition) {
    StartRoutine(ChoiceCorrect({card}));
  } else {
    StartRoutine(ChoiceWrong({card}));
  }
}

void ThinkCardGameV2::ChoiceSelect(int index) {
  StartPrompt();
  selectanswerlist.push_back(choicelist[index]);
  selectanswerKeylist.push_back(connectList()[index].connectNum);
  if (selectanswerKeylist.size() < 2) {
    RayCastMask->SetActive(false);
    return;
  }
  const std::vector<Handle<ThinkV2Card>> picked{selectanswerlist[0], selectanswerlist[1]};
  StartRoutine(selectanswerKeylist[0] == selectanswerKeylist[1] ? ChoiceCorrect(picked) : ChoiceWrong(picked));
}

Routine ThinkCardGameV2::ChoiceCorrect(std::vector<Handle<ThinkV2Card>> found) {
  Log("回答正确");
  for (const auto& card : found) {
    // A find stays found.
    card->button->interactable = false;
    card->Right_star->node().SetActive(true);
    card->Right_star->Play("action_animation");
  }
  audioManager.PlayAudio(SoundEnum::AnswerCorrect, false, 1);
  co_await Seconds(kLookAtFind);
  if (row.judgesPairs && !faceDown) {
    for (const auto& card : found) tween::Scale(card->node(), 0, kShrinkSeconds);
    co_await Seconds(kShrinkSeconds);
  }
  ++trueindex;
  RayCastMask->SetActive(false);
  if (row.judgesPairs) {
    selectanswerlist.clear();
    selectanswerKeylist.clear();
  } else {
    StartPrompt();
  }
  if (trueindex < totalanswNum) co_return;
  if (!row.judgesPairs) {
    Log("全部答案回答正确");
    RayCastMask->SetActive(true);
  }
  StopPrompt();
  audioManager.StopClipsWithoutBGM();
  if (!row.judgesPairs) co_await Seconds(kLookAtLastFind);
  FinishPage();
  co_await ChangeNextsub();
}

Routine ThinkCardGameV2::ChoiceWrong(std::vector<Handle<ThinkV2Card>> picked) {
  if (!row.judgesPairs) {
    audioManager.PlayAudio(SoundEnum::AnswerWrong, false, 1);
    co_await Seconds(kWrongLook);
    questrueonce = false;
    Log("回答错误");
    isCardBack = true;
    CardOverturn(*picked.front());
    co_await confirmSeq;
    Log("回答错误翻牌动画播放完成");
    StartPrompt();
    RayCastMask->SetActive(false);
    co_return;
  }
  questrueonce = false;
  Log("回答错误");
  audioManager.PlayAudio(SoundEnum::AnswerWrong, false, 1);
  co_await NextFrame();
  for (const auto& card : picked) {
    wrongseq = tween::Sequence(*card)
                   .Append(tween::Rotate(card->node(), {0, 0, -kShakeAngle}, kShakeOut))
                   .Append(tween::Rotate(card->node(), {0, 0, kShakeAngle}, kShakeAcross))
                   .Append(tween::Rotate(card->node(), {0, 0, 0}, kShakeOut));
  }
  co_await wrongseq;
  for (const auto& card : picked) {
    card->button->interactable = true;
    card->options->node().SetActive(true);
    card->optionselect->node().SetActive(false);
  }
  if (faceDown) {
    isCardBack = true;
    for (const auto& card : picked) CardOverturn(*card);
    co_await confirmSeq;
    Log("回答错误翻牌动画播放完成");
  }
  RayCastMask->SetActive(false);
  selectanswerlist.clear();
  selectanswerKeylist.clear();
}

Routine ThinkCardGameV2::ChangeNextsub() {
  if (row.logsPicksAndPages) {
    Log("切换下一题{}", questotalnum);
  } else if (!LevelOver()) {
    Log("切换下一题");
  }
  if (LevelOver()) {
    StopPrompt();
    // The pair game ends in silence, music included; the memory game only stops what does not loop.
    if (row.stopsMusicAtEnd) {
      audioManager.StopAllClips();
    } else {
      audioManager.StopClipsWithoutBGM();
    }
    co_await EndLevel();
    co_return;
  }
  OptionsParent->DestroyChildren();
  ResetInits();
}

}  // namespace tumbo
