/*
 * Gives both character tests their card and the work they have in common. A card looks up its test
 * by restype, loads its faces and passes taps on to clickOption; the test draws a run, picks the
 * choices for a question, deals them onto the cards, speaks the character and counts down to the
 * reminder. wordQuestionBank has to come first, then ChangeNextquestions, then InsOptions and
 * assignmentOptions, because the choices come out of the run and the deal needs both choices and
 * cards. After a wrong tap ShowMistake plays the correction and hands over to the test's own
 * answerWrongFeek.
 */
#include "games/cnchar/test/character_test.h"

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/ending/end_panel.h"
#include "ui/theme_adaptation.h"
#include "ui/widgets.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace cnchar;

namespace {

constexpr char kTemplate[] = "ChineseCharacterTestGame/WordTestOption";
// Names under which the question voice and the reminder run. StopQuestionSound finds the voice by
// this name, so a voice started under another one, such as repeatAudio, has to be stopped
// separately.
constexpr char kQuestionSlot[] = "playaudioOver", kReminder[] = "Promptvoice";
constexpr int kReminderCount = 20;
// The character area is the card less a margin.
constexpr float kTextMargin = 60;
// Growing and shrinking take 0.3 s each, 0.6 s together, so they outlast the 0.5 s turn and
// waiting for them covers both.
constexpr float kFlipSeconds = 0.5f, kFlipGrowth = 1.2f, kFlipHalf = 0.3f;
constexpr float kPulseMove = 0.5f, kPulseHold = 0.3f, kPulseGrow = 0.5f, kPulseScale = 1.2f;
// 4.5 is 3.5 + 1: after a short voice the repeat keeps the same gap behind the turning of the
// cards as after a long one.
constexpr float kShortestWrong = 3.5f, kRepeatAfterShort = 4.5f, kRepeatGap = 1, kRightCardDelay = 0.2f;
// The reshuffle gathers the cards at this point, measured from the grid's top-left corner, and spreads them again.
constexpr Vec2 kGather{1000, -450};
constexpr float kGatherSeconds = 0.2f, kGatherDelay = 0.08f, kGatherWait = 1.3f;
// The overlays reach this far beyond the screen in all.
constexpr float kOverlayReach = 100;

// The feedback overlays' size, in units of the scaled play field. At or above the design's size they grow with the
// scale rather than shrink by it; either way they reach past every edge.
Vec2 OverlaySize(Vec2 screen, const ThemeFit& fit) {
  // With a ratio of 1.2 a screen of 2000 by 1000 gives 2500 by 1300; below 1 the fit's own cover
  // size is taken.
  return fit.ratio < 1 ? fit.coverMask : screen * fit.ratio + Vec2(kOverlayReach);
}

// The gathering point as a position of the grid's children, which the layout anchors at the grid's centre.
Vec2 GatherPoint(const Node& grid) {
  // The y axis points up, so the top-left corner is min.x with max.y. For a grid of 2000 by 900
  // the corner lies at (-1000, 450) from the centre, and adding (1000, -450) gives (0, 0), the
  // centre itself.
  const Rect area = grid.rect();
  return Vec2{area.min.x, area.max().y} + kGather - area.center();
}

}  // namespace

void ChineseCharacterOption::OnCreate() {
  const std::string& restype = Main::Instance().restype;
  // "6" is the newer test and "5" the older. With another value both handles stay empty, and the
  // card returns below without a click handler or faces.
  if (restype == "6") chinesegame2 = node().GetAbove<ChineseCharacterGame2>();
  if (restype == "5") chinesegame = node().GetAbove<ChineseCharacterGame>();
  CharacterTest* game =
      chinesegame2 ? static_cast<CharacterTest*>(chinesegame2.get()) : static_cast<CharacterTest*>(chinesegame.get());
  if (!game) return;
  // The handler holds the test by a plain pointer, so it relies on the test, which stands above
  // the card in the tree, outliving the card.
  button->onClick.Connect(*this, [this, game] { game->clickOption(*this); });
  // The older test's cards fetch their faces as they are made; the newer test calls Resgamefile2
  // for each question instead, since its cards are reused from stage to stage.
  if (chinesegame) stageResgamefile();
}

void ChineseCharacterOption::Resgamefile2(int stage) {
  const QuesContent& content = Main::Instance().quesContents;
  LoadFaces(content.cardFrontList, content.cardBackList, stage);
}

