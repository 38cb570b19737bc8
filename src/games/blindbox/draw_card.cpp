/*
 * Runs one draw of the blind box from the button to the saved card. The draw button asks the
 * server how many draws are left while the box opens; a tap then lets DrawRule pick a card, which
 * setPositive turns over and follows with the special cards that are due. Each card is saved by
 * its own UploadCardId on the screen, which updates the shared card data and rebuilds the tables.
 * Display and saving run side by side and meet in AfterSave, which needs both a finished save and
 * isCardShowFinish before it offers another draw or counts down to leaving.
 */
#include "games/blindbox/draw_card.h"

#include "core/requests.h"
#include "core/tools.h"
#include "download/course/draw_count.h"
#include "download/loader.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "games/blindbox/bb_local.h"
#include "reporting/up_load_bi_log.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace blindbox;

namespace {

constexpr char kOpen[] = "animation";
constexpr char kBadDrawCount[] = "网络数据错误079";
constexpr float kBoxScale = 0.8f;
constexpr float kPickSeconds = 1, kHintDelay = 10, kSpecialDelay = 3;
// The swell goes up and back in 0.3 s each, 0.6 s in all, so a card is still settling for 0.1 s
// after its 0.5 s turn ends.
constexpr float kTurnSeconds = 0.5f, kSwellSeconds = 0.3f, kSwell = 1.2f;
constexpr float kCountdownStep = 1;
constexpr int kCountdownFrom = 3;
// One post, and one more after a token refresh.
constexpr int kSaveAttempts = 2;

// Moves, turns and swells act on the frame, so the button and its picture go along with it.
Node& FrameOf(const Handle<Button>& card) { return *card->node().parent(); }

void Blank(Node& frame) {
  if (Image* picture = frame.Get<Image>()) picture->SetSprite(Art("Common/Images/blank"));
}

}  // namespace

// The pages lie in the screen's safe area, which is fitted to the screen once for all of them.
void DrawCard::OnCreate() { GetMainInfo(); }

void DrawCard::OnStart() {
  // The key joins the web ID, the edition and the basic ID, so each combination keeps its own
  // date.
  Prefs().SetString(main.webID + main.courseVersion + main.basicId + "bigchallenDrawcard", Tools::GetSystemDate());
  TreasureBoxAnim =
      screen().LoadSpineAnimationFromABPackage(BBLocal::BoxABPath(), "action_SkeletonData", *TreasureBoxAnimF);
  // Either skeleton may fail to load and stay null, so later uses test the pointer and the draw
  // goes on without the animation.
  if (TreasureBoxAnim) TreasureBoxAnim->node().scale = Vec2(kBoxScale);
  DrawCardEffectsAnim =
      screen().LoadSpineAnimationFromABPackage(BBLocal::EffectsABPath(), "action_SkeletonData", *DrawCardEffectsAnimF);
  if (main.isAppOrGame == "1") screen().StartOnScreen(screen().GuideHandShow(TreasureBox, 0));
  for (int i = 0; i < static_cast<int>(Card.size()); ++i) Card[i]->onClick.Connect(*this, [this, i] { OnCardTap(i); });
  DrawButton->onClick.Connect(*this, [this] { OnDrawButton(); });
}

// Undoes what a draw did to the button: hidden, disabled and showing a face. The back is that of
// the ordinary kind for all the cards, since the draw is made only after the tap.
void DrawCard::ShowBack(Handle<Button> card) {
  card->node().SetActive(true);
  card->interactable = true;
  screen().LoadDLImage(*card->node().Get<Image>(), screen().AllCardTypePath.Get(kOrdinaryCard));
}

void DrawCard::DrawCardInit() {
  CatdOnClickNumber = 0;
  isShowCard = isCardShowFinish = false;
  DrawButton->node().SetActive(true);
  TreasureBox->SetActive(true);
  for (const Handle<Node>& hidden : {Cards, TreasureBoxAnimF, DrawCardEffectsAnimF, TumboAnimF, MyCardButton,
                                     DrawFinishShow, screen().TransparentMask}) {
    hidden->SetActive(false);
  }
  // The frame is hidden here, not just the picture in it; AwardSpecial turns both on again.
  SpecialCardImage->node().parent()->SetActive(false);
  screen().CopyOrShowBG("抽卡背景", true);
  // With no draws left the button stays in view but takes no taps.
  DrawButton->interactable = screen().DrawCardTotal >= 1;
  for (const Handle<Button>& card : Card) ShowBack(card);
  StartRoutine(TumboAnimWait());
}

