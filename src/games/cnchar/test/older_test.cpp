/*
 * Runs the two-stage test as routines around one hub, ChangeNextquestion. Start-up checks the
 * lesson, loads art and figures, draws the characters and enters the hub, which picks the way into
 * the next question. That way deals the cards and leads to cleardarkCard, which starts the
 * reminder or first lets the cards be memorised and turns them down. A right answer moves the
 * stage's index on and returns to the hub until the stage ends; a wrong one replays the same
 * question.
 */
#include "games/cnchar/test/older_test.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/base/limits.h"
#include "engine/io/bundle.h"
#include "engine/scene/random.h"
#include "engine/skeleton/skeleton_reader.h"
#include "reporting/up_load_bi_log.h"
#include "ui/ending/end_panel.h"
#include "ui/widgets.h"

namespace tumbo {

using namespace cnchar;

namespace {

constexpr int kFirstCards = 3, kSecondCards = 6;
constexpr int kFirstDistractors = kFirstCards - 1, kSecondDistractors = kSecondCards - 1;
// Compared with the index after a right answer, so the reward falls between the third and fourth
// questions. A first stage of three ends before reaching it.
constexpr int kPairedAfter = 3;
constexpr char kTemplateName[] = "模版1", kAction[] = "action_SkeletonData";
constexpr float kRowOut = -2500, kRowSlideDelay = 0.2f, kRowSlideSeconds = 1;
constexpr Vec2 kRowEntry{2500, -80};
constexpr float kSwapSeconds = 0.1f, kPressExtra = 0.1f, kRewardVoiceLead = 2, kRewardIdle = 2;

void ShowFigure(Handle<SkeletonView> view, bool shown) { view->node().SetActive(shown); }

float FirstAnimation(const SkeletonView& view) {
  const auto& animations = view.data()->animations;
  return animations.empty() ? 0 : animations.front().duration;
}

}  // namespace

void ChineseCharacterGame::OnCreate() {
  InstanceSlot<ChineseCharacterGame>() = *this;
  CharacterTest::OnCreate();
  AdaptationPhoneAndPad({optionMask});
  // Up from the start, it covers loading and the guide; BaowuAnimPlay takes it down.
  rayCastMask->SetActive(true);
}

void ChineseCharacterGame::OnStart() {
  const QuesContent& content = main.quesContents;
  // Without a question in either stage there would be nothing to ask, or a list to read past.
  if (content.stageNum1 < content.stageNum2 || content.stageNum1 < 1 || content.stageNum2 < 1) {
    return QuitWithError("网络数据异常");
  }
  // Only a face-up stage lifts the card mask as its row slides in, and only a dark one lifts it after the flip: a
  // stage of any other card mode would leave its cards untappable from the second question on.
  const auto known = [](std::string_view mode) { return mode == "1" || mode == "2"; };
  if (!known(content.cardType1) || !known(content.cardType2)) {
    LogError("卡牌模式错误{},{}", std::string_view(content.cardType1), std::string_view(content.cardType2));
    return QuitWithError("网络数据异常");
  }
  // The cards are remembered for as long as the lesson says, behind the mask and with the return button; only a wait
  // past any lesson's, which would keep the child watching for days, is taken as the broken service it is.
  if (content.countDown > limits::kLongestContentWaitSeconds) return QuitWithError("网络数据异常");
  StartRoutine(Resgamefile());
  BindSpeaker(false);
  audioManager.PlayAudio(std::string(content.backAudio.localPath), {}, true);
}

Task<SkeletonRef> ChineseCharacterGame::LoadSkeletonOf(std::string bundle, std::string asset) {
  const auto loaded = co_await LoadBundle(std::move(bundle));
  if (!loaded) co_return nullptr;
  SkeletonRef skeleton = LoadSkeleton(*loaded, asset);
  // Waited for, a figure that cannot be read would keep the test behind its mask for ever: the error dialog ends
  // the wait and leads back to the host.
  if (!skeleton) QuitWithError(*this, "资源加载错误002");
  co_return skeleton;
}

Routine ChineseCharacterGame::Resgamefile() {
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.volume);
  speaker->SetData(art.volume);
  co_await Loaded(art.returnBtn);
  returnBtn->SetSprite(art.returnBtn);
  // The button leads out as soon as it shows: bound only once the figures below have loaded, it would do nothing for
  // as long as they take, and the child could not leave.
  BindReturn();
  const JsonList<model::ImageFile>& backs = main.quesContents->backPic;
  if (!backs.empty()) {
    HttpRequest::Instance().GetLocalTexture2D(
        backs[0].localPath, backs[0].size,
        {*this, [this](const TextureRef& texture) { ShowBackground(Tools::CreateSprite(texture, true)); }});
  }
  const std::pair<Handle<SkeletonView>, std::pair<const char*, const char*>> figures[] = {
      {Skeleton_guidekk, {"action_guidekk", kAction}},
      {Skeleton_stage1feedback, {"action_pairedrewards2", "lianduijiangli_SkeletonData"}},
      {Skeleton_stage1reward, {"action_stage1rewards", kAction}},
      {Skeleton_stage2reward, {"action_stage2rewards", kAction}},
  };
  for (const auto& [view, names] : figures) {
    SkeletonRef skeleton = co_await LoadSkeletonOf(names.first, names.second);
    if (!skeleton) co_return;
    view->SetData(std::move(skeleton));
    view->hitTarget = false;
  }
  Inits();
}