void ChineseCharacterOption::stageResgamefile() {
  const QuesContent& content = Main::Instance().quesContents;
  const int stage = chinesegame ? chinesegame->stageNum : 1;
  // The older test counts its stages from 1, so stage 1 reads entry 0. A stage of 0 would give -1,
  // which LoadFaces turns away.
  LoadFaces(content.cardFront, content.cardBack, stage - 1);
  const std::string& type = stage == 1 ? content.cardType1 : content.cardType2;
  // This can run more than once on the same card, and the check keeps the component from being
  // added twice.
  if (type == "2" && !node().Get<ButtonScale>()) node().Add<ButtonScale>();
}

void ChineseCharacterOption::LoadFaces(const JsonList<model::ImageFile>& fronts,
                                       const JsonList<model::ImageFile>& backs, int index) {
  if (index < 0) return;
  auto& http = HttpRequest::Instance();
  // Fronts and backs are bounded separately: an index past the end of one list leaves that face as
  // it was and still loads the other.
  if (index < std::ssize(fronts)) {
    const model::ImageFile& face = fronts[index];
    // The lesson's picture shows in its own colours, not in the tint of the template's plain card.
    http.GetLocalTexture2D(face.localPath, face.size, {*this, [this](const TextureRef& texture) {
                                                         front->SetSprite(Tools::CreateSprite(texture));
                                                         front->color = kWhite;
                                                         const Vec2 size = texture->size();
                                                         node().SetRectSize(size);
                                                         Log("卡牌大小-====={}x{}", size.x, size.y);
                                                         // The cards share one grid and their pictures arrive
                                                         // separately, so the first arrival sets the cell and
                                                         // later ones of the same size leave it alone.
                                                         if (Grid* grid = node().parent()->Get<Grid>();
                                                             grid && grid->cell != size) {
                                                           grid->cell = size;
                                                           Log("格子大小{}x{}", size.x, size.y);
                                                         }
                                                         // The text area is a square taken from the width
                                                         // alone: a picture 360 wide gives 300 by 300,
                                                         // whatever its height.
                                                         wordtesttxt->node().SetRectSize(Vec2(size.x - kTextMargin));
                                                       }});
  }
  if (index < std::ssize(backs)) {
    const model::ImageFile& back = backs[index];
    http.GetLocalTexture2D(back.localPath, back.size, {*this, [this](const TextureRef& texture) {
                                                         cardBackImg->SetSprite(Tools::CreateSprite(texture, true));
                                                       }});
  }
}

void CharacterTest::OnCreate() {
  GetMainInfo();
  SetTimeScale(1);
}

// Returns false once the error dialog has been raised, so a caller has nothing left to do but
// stop. An unreadable learned list and a draw that fails end the same way, and run is replaced
// only on success.
bool CharacterTest::wordQuestionBank(RunSize size) {
  const auto learned = ReadLearned(testDetail().finishCharact);
  if (learned && !learned->empty() && IsOlder()) Log("题库111111==========");
  auto drawn = learned ? DrawRun(testDetail().quesContents->charactList, *learned, size) : std::nullopt;
  if (!drawn) {
    QuitWithError(*this, "网络数据异常");
    return false;
  }
  run = *std::move(drawn);
  return true;
}

bool CharacterTest::ChangeNextquestions(const Character& question, int distractors) {
  auto choices = PickChoices(run.pool, question, distractors);
  if (!choices) {
    QuitWithError(*this, "网络数据异常");
    return false;
  }
  // The members change only after the choices are found, so a failed pick leaves the previous
  // question whole. The key kept in quesanswer is what assignmentOptions later compares the
  // choices with.
  currentQuestion = question;
  choicelist = *std::move(choices);
  quesanswer = question.key;
  return true;
}

void CharacterTest::InsOptions(int count) {
  for (const auto& card : optionlist) {
    if (card) card->node().Destroy();
  }
  optionlist.clear();
  grid->SetEnabled(true);
  // As many columns as cards puts them in a single row.
  grid->columns = count;
  for (int i = 0; i < count; ++i) {
    // The card is made below optionParent because it searches upwards for its test. If the
    // template cannot be made the list stays shorter, which assignmentOptions allows for by
    // stopping at the shorter of the two lists.
    Node* card = Instantiate(kTemplate, *optionParent);
    if (card) optionlist.push_back(card->Get<ChineseCharacterOption>());
  }
}