void DrawCard::OnDrawButton() {
  TumboAnimF->SetActive(false);
  isCardShowFinish = false;
  // Arms AfterSave for this draw. The first save to succeed clears the flag, so a draw that saves
  // one ordinary and two special cards still runs AfterSave once.
  isFirst = true;
  screen().StopAll();
  screen().isHandShow = false;
  screen().TransparentMask->SetActive(false);
  SpecialCardImage->node().parent()->SetActive(false);
  TreasureBox->SetActive(false);
  DrawFinishShow->SetActive(false);
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  // The last draw may have moved a frame to the middle, so each goes back to its own place before
  // the cards show again.
  for (const Handle<Button>& card : Card) FrameOf(card).position = {};
  StartRoutine(BlindBoxDrawNumberRequest());
  if (const auto local = BBLocal::Instance(); local && local->OnceADay(local->blindbox_drawcard())) {
    UpLoadBILog::BlindBoxMyCard("盲盒抽卡界面");
  }
}

// Asks for the draw count while the box opens, and shows the cards only when both are done. A
// failed request, an unreadable reply or a count below 1 quits instead.
Routine DrawCard::BlindBoxDrawNumberRequest() {
  DrawButton->node().SetActive(false);
  for (const Handle<Button>& card : Card) ShowBack(card);
  Cards->SetActive(false);
  Playback opening;
  if (TreasureBoxAnim) opening = TreasureBoxAnim->Play(kOpen, 0);
  TreasureBoxAnimF->SetActive(true);
  screen().PlayOrStopAudio(screen().BlindBoxAudio.Get("抽卡宝箱音频"));

  std::vector<download::CourseEntry> courses;
  // The three lists run in step: one index gives the edition, the month and the joined key of the
  // same course. A key without a basic ID gives an empty string.
  for (size_t i = 0; i < screen()._versionList.size(); ++i) {
    courses.push_back(
        {screen()._versionList[i], screen()._MonthList[i], screen()._basicIdList.Get(screen()._versionMonthList[i])});
  }
  const std::string body = download::DrawCountBody(courses);
  Log("{}接口的参数设置===={}", Defines::UploadDrawNumberInterface, body);
  const HttpReply reply = co_await KivTool::Post(Defines::BaseUrl() + Defines::UploadDrawNumberInterface, body);
  if (!reply.ok()) co_return QuitWithError(kBadDrawCount);
  main.tokenRefreshed = true;
  Log("盲盒游戏数据0:{}", reply.body);
  auto parsed = ReadJson<GameJsonModel>(reply.body, JsonReader::General);
  // An empty body would leave the box open for ever.
  if (reply.body.empty() || !parsed) co_return QuitWithError(kBadDrawCount);
  main.BlindBoxDrawNumberData = *std::move(parsed);
  // Comes before the test of DrawCardTotal, so that the test sees the count after this reply and
  // not the one that enabled the button.
  screen().DrawNumberDataHandling();
  if (screen().DrawCardTotal < 1) {
    LogError("无抽卡次数077");
    co_return QuitWithError("无抽卡次数");
  }
  // A quick reply waits here for the box to finish opening; a slow one finds it open and goes
  // straight on.
  co_await Until([opening] { return opening.IsDone(); });
  screen().StartOnScreen(screen().GuideHandShow(Card.at(1)->node(), kHintDelay));
  Cards->SetActive(true);
  isShowCard = true;
}

void DrawCard::OnCardTap(int index) {
  screen().isHandShow = false;
  // Counted before the draw starts, because setPositive goes on only when the count is exactly 1.
  // The end of the flash in CardOverturn sets it back to 0.
  ++CatdOnClickNumber;
  audioManager.PlayAudio(SoundEnum::ClickAudio);
  ClickBlindBoxCard(Card.at(index));
  if (const auto local = BBLocal::Instance(); local && local->OnceADay(local->blindbox_drawcardfinish())) {
    UpLoadBILog::BlindBoxDrawCardFinish("完成抽卡");
  }
}