void ChineseCharacterGame::Inits() {
  stageNum = 1;
  const QuesContent& content = main.quesContents;
  stage1num = content.stageNum1;
  stage2num = content.stageNum2;
  stage1cleardarkcard = content.cardType1;
  stage2cleardarkcard = content.cardType2;
  // A first-stage question needs itself and two distractors, a second-stage one only five
  // distractors, as it repeats a first-stage character. With 6 and 4 questions, 18 + 20 = 38 are
  // drawn: 6 to ask and 32 to offer, which is 6 x 2 + 4 x 5.
  if (!wordQuestionBank({.questions = stage1num, .drawn = 3 * stage1num + 5 * stage2num})) return;
  built = true;
  ChangeNextquestion();
}

// Runs once per question. A replay after a mistake must not come here, as a further draw would use
// up distractors counted for later questions. On false the callers stop.
bool ChineseCharacterGame::Choices() {
  missedNow = false;
  if (stageNum == 1) return ChangeNextquestions(run.questions.at(stage1trueindex), kFirstDistractors);
  const auto wrong = std::ssize(stage1wrongOptionList);
  // Missed characters come first: with 2 missed out of 6, indexes 0 and 1 read the missed list and
  // index 2 reads entry 0 of the other. Together the lists hold stage1num entries, and OnStart has
  // refused a stage2num above that.
  const Character& question = stage2trueindex < wrong ? stage1wrongOptionList[stage2trueindex]
                                                      : stage1correctOptionList.at(stage2trueindex - wrong);
  return ChangeNextquestions(question, kSecondDistractors);
}

void ChineseCharacterGame::ChangeNextquestion() {
  if (stageNum == 1 && stage1trueindex == 0) {
    InsOptions(kFirstCards);
    if (!Choices()) return;
    assignmentOptions();
    ShowFigure(Skeleton_guidekk, true);
    StartRoutine(BaowuAnimPlay());
  } else if (stageNum == 1 && stage1trueindex == kPairedAfter) {
    StartRoutine(PairedReward());
  } else if (stageNum == 2 && stage2trueindex == 0) {
    InsOptions(kSecondCards);
    if (!Choices()) return;
    assignmentOptions();
    StartRoutine(StageChange());
  } else {
    // Choices is left to feedbackFinished, which deals once the old row is out of view; drawing
    // here too would take two sets for one question.
    StartRoutine(feedbackFinished(0));
  }
}

Routine ChineseCharacterGame::BaowuAnimPlay() {
  std::vector<std::string> anis;
  for (const SkeletonAnimation& animation : Skeleton_guidekk->data()->animations) {
    Log("动画片段名称:  {}", animation.name);
    anis.push_back(animation.name);
  }
  curr_Index = 0;
  if (!anis.empty()) {
    audioManager.PlayAudio(std::string(main.quesContents->guideAudio.localPath));
    // Positions 0, 2, 3 and 1 of a four-animation guide; one with another count ends where its next one is missing.
    std::string playing = anis.front();
    // Two animations play just position 0, three play 0 and 2, and five play 0, 2, 3 and 1,
    // leaving the fifth out.
    for (;;) {
      co_await Skeleton_guidekk->Play(playing);
      if (curr_Index == std::ssize(anis) - 1) break;
      ++curr_Index;
      const int next = curr_Index == 1 ? 2 : curr_Index == 2 ? 3 : curr_Index == 3 ? 1 : -1;
      if (next < 0 || next >= std::ssize(anis)) break;
      playing = anis[next];
    }
  }
  rayCastMask->SetActive(false);
  isguidefinish = true;
  // A dark stage is not spoken here, since cleardarkCardMode speaks it.
  if (stage1cleardarkcard == "1") TopicSpundPlay(0);
  cleardarkCard();
  ShowFigure(Skeleton_guidekk, false);
}