void CharacterTest::assignmentOptions() {
  // The choices are shuffled, not the cards, so calling this again deals the same question anew
  // over cards that keep their places.
  TotalRandomSortStr(choicelist);
  if (IsOlder()) Log("选项赋值,选项长度{}", optionlist.size());
  for (size_t i = 0; i < optionlist.size() && i < choicelist.size(); ++i) {
    const auto& card = optionlist[i];
    const Character& choice = choicelist[i];
    card->wordtesttxt->text = choice.character;
    const bool right = choice.key == quesanswer;
    // The node's name carries the verdict: the newer test's clickOption reads it to tell a right
    // tap from a wrong one.
    card->node().name = right ? "trueoption" : "falseoption";
    if (right) {
      // Noted anew at every deal, because the right character may land on another card;
      // ShowMistake raises the card stored here.
      answerOptionobj = card;
      answerOption = choice;
    }
  }
}

void CharacterTest::ShowBackground(const Sprite& picture) {
  gamebg->SetSprite(picture);
  gamebg->color = kWhite;
}

void CharacterTest::AdaptationPhoneAndPad(std::vector<Handle<Node>> overlays) {
  const ThemeFit fit = AdaptThemeScreen(*gameCanvas, {gameparent.get()}, masks);
  const Vec2 cover = OverlaySize(ScreenSize(), fit);
  for (const auto& overlay : overlays) overlay->SetRectSize(cover);
  // The return button hangs on the screen, not on gameparent, so it is adapted on its own.
  Tools::RectAdapt(*returnBtnNode);
  Tools::RectXAdapt(*returnBtnNode);
  Tools::RectYAdapt(*returnBtnNode);
}

void CharacterTest::BindReturn() {
  returnBtnNode->Get<Button>()->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
}

void CharacterTest::BindSpeaker(bool stopsReminder) {
  speaker->node().Get<Button>()->onClick.Connect(*this, [this, stopsReminder] {
    // Promptvoice sees the flag at its next tick and ends. The countdown does not resume by
    // itself; it takes another StartReminder.
    if (stopsReminder) cutRemind = true;
    TopicSpundPlay(0);
  });
}

void CharacterTest::TopicSpundPlay(float delay) { PlayQuestionSound(delay, currentQuestion, kQuestionSlot); }

void CharacterTest::PlayQuestionSound(float delay, Character character, std::string slot) {
  // The routine gets its own copy of the character, since the question may change while it is
  // still waiting out the delay.
  RestartRoutine(QuestionVoice(delay, std::move(character)), std::move(slot));
}

void CharacterTest::StopQuestionSound() {
  StopRoutine(kQuestionSlot);
  // A routine stopped halfway never reaches its own ClearTracks, so without this the speaker would
  // go on moving in silence.
  speaker->ClearTracks();
}

void CharacterTest::HoldCards() {
  // With the layout off, the other cards keep their places when RaiseCard takes one out of the
  // row.
  grid->SetEnabled(false);
  rayCastMask->SetActive(true);
  cutRemind = true;
  StopQuestionSound();
  // A repeat from an earlier wrong tap may still be waiting out its delay; left alone, it would
  // speak into the feedback for this tap.
  StopRoutine("repeatAudio");
  audioManager.StopClipsWithoutBGM();
}

Routine CharacterTest::QuestionVoice(float delay, Character character) {
  co_await Seconds(delay);
  // Stopped after the delay, not before it, so that whatever began in the meantime does not sound
  // together with the character.
  audioManager.StopClipsWithoutBGM();
  speaker->node().SetActive(true);
  speaker->Loop("animation");
  const Result<std::string> voice = cnchar::VoiceOf(character);
  // -1 means that the sound has not started yet. The callback puts in the real length, and the
  // wait below ends on any value from 0 up.
  float length = -1;
  if (!voice) {
    // Told as a sound that cannot be played is.
    Log("音频播放错误:   {}", voice.failure().reason);
    // A length of 0 lets both waits pass, so the speaker's animation is still cleared at the end.
    length = 0;
  } else {
    audioManager.PlaySpeakerAudio(*voice, false, {*this, [&length](const ClipRef& clip) { length = LengthOf(clip); }});
  }
  co_await Until([&length] { return length >= 0; });
  co_await Seconds(length);
  speaker->ClearTracks();
  Log("题目音频播放完毕");
}