// The tap decides only which button shows the result. The card itself comes from DrawRule, which
// is not told what was tapped.
void DrawCard::ClickBlindBoxCard(Handle<Button> obj) {
  for (const Handle<Button>& card : Card) {
    // The tapped card is disabled too, so that it cannot start another draw while it turns.
    card->interactable = false;
    if (card == obj) continue;
    Blank(FrameOf(card));
    card->node().SetActive(false);
  }
  const DrawResult result = DrawRule(screen(), [](int count) { return RandomInt(0, count); });
  if (!result.drawn) {
    LogError("{}", result.log);
    return QuitWithError(result.error);
  }
  // A copy, because the routine below outlives this call and a save replaces the tables meanwhile.
  // The lookup is not tested for null: it relies on DrawRule naming a group and an index that
  // exist in these tables.
  const CardRecord card = screen()
                              .BlindBoxVersionMonthPath.Version_Month.Find(result.drawn->group)
                              ->at(static_cast<size_t>(result.drawn->index));
  StartRoutine(setPositive(obj, card.cardFrontPath, card.id, card.Version, card.Month, card.cardType, card.cardNum,
                           result.drawn->HaveNotCardNumber));
}

// Brings the tapped card to the middle, turns it, starts its save, then awards the special cards
// one after another and lays out the summary. The parameters are values, as the routine reads them
// after its waits.
Routine DrawCard::setPositive(Handle<Button> _Card, std::string Path, int CardId, std::string CardVersion,
                              std::string CardMonth, std::string CardType, int CardNumber, int HaveNotCardNumber) {
  Node& frame = FrameOf(_Card);
  if (_Card != Card.at(1)) {
    tween::MoveWorld(frame, FrameOf(Card.at(1)).worldPosition(), kPickSeconds).Ease(Ease::Linear);
    co_await Seconds(kPickSeconds);
  }
  CardOverturn(frame);
  co_await NextFrame();
  if (CatdOnClickNumber != 1) {
    // A second tap reached the cards before the flip: the draw ends unsaved.
    if (screen().DrawCardTotal < 1) co_return screen().ReturnFunction();
    Log("还剩{}次", screen().DrawCardTotal);
    co_return DrawButton->node().SetActive(true);
  }
  StartRoutine(ShowFaceUp(frame, *_Card->node().Get<Image>(), Path));
  std::vector<std::string> obtained{Path};
  screen().StartOnScreen(UploadCardId(CardId, CardVersion, CardMonth, CardType, CardNumber, false, kSaveAttempts));

  // Both special cards are chosen now, from the tables as the draw found them.
  std::vector<std::pair<CardRecord, const char*>> specials;
  // The preference holds a group's key, such as 4_202409. Without it, or when the group is not in
  // the catalogue or lacks no all-right card, nothing is awarded.
  const std::string allRightKey = main.webID + "bigChallengeAllRight";
  const auto& byMonth = screen().BlindBoxVersionMonthPath.Version_Month;
  if (const CardInformation* group = Prefs().Has(allRightKey) ? byMonth.Find(Prefs().GetString(allRightKey)) : nullptr;
      group && FirstMissing(*group, kAllRightCard)) {
    specials.emplace_back(group->at(static_cast<size_t>(*FirstMissing(*group, kAllRightCard))), "获得全对卡提示语音");
  } else {
    Log("无全对");
  }
  // The count was taken before this draw: 1 stands for the last ordinary card missing, 0 for a
  // group already full. With 2 or more, at least one is still missing afterwards, so the
  // full-attendance card is not due.
  if (HaveNotCardNumber <= 1) {
    Log("全勤的版本月号==={}_{}", CardVersion, CardMonth);
    const CardInformation* group = byMonth.Find(CardVersion + "_" + CardMonth);
    if (const auto index = group ? FirstMissing(*group, kFullAttendanceCard) : std::nullopt) {
      specials.emplace_back(group->at(static_cast<size_t>(*index)), "获得全勤卡提示语音");
    }
  } else {
    Log("无全勤{}", HaveNotCardNumber);
  }

  // Awaited one at a time, since the special cards share one frame. Only the first clears away the
  // tapped card.
  for (size_t i = 0; i < specials.size(); ++i) {
    const auto& [special, sound] = specials[i];
    co_await AwardSpecial(special, i == 0, sound, _Card);
    obtained.push_back(special.cardFrontPath);
  }
  if (!specials.empty()) {
    // The ordinary card comes first, then the specials, so 2 or 3 slots are needed. Slots once
    // added are kept, and the loop below hides the third when a later draw brings only 2 cards.
    while (DrawFinishCardMask.size() < obtained.size()) {
      Handle<Node> slot = buildSummarySlot(*DrawFinishShow);
      slot->scale = DrawFinishCardMask.front()->scale;
      DrawFinishCardMask.push_back(slot);
      DrawFinishCard.push_back(*slot->Find("Card")->Get<Image>());
    }
    for (size_t i = 0; i < DrawFinishCardMask.size(); ++i) {
      DrawFinishCardMask[i]->SetActive(i < obtained.size());
      if (i < obtained.size()) screen().LoadDLImage(DrawFinishCard[i], obtained[i]);
    }
    Blank(*SpecialCardImage->node().parent());
    SpecialCardImage->node().SetActive(false);
    DrawFinishShow->SetActive(true);
  }
  // Set with or without special cards, as AfterSave waits for it.
  isCardShowFinish = true;
}