Routine ChineseCharacterGame::PairedReward() {
  optionMask->SetActive(true);
  ShowFigure(Skeleton_stage1feedback, true);
  const Playback playing = Skeleton_stage1feedback->Play("lianduijiangli");
  // Negative until the voice reports its length. The longer of the two then sets the pace: a 4
  // second voice over a 3 second figure waits 4 seconds, a 2 second voice waits for the figure.
  float length = -1;
  PlayVoice(main.quesContents->feedbackAudio1, [&length](float seconds) { length = seconds; });
  co_await Until([&length] { return length >= 0; });
  if (length > FirstAnimation(*Skeleton_stage1feedback)) {
    co_await Seconds(length);
  } else {
    co_await playing;
  }
  co_await feedbackFinished(0);
}

Routine ChineseCharacterGame::StageChange() {
  ischangestage = true;
  rayCastMask->SetActive(true);
  float length = 0;
  if (stageSound && stageSound->clip) {
    stageSound->Play();
    length = LengthOf(stageSound->clip);
  }
  co_await Seconds(length);
  rayCastMask->SetActive(false);
  if (stage2cleardarkcard == "1") TopicSpundPlay(0);
  cleardarkCard();
}

void ChineseCharacterGame::cleardarkCard() {
  if (!isDark()) return StartReminder();
  darkMode = StartRoutine(cleardarkCardMode(), "cleardarkCardMode");
}

Routine ChineseCharacterGame::cleardarkCardMode() {
  // The character is spoken while the cards are still open, and the mask stays up until they have
  // turned down. A negative countdown counts as zero.
  rayCastMask->SetActive(true);
  TopicSpundPlay(0);
  co_await Seconds(static_cast<float>(std::max(main.quesContents->countDown, 0)));
  Log("明暗牌模式====");
  co_await FlipAll(true);
  Log("翻牌动画播放完成");
  rayCastMask->SetActive(false);
  StartReminder();
}

void ChineseCharacterGame::clickOption(Handle<ChineseCharacterOption> card) {
  HoldCards();
  if (stageNum == 1) Log("卡牌翻转=======");
  StartRoutine(clickOptionMode(card));
}

Routine ChineseCharacterGame::clickOptionMode(Handle<ChineseCharacterOption> card) {
  if (isDark()) {
    const ButtonScale* press = card->node().Get<ButtonScale>();
    // The press effect gets its full time plus 0.1 seconds before the cards turn up; a card
    // without the component gets the default duration.
    co_await Seconds((press ? press->scaleDuration : ButtonScale().scaleDuration) + kPressExtra);
    co_await FlipAll(false);
  }
  // The node's name alone tells the right card from the others, so nothing may rename a card
  // between dealing and this test.
  co_await (card->node().name == "trueoption" ? answerCorrect(card) : answerWrong(card));
}

Routine ChineseCharacterGame::answerCorrect(Handle<ChineseCharacterOption> card) {
  Log("回答正确");
  optionMask->SetActive(true);
  RaiseCard(card);
  audioManager.PlayAudio(std::string(main.quesContents->correctAudio.localPath));
  co_await Pulse(card, 0);
  optionMask->SetActive(false);
  LowerCard(card);
  Log("下一题");
  if (stageNum == 1) {
    // A missed question is already in the other list; skipping it here keeps every question in one
    // list only.
    if (!missedNow) stage1correctOptionList.push_back(CurrentQuestion());
    if (++stage1trueindex == stage1num) {
      // Set before stage2Init, whose last step enters the hub and must find stage two at index 0.
      // Calling the hub from here as well would start the stage twice.
      stageNum = 2;
      Log("切换下一阶段=========");
      UpLoadBILog::ChineseCharacter_intoandfinish_BI("第一阶段", "", kTemplateName);
      for (const Character& learned : stage1correctOptionList) {
        Log("第一阶段学会了的汉字{}", std::string_view(learned.character));
      }
      StartRoutine(stage2Init());
      co_return;
    }
  } else {
    Log("阶段2========");
    if (++stage2trueindex == stage2num) {
      UpLoadBILog::ChineseCharacter_intoandfinish_BI("第二阶段", "", kTemplateName);
      StartRoutine(GameEnd());
      co_return;
    }
  }
  ChangeNextquestion();
}

Routine ChineseCharacterGame::answerWrong(Handle<ChineseCharacterOption> card) {
  Log("回答错误");
  // Only the first miss is recorded: three wrong taps on one question add one entry, not three.
  if (stageNum == 1 && !missedNow) stage1wrongOptionList.push_back(CurrentQuestion());
  missedNow = true;
  co_await ShowMistake(card, main.quesContents->errorAudio);
}