void CharacterTest::StartReminder() {
  // Must come before the restart: Promptvoice tests the flag first and would end at once on one
  // left over from the last tap.
  cutRemind = false;
  RestartRoutine(Promptvoice(), kReminder);
}

Routine CharacterTest::Promptvoice() {
  // Counts 20, 19 and so on down to 0 with a second's wait at each, 21 waits in all, and speaks on
  // reaching -1. The flag is looked at between waits, so a cut can take up to a second to be
  // noticed.
  for (int count = kReminderCount;; --count) {
    if (cutRemind) {
      Log("中断提示");
      co_return;
    }
    if (count < 0) {
      reminded = true;
      co_return PlayReminder();
    }
    co_await Seconds(1);
  }
}

Tween CharacterTest::CardOverturn(Handle<ChineseCharacterOption> card) {
  Node& node = card->node();
  // The card jumps back half a turn and then turns forward by the same amount, so one that stood
  // at 0 goes to -180 and ends at 0 again. Flips can therefore follow one another without the
  // angle adding up.
  node.rotation.y -= 180;
  tween::RotateBy(node, {0, 180, 0}, kFlipSeconds);
  // The back covers the front from the first moment of the turn, not from its middle;
  // answerWrongFeek uses this to change the characters unseen.
  card->cardBackImg->node().SetActive(isCardBack);
  return tween::Sequence(*card)
      .Append(tween::Scale(node, kFlipGrowth, kFlipHalf))
      .Append(tween::Scale(node, 1, kFlipHalf));
}

Tween CharacterTest::FlipAll(bool toBack) {
  // Set before the loop, because CardOverturn reads it to choose the face.
  isCardBack = toBack;
  Tween confirmSeq;
  for (const auto& card : optionlist) {
    // The flips start together and last equally long, so waiting for the last one waits for them
    // all.
    if (card) confirmSeq = CardOverturn(card);
  }
  return confirmSeq;
}

Routine CharacterTest::Pulse(Handle<ChineseCharacterOption> card, float delay) {
  Node& node = card->node();
  // The target is worked out in the space of the card's present parent, so RaiseCard has to come
  // before Pulse.
  const Vec2 centre = node.parent()->ToLocal(gameparent->worldPosition());
  // One way takes 0.5 + 0.3 + 0.5 = 1.3 s besides the delay. The second loop runs backwards and
  // leaves the card at its old place and size, ready for LowerCard.
  co_await tween::Sequence(*card)
      .Wait(delay)
      .Append(tween::MoveLocal(node, centre, kPulseMove))
      .Wait(kPulseHold)
      .Append(tween::Scale(node, kPulseScale, kPulseGrow))
      .Loops(2, Yoyo);
}

void CharacterTest::RaiseCard(Handle<ChineseCharacterOption> card) {
  // Moved to gameparent and to its front, the card stands above optionMask while the rest of the
  // row stays beneath it. Keeping the world position avoids a visible jump.
  card->node().SetParent(*gameparent, Keep::World);
  card->node().BringToFront();
}

void CharacterTest::LowerCard(Handle<ChineseCharacterOption> card) {
  const auto place = std::ranges::find(optionlist, card);
  card->node().SetParent(*optionParent, Keep::World);
  // The place in optionlist is also the place in the row, so the third card goes back to index 2.
  // Without this it would join at the end and the grid would lay the row out in another order.
  card->node().SetSiblingIndex(static_cast<int>(place - optionlist.begin()));
}

Routine CharacterTest::OptionPosAnim() {
  co_await NextFrame{};
  // The layout must be off while the tweens move the cards, or both would set their positions.
  grid->SetEnabled(false);
  const Vec2 gather = GatherPoint(*optionParent);
  for (const auto& card : optionlist) {
    if (!card) continue;
    tween::Sequence(*card).Append(tween::Move(card->node(), gather, kGatherSeconds)).Delay(kGatherDelay).Loops(2, Yoyo);
  }
  // A fixed wait instead of one on the tweens: 0.2 s in, 0.2 s out and the short delay are over
  // well within 1.3 s, before the grid takes the cards back.
  co_await Seconds(kGatherWait);
  LogError("翻牌位置动画完成");
  grid->SetEnabled(true);
  co_await NextFrame{};
  co_await FlipAll(false);
}