// Shows one special card under the mask and returns only when its sound is over, which keeps the
// next award from starting early. The first award leaves the tapped card in view for 3 seconds.
Routine DrawCard::AwardSpecial(CardRecord card, bool first, std::string sound, Handle<Button> tapped) {
  screen().TransparentMask->SetActive(true);
  if (first) {
    co_await Seconds(kSpecialDelay);
    Blank(FrameOf(tapped));
    tapped->node().SetActive(false);
  }
  Node& frame = *SpecialCardImage->node().parent();
  CardOverturn(frame);
  SpecialCardImage->node().SetActive(true);
  // The back of the card's own kind goes on first; ShowFaceUp replaces it halfway through the
  // turn.
  screen().LoadDLImage(SpecialCardImage, screen().AllCardTypePath.Get(card.cardType));
  StartRoutine(ShowFaceUp(frame, SpecialCardImage, card.cardFrontPath));
  frame.SetActive(true);
  screen().StartOnScreen(
      UploadCardId(card.id, card.Version, card.Month, card.cardType, card.cardNum, true, kSaveAttempts));
  const std::string path = screen().BlindBoxAudio.Get(sound);
  screen().PlayOrStopAudio(path);
  co_await Until([this, path] { return screen().IsAudioDone(path); });
  screen().TransparentMask->SetActive(false);
}

// Starts the flash, the turn and the swell together and returns at once. The flash is placed by
// world position, because the frames have different parents or places.
void DrawCard::CardOverturn(Handle<Node> frame) {
  DrawCardEffectsAnimF->SetWorldPosition(frame->worldPosition());
  DrawCardEffectsAnimF->SetActive(true);
  if (DrawCardEffectsAnim) {
    const Playback flash = DrawCardEffectsAnim->Play(kOpen, 0);
    flash.OnComplete(*this, [this] {
      DrawCardEffectsAnimF->SetActive(false);
      CatdOnClickNumber = 0;
    });
  }
  // Half a turn back at once, then half a turn forward to rest: a second flip before the first is over still ends
  // face up.
  const Vec3 rest{frame->rotation.x, 0, frame->rotation.z};
  frame->rotation.y = -180;
  tween::Rotate(frame, rest, kTurnSeconds);
  tween::Sequence(*this)
      .Append(tween::Scale(frame, kSwell, kSwellSeconds))
      .Append(tween::Scale(frame, 1, kSwellSeconds));
}