Routine ChineseCharacterGame::answerWrongFeek(float seconds) {
  co_await Seconds(seconds);
  optionMask->SetActive(false);
  if (answerOptionobj) LowerCard(answerOptionobj);
  // The cards turn face down and are dealt again without Choices, so the question keeps the
  // distractors it already has.
  const Tween turning = FlipAll(true);
  assignmentOptions();
  co_await turning;
  if (stageNum == 2) {
    Log("翻拍动画播放完成====");
    co_await OptionPosAnim();
  } else {
    co_await NextFrame{};
    grid->SetEnabled(false);
    const int count = static_cast<int>(optionlist.size());
    for (int i = 0; i < count; ++i) {
      const int j = RandomInt(0, count);
      Node &one = optionlist[i]->node(), &other = optionlist[j]->node();
      // Both places are read before either card moves, and the wait below lets the swap finish
      // before the next pass reads positions. When i equals j the card stays where it is.
      const Vec2 there = other.position, here = one.position;
      tween::Move(one, there, kSwapSeconds);
      tween::Move(other, here, kSwapSeconds);
      co_await Seconds(kSwapSeconds);
    }
    grid->SetEnabled(true);
    co_await NextFrame{};
    co_await FlipAll(false);
  }
  rayCastMask->SetActive(false);
  LogError("回答错误翻牌完成======");
  cleardarkCard();
}

Routine ChineseCharacterGame::feedbackFinished(float delay) {
  co_await Seconds(delay);
  optionMask->SetActive(false);
  ShowFigure(Skeleton_stage1feedback, false);
  Node& row = *optionParent;
  co_await tween::MoveLocalX(row, kRowOut, kRowSlideSeconds).Delay(kRowSlideDelay);
  // The row has left to the left and jumps to the right, so the new cards are dealt out of view
  // before sliding in to 0.
  row.position = kRowEntry;
  if (!Choices()) co_return;
  assignmentOptions();
  if (isFaceUp()) TopicSpundPlay(0);
  cleardarkCard();
  co_await tween::MoveLocalX(row, 0, kRowSlideSeconds);
  // A dark stage keeps its mask until cleardarkCardMode has flipped the cards. With a countdown of
  // 5 the slide is over long before that, and lowering the mask here would open the cards to taps
  // while they still show.
  if (isFaceUp()) rayCastMask->SetActive(false);
}

Routine ChineseCharacterGame::stage2Init() {
  // Each list is shuffled by itself, before Choices first reads them, so missed characters still
  // lead.
  TotalRandomSortStr(stage1correctOptionList);
  TotalRandomSortStr(stage1wrongOptionList);
  optionMask->SetActive(true);
  ShowFigure(Skeleton_stage1reward, true);
  const Playback appearing = Skeleton_stage1reward->Play("appear");
  const JsonList<model::ImageFile>& backs = main.quesContents->backPic;
  if (backs.size() > 1) {
    // Only kept aside for now. If the picture has not come when the reward ends, the first
    // background stays.
    HttpRequest::Instance().GetLocalTexture2D(
        backs[1].localPath, backs[1].size,
        {*this, [this](const TextureRef& texture) { gamebgspr = Tools::CreateSprite(texture, true); }});
  }
  float length = -1;
  PlayVoice(main.quesContents->rewardAudio1, [&length](float seconds) { length = seconds; });
  co_await Until([&length] { return length >= 0; });
  if (length > FirstAnimation(*Skeleton_stage1reward)) {
    // Leaving 2 seconds of the voice for the idle pause makes both end together: a 6 second voice
    // gives 4 seconds here and 2 of idle.
    co_await Seconds(length - kRewardVoiceLead);
  } else {
    co_await appearing;
  }
  Skeleton_stage1reward->Play("idle");
  co_await Seconds(kRewardIdle);
  optionMask->SetActive(false);
  ShowFigure(Skeleton_stage1reward, false);
  if (gamebgspr) ShowBackground(gamebgspr);
  // The old cards and their handles go before the hub makes six new ones, because answerWrongFeek
  // moves whatever optionlist holds.
  for (const auto& card : optionlist) card->node().Destroy();
  optionlist.clear();
  ChangeNextquestion();
}

void ChineseCharacterGame::PlayReminder() {
  LogError("大挑战播放提示语音");
  audioManager.PlayAudio(SoundEnum::ChineseCharacterGameTip, false, 1);
}

Routine ChineseCharacterGame::GameEnd() {
  rayCastMask->SetActive(true);
  // Has to come before the reward voice starts, or it would silence that too.
  audioManager.StopAllClips();
  UpLoadBILog::ChineseCharacter_intoandfinish_BI("", Band(), kTemplateName);
  SendFinishRecord();
  WordTestCalculateResults();
  audioManager.PlayAudio(std::string(main.quesContents->rewardAudio2.localPath));
  ShowFigure(Skeleton_stage2reward, true);
  co_await Skeleton_stage2reward->Play("idle");
  Log("游戏结束=========");
  endPanel->ReturnApp();
}

}  // namespace tumbo