void CharacterTest::PlayVoice(const FileRecord& sound, std::function<void(float)> started) {
  // Here the callback runs before PlayVoice returns, so a caller must have everything it uses
  // ready beforehand.
  if (sound.localPath.empty()) return started(0);
  audioManager.PlayAudio(sound.localPath,
                         {*this, [started = std::move(started)](const ClipRef& clip) { started(LengthOf(clip)); }});
}

Routine CharacterTest::ShakeCard(Handle<ChineseCharacterOption> card) {
  Node& node = card->node();
  // The middle swing covers 40 degrees in 0.2 s and the outer ones 20 in 0.1 s, so the speed stays
  // even; the whole shake takes 0.4 s.
  co_await tween::Sequence(*card)
      .Append(tween::Rotate(node, {0, 0, -20}, 0.1f))
      .Append(tween::Rotate(node, {0, 0, 20}, 0.2f))
      .Append(tween::Rotate(node, {0, 0, 0}, 0.1f));
}

Routine CharacterTest::ShowMistake(Handle<ChineseCharacterOption> card, const FileRecord& voice) {
  // Two strands start here: the callback times the repeat and the turn by the voice, while the
  // code below shakes and pulses. A voice of 5 s gives a turn after 5 s and a repeat after 6; one
  // of 2 s gives 3.5 and 4.5. Shake and pulse need about 3.4 s at most, so the right card is back
  // in place before answerWrongFeek lowers it.
  PlayVoice(voice, [this](float length) {
    const bool longVoice = length > kShortestWrong;
    if (SpeaksByItself()) {
      PlayQuestionSound(longVoice ? length + kRepeatGap : kRepeatAfterShort, CurrentQuestion(), "repeatAudio");
    }
    StartRoutine(answerWrongFeek(longVoice ? length : kShortestWrong));
  });
  co_await ShakeCard(card);
  optionMask->SetActive(true);
  // A copy of the handle, so the pulse stays with this card even if a new deal names another.
  const auto right = answerOptionobj;
  RaiseCard(right);
  if (SpeaksByItself()) PlayQuestionSound(kRightCardDelay, answerOption, kQuestionSlot);
  co_await Pulse(right, kRightCardDelay);
}

Task<std::shared_ptr<Bundle>> CharacterTest::LoadBundle(std::string name) {
  const std::string url = Tools::ABSpinePath() + name;
  auto fetched = co_await HttpRequest::FetchAssetBundle(url);
  if (!fetched) {
    LogError("{}===AB包加载错误:  {}", url, fetched.failure().reason);
    // Waited for, a bundle that cannot be read would keep the test behind its mask for ever: the error dialog ends
    // the wait and leads back to the host.
    QuitWithError(*this, "资源加载错误002");
    co_return nullptr;
  }
  co_return *std::move(fetched);
}

void CharacterTest::WordTestCalculateResults() {
  UpLoadActive::ins().JudgeActiveRequest(promotion::kCharacterTest);
  for (const Character& character : run.learned) {
    Log("上报的汉字====={}", std::string_view(character.character));
    Log("上报的汉字音频路径====={}", std::string_view(character.charactAudio.localPath));
  }
  const std::string body = ResultBody(testDetail().id, run.learned);
  Log("汉字大测试上报参数{}", body);
  // Nothing waits for the reply: the ending goes on while the post is under way, and a failed one
  // goes to NetErrorToken.
  KivTool::Post(Defines::BaseUrl() + Defines::WordTestCharacterGame, body,
                {*this, [](const HttpReply& reply) {
                   if (reply.ok()) return Log("汉字大测试上报成功==========上报数据= {}", reply.body);
                   NetErrorToken(reply);
                 }});
}

std::string CharacterTest::Band() const {
  return std::string(UpLoadBILog::WordInterval(static_cast<int>(run.learned.size())));
}

void CharacterTest::SendFinishRecord() {
  // Start and end are both stamped at the moment of sending and the duration is "0": the record
  // marks that the test was finished, not how long it took.
  UpLoadCRM::CRMRequest({.CRMelement3 = "汉字大测试",
                         .CRMelement4 = std::to_string(run.learned.size()),
                         .CRMoperaName = "36",
                         .CRMblockName = "玩具课",
                         .CRMoperaElement = "汉字大测试",
                         .CRMoperaDesc = "完成",
                         .CRMstartDate = std::to_string(Tools::GetTimeMilliSecondStamp()),
                         .CRMendDate = std::to_string(Tools::GetTimeMilliSecondStamp()),
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "汉字大测试完成CRM统计"});
}

}  // namespace tumbo