// The angle runs from -180 to 0, so -90 is edge-on. CardOverturn must run first: a frame at rest
// stands at 0 and would show the face at once. A frame that is gone also ends the wait.
Routine DrawCard::ShowFaceUp(Handle<Node> frame, Handle<Image> face, std::string path) {
  co_await Until([frame] { return !frame || frame->rotation.y >= -90; });
  screen().LoadDLImage(face, path);
}

// Runs on the screen: a save goes on when the child leaves the draw page, and still counts.
Routine DrawCard::UploadCardId(int CardId, std::string CardVersion, std::string CardMonth, std::string CardType,
                               int CardNumber, bool isSpecial, int RetryNumber) {
  // MyCardInit reads these two to open at the month of the card saved last.
  FinalCardVersion = CardVersion;
  FinalCardMonth = CardMonth;
  // Taken once, so that a retry sends the same time and the local record agrees with it.
  const int64_t T = Tools::GetTimeStamp(false);
  const Handle<BlindBoxStart> owner = BlindBoxStart::Instance();
  for (int attempt = 1; attempt <= RetryNumber; ++attempt) {
    Pairs form{{"cardId", std::to_string(CardId)}};
    if (const auto version = ParseInt(CardVersion)) form.emplace_back("version", std::to_string(*version));
    form.emplace_back("cardType", isSpecial ? "1" : "0");
    form.emplace_back("monthInfo", CardNumber == 0 ? std::to_string(T) : "");
    Log("向服务器上传用户获得的卡牌CardId={}；Version={}；cardType={}；monthInfo={}", CardId, CardVersion,
        isSpecial ? "1" : "0", CardNumber == 0 ? std::to_string(T) : "");
    HttpCall call{.method = "POST", .url = Defines::BaseUrl() + "/CommonGameCard/saveCard", .body = FormEncode(form)};
    const HttpReply reply = co_await Send(WithHeaders(Headers::FormPost, std::move(call)));
    // The screen can go away during the request, and nothing below may use it then.
    if (!owner) co_return;
    if (reply.status != 200) {
      LogError("卡牌上报失败0,还剩{}次", owner->DrawCardTotal);
      LogError("卡牌上报失败1,{}", reply.status);
      LogError("卡牌上报失败2,{}", reply.error);
      if (attempt == RetryNumber) co_return QuitWithError("网络数据错误078");
      co_await RefreshToken();
      continue;
    }
    // Special cards use up no draw: with 3 left, an ordinary card and a special one leave 2.
    if (!isSpecial) {
      --owner->DrawCardTotal;
      Prefs().SetInt(main.webID + "DrawNumber", owner->DrawCardTotal);
    }
    Log("卡牌上报成功,还剩{}次", owner->DrawCardTotal);
    // Brings the local catalogue level with the server without asking again, and must precede the
    // rebuild below. A duplicate goes from 1 to 2 and keeps the time of the first copy.
    for (model::BlindBoxCardData& card : main.BlindBoxCardData.data.cardGameList) {
      if (card.id != CardId) continue;
      if (card.cardNum == 0) card.monthInfo = std::to_string(T);
      ++card.cardNum;
    }
    owner->CardDataHandling();
    UpLoadBILog::BlindBoxObtainCard(CardId, owner->AllEdition.Get(CardVersion), CardMonth, CardType);
    if (std::exchange(isFirst, false)) co_await AfterSave();
    co_return;
  }
}

Routine DrawCard::AfterSave() {
  co_await Until([this] { return isCardShowFinish; });
  if (screen().DrawCardTotal > 0) {
    Log("还剩{}次", screen().DrawCardTotal);
    co_return DrawButton->node().SetActive(true);
  }
  MyCardButton->SetActive(true);
  // Shows (3), (2) and (1) for a second each.
  for (int left = kCountdownFrom; left > 0; --left) {
    MyCardButtonTimeText->text = fmt::format("({})", left);
    co_await Seconds(kCountdownStep);
  }
  // The child may have changed pages during the countdown, and is then left there.
  if (screen().NowScene == 0) {
    screen().ReturnFunction();
    MyCardButton->SetActive(false);
  }
}

Routine DrawCard::TumboAnimWait() { co_await NextFrame(); }

}  // namespace tumbo
