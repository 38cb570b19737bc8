/*
 * Leads the child through the newer test, one question with four cards per stage. Resgamefile
 * loads the first stage's art and ends in Inits; from there ChangeNextquestion, stageInit,
 * startClick, OpenshowAnimPlay and openshowEnd follow one another until the cards are open for
 * tapping. A right tap plays the reward and moves to the next stage, while a wrong one deals the
 * same question again. Meanwhile stageopenshowAnim fetches the stage's reward and the next opening
 * show. rayCastMask stays up from the start of loading until openshowEnd, and HoldCards puts it
 * back at each tap.
 */
#include "games/cnchar/test/newer_test.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_reader.h"
#include "reporting/up_load_bi_log.h"
#include "ui/ending/end_panel.h"

namespace tumbo {

using namespace cnchar;

namespace {

// The question itself takes the fourth card, so the distractors must stay one fewer than the
// cards.
constexpr int kCards = 4, kDistractors = 3;
constexpr int kStages = ChineseCharacterGame2::totalnum;
// Two pictures per stage: stage n, counted from 0, uses entries 2n and 2n + 1, the first during
// its entrance and the second once the king has arrived.
constexpr int kBackgrounds = 2 * kStages;
constexpr const char* kStageNames[] = {"第一阶段", "第二阶段", "第三阶段", "第四阶段", "第五阶段"};
constexpr char kTemplateName[] = "模版2", kAction[] = "action_SkeletonData";
constexpr float kRunOff = 2000, kKingRunSeconds = 3, kKingStop = -800, kKingWalkSeconds = 2.5f;
constexpr Vec2 kKingEntry{0, 220}, kKingWalk{-2400, 60}, kSecondTransition{0, 200}, kLaterTransition{0, 272};
constexpr float kEndDelay = 1;

std::string Music(const char* file) {
  return "file://" + Tools::path("ChineseCharactertest/res/chinesecharacter2/sound/") + file;
}

void ShowFigure(Handle<SkeletonView> view, bool shown) { view->node().SetActive(shown); }

void Prepare(SkeletonView& view, SkeletonRef data) {
  view.SetData(std::move(data));
  // The figures lie over the field and must not catch taps meant for the cards.
  view.hitTarget = false;
}

}  // namespace

void ChineseCharacterGame2::OnCreate() {
  InstanceSlot<ChineseCharacterGame2>() = *this;
  CharacterTest::OnCreate();
  AdaptationPhoneAndPad({optionMask, stagerewardMask});
}

void ChineseCharacterGame2::OnStart() {
  StartRoutine(Resgamefile());
  BindSpeaker(true);
  PlayMusic("bgm1.mp3");
}

void ChineseCharacterGame2::PlayMusic(const char* file) {
  audiobgm->loop = true;
  HttpRequest::Instance().PlayLocalAudio(Music(file), audiobgm);
}

Routine ChineseCharacterGame2::Resgamefile() {
  const LoadResources& art = LoadResources::ins();
  // Up before the first wait, so that nothing in the field can be tapped while its parts are still
  // missing; openshowEnd takes it down.
  rayCastMask->SetActive(true);
  ShowFigure(speaker, false);
  co_await Loaded(art.volume);
  speaker->SetData(art.volume);
  ShowFigure(speaker, true);

  co_await Loaded(art.returnBtn);
  returnBtn->SetSprite(art.returnBtn);
  // The child may leave while the rest is still loading.
  BindReturn();
  Resgamefilebg(0);
  // Each figure stays hidden until its skeleton has been set, as there is nothing to play before
  // that.
  ShowFigure(Skeleton_openshowking, false);

  co_await Loaded(art.ChineseCharacter_openshowking);
  Prepare(*Skeleton_openshowking, art.ChineseCharacter_openshowking);
  ShowFigure(Skeleton_openshowking, true);
  Log("国王开场动画语音==={}", art.ChineseCharacter_openshowkingClip.size());
  // The king's clips have to be in place before stageInit plays "start", because his voice comes
  // from events fired during the animation.
  InitDragSpine(Skeleton_openshowking, art.ChineseCharacter_openshowkingClip);
  ShowFigure(Skeleton_stagebg, false);

  co_await Loaded(art.ChineseCharacter_stage1bg);
  Prepare(*Skeleton_stagebg, art.ChineseCharacter_stage1bg);
  // The first show is loaded here and waited for; those of later stages are fetched by
  // stageopenshowAnim while the child is busy with the stage before.
  nextShow = co_await LoadShow("action_stage1openshow");
  if (!nextShow) co_return;
  Prepare(*Skeleton_openshow, nextShow->skeleton);
  ShowFigure(Skeleton_openshow, false);
  ShowFigure(Skeleton_connect, false);

  co_await Loaded(art.ChineseCharacter_connect1);
  Prepare(*Skeleton_connect, art.ChineseCharacter_connect1);
  // Comes last, since stageInit goes straight on to use the king, the stage background and the
  // opening show prepared above.
  Inits();
}

// An empty result means that the error dialog is already up, so callers return without raising
// another.
Task<std::optional<ChineseCharacterGame2::Show>> ChineseCharacterGame2::LoadShow(std::string name) {
  const auto bundle = co_await LoadBundle(std::move(name));
  if (!bundle) co_return std::nullopt;
  // Read off the frame: a show's skeleton takes a millisecond or two.
  SkeletonRef skeleton = co_await LoadSkeletonOnWorker(bundle, kAction);
  if (!skeleton) {
    // A show whose skeleton cannot be read would be waited for as endlessly as a missing bundle, and ends the same way.
    QuitWithError(*this, "资源加载错误002");
    co_return std::nullopt;
  }
  co_return Show{std::move(skeleton), LoadClips(*bundle)};
}

void ChineseCharacterGame2::Inits() {
  // With five stages this asks for 5 questions and 4 × 5 = 20 drawn characters, enough to fill the
  // cards of every stage.
  if (!wordQuestionBank({.questions = totalnum, .drawn = kCards * totalnum})) return;
  built = true;
  ChangeNextquestion();
}

void ChineseCharacterGame2::ChangeNextquestion() {
  Log("切换进去下一题======");
  ShowFigure(Skeleton_stagebg, false);
  // stagetrueindex picks the question and stageNum the pictures; answerCorrectFeek advances both
  // by one per stage.
  if (!ChangeNextquestions(run.questions.at(stagetrueindex), kDistractors)) return;
  // The cards are made once and serve all stages; later questions change only their characters and
  // faces.
  if (optionlist.empty()) InsOptions(kCards);
  assignmentOptions();
  for (const auto& card : optionlist) card->Resgamefile2(stageNum);
  // If the picture has not arrived yet, the previous background simply stays.
  if (gamebgspr1) ShowBackground(gamebgspr1);
  // Scaled to nothing while the entrance plays; openshowEnd brings the row back with a scale of 1.
  optionParent->scale = Vec2(0);
  // Counts the parts of the opening show already played, so OpenshowAnimPlay needs it back at 0
  // for each stage.
  curr_Index = 0;
  StartRoutine(stageInit());
}

Routine ChineseCharacterGame2::stageInit() {
  if (stageNum == 0) {
    Node& king = Skeleton_openshowking->node();
    ShowFigure(Skeleton_openshowking, true);
    king.position = kKingEntry;
    co_await Skeleton_openshowking->Play("start");
    Skeleton_openshowking->Loop("run");
    // The king runs 2000 units to the right in 3 s and so leaves the field, which is 2284 wide
    // with him starting at its middle.
    co_await tween::MoveLocalX(king, king.localPosition().x + kRunOff, kKingRunSeconds);
    ShowFigure(Skeleton_stagebg, true);
    Skeleton_stagebg->Loop("idle");
  } else {
    Node& transition = Skeleton_connect->node();
    // The figure changes with the stage and needs its own height: 200 going into the second stage,
    // 272 from the third on.
    transition.position = stageNum == 1 ? kSecondTransition : kLaterTransition;
    ShowFigure(Skeleton_connect, true);
    Skeleton_connect->Loop("run");
    co_await tween::MoveLocalX(transition, transition.localPosition().x + kRunOff, kKingRunSeconds);
    ShowFigure(Skeleton_connect, false);
    // stageNum 3 is the fourth stage, which has an animated background like the first.
    // ChangeNextquestion hid the figure, so in the other stages it stays away.
    if (stageNum == 3) {
      ShowFigure(Skeleton_stagebg, true);
      Skeleton_stagebg->Loop("idle");
    }
  }
  co_await startClick();
  // startClick returns when the king has stopped and the show has just been started, so the second
  // picture appears behind the show, not after it.
  if (gamebgspr2) ShowBackground(gamebgspr2);
}

Routine ChineseCharacterGame2::startClick() {
  Node& king = Skeleton_openshowking->node();
  ShowFigure(Skeleton_openshowking, true);
  king.position = kKingWalk;
  Skeleton_openshowking->Loop("run");
  // He enters from -2400, beyond the left edge, and stops at -800, 1600 units further on.
  co_await tween::MoveX(king, kKingStop, kKingWalkSeconds);
  ShowFigure(Skeleton_openshow, true);
  Skeleton_openshowking->Reinitialize();
  Skeleton_openshowking->Loop("idle");
  StartRoutine(OpenshowAnimPlay());
}

Routine ChineseCharacterGame2::OpenshowAnimPlay() {
  // From here events are answered with the show's clips instead of the king's; openshowEnd
  // switches back before he speaks again.
  InitDragSpine(Skeleton_openshow, nextShow ? nextShow->clips : std::vector<ClipRef>{});
  anis.clear();
  for (const SkeletonAnimation& animation : Skeleton_openshow->data()->animations) {
    Log("动画片段名称:  {}", animation.name);
    anis.push_back(animation.name);
  }
  // A show without animations is passed over, so the stage still reaches its question.
  if (anis.empty()) {
    StartRoutine(openshowEnd());
    co_return;
  }
  audioManager.PlayAudio(std::string(main.quesContents->guideAudio.localPath));
  // Positions 0, 3 and 1 of a four-animation show; a show with another count ends where its next one is missing.
  std::string playing = anis.front();
  for (;;) {
    co_await Skeleton_openshow->Play(playing);
    // With four animations, position 0 plays at count 0, position 3 at 1 and position 1 at 2,
    // where 4 - 2 ends the loop. With two, the loop ends after the first; with three, position 3
    // does not exist and the check below ends it.
    if (curr_Index == std::ssize(anis) - 2) break;
    ++curr_Index;
    const int next = curr_Index == 1 ? 3 : curr_Index == 2 ? 1 : -1;
    if (next < 0 || next >= std::ssize(anis)) break;
    playing = anis[next];
  }
  StartRoutine(openshowEnd());
}

Routine ChineseCharacterGame2::openshowEnd() {
  // Hidden first, because stageopenshowAnim will give this same view the next stage's skeleton.
  ShowFigure(Skeleton_openshow, false);
  optionParent->scale = Vec2(1);
  // Asks for the next stage's pair ahead of time: during the first stage, stageNum 0, that is
  // entries 2 and 3.
  Resgamefilebg(2 * stageNum + 2);
  // Started without waiting, so the downloads run while the child listens and answers.
  StartRoutine(stageopenshowAnim());
  InitDragSpine(Skeleton_openshowking, LoadResources::ins().ChineseCharacter_openshowkingClip);
  co_await Skeleton_openshowking->Play("zhi");
  // The cards open only after the king has finished "zhi". The question's voice and the countdown
  // follow, so the idle time is not counted from before a tap was possible.
  rayCastMask->SetActive(false);
  TopicSpundPlay(0);
  StartReminder();
}

Routine ChineseCharacterGame2::stageopenshowAnim() {
  const LoadResources& art = LoadResources::ins();
  if (stageNum <= 3) {
    // stageNum counts from 0 and the names from 1, so + 2 means the following stage: at stageNum 0
    // this is action_stage2openshow. The last stage has no successor and skips the block.
    const std::string name = fmt::format("action_stage{}openshow", stageNum + 2);
    Log("开场动画路径====={}", name);
    nextShow = co_await LoadShow(name);
    if (!nextShow) co_return;
    Prepare(*Skeleton_openshow, nextShow->skeleton);
  }
  const std::string rewardName = fmt::format("action_winfeedback{}", stageNum + 1);
  Log("阶段奖励动画路径===={}", rewardName);
  reward = co_await LoadShow(rewardName);
  if (!reward) co_return;
  // No wait lies between filling reward and this line, so the Until in answerCorrectFeek never
  // finds a reward whose figure is not ready.
  Prepare(*Skeleton_stagereward, reward->skeleton);
  if (stageNum == 1) {
    co_await Loaded(art.ChineseCharacter_connect2);
    Prepare(*Skeleton_connect, art.ChineseCharacter_connect2);
  } else if (stageNum == 2) {
    co_await Loaded(art.ChineseCharacter_connect3, art.ChineseCharacter_stage4bg);
    Prepare(*Skeleton_connect, art.ChineseCharacter_connect3);
    Prepare(*Skeleton_stagebg, art.ChineseCharacter_stage4bg);
  } else if (stageNum == 3) {
    co_await Loaded(art.ChineseCharacter_connect4);
    Prepare(*Skeleton_connect, art.ChineseCharacter_connect4);
  }
}

void ChineseCharacterGame2::Resgamefilebg(int index) {
  const JsonList<model::ImageFile>& pictures = main.quesContents->backPicList;
  if (stageNum >= 1) {
    // Frees the pair of the stage before: at stageNum 1 these are entries 1 and 0. Entries beyond
    // a short list are skipped.
    for (const int old : {2 * stageNum - 1, 2 * stageNum - 2}) {
      if (old >= std::ssize(pictures)) continue;
      Log("释放背景图片{}", old);
      Textures().ClearMemory(pictures[old].localPath);
    }
    // The last stage has only old pictures to free and none to fetch.
    if (stageNum > 3) return;
  }
  // A list too short for all stages loads no backgrounds at all, rather than changing the scene in
  // some stages and not in others.
  if (std::ssize(pictures) < kBackgrounds || index + 1 >= std::ssize(pictures)) return;
  auto& http = HttpRequest::Instance();
  const model::ImageFile &first = pictures[index], &second = pictures[index + 1];
  http.GetLocalTexture2D(first.localPath, first.size, {*this, [this, index](const TextureRef& texture) {
                                                         gamebgspr1 = Tools::CreateSprite(texture, true);
                                                         // The very first picture is shown as soon as it
                                                         // arrives; later ones wait in gamebgspr1 until
                                                         // ChangeNextquestion begins their stage.
                                                         if (index == 0) ShowBackground(gamebgspr1);
                                                       }});
  http.GetLocalTexture2D(second.localPath, second.size, {*this, [this](const TextureRef& texture) {
                                                           gamebgspr2 = Tools::CreateSprite(texture, true);
                                                         }});
}

void ChineseCharacterGame2::InitDragSpine(Handle<SkeletonView> skeleton, std::vector<ClipRef> clips) {
  // The clips and event names are held once for all figures, so one figure speaks at a time and
  // this must be called again before another one does.
  currentClips = std::move(clips);
  currentEvents.clear();
  for (const SkeletonEvent& event : skeleton->data()->events) {
    Log("所有的事件: {}", event.name);
    currentEvents.push_back(event.name);
  }
  // The same view is wired up again in every stage; without the disconnect an event would be
  // handled once per earlier call and its clip would sound several times over.
  skeleton->eventFired.Disconnect(*this);
  skeleton->eventFired.Connect(*this, [this](const SkeletonEvent& event) { HandleAnimationStateEvent(event); });
}

void ChineseCharacterGame2::HandleAnimationStateEvent(const SkeletonEvent& event) {
  if (std::ranges::find(currentEvents, event.name) == currentEvents.end()) return;
  Log("当前事件名字{}", event.name);
  for (const ClipRef& clip : currentClips) {
    Log("语音事件名字{}", clip->name);
    // Clip and event are matched by exact name. The search goes on after a match, so two clips of
    // the same name would both play.
    if (clip->name != event.name) continue;
    audioManager.PlayAssetBundleAudio(clip, 1);
    Log("播放事件语音");
  }
}

void ChineseCharacterGame2::clickOption(Handle<ChineseCharacterOption> card) {
  HoldCards();
  Log("卡牌翻转=======");
  if (isclickfeek) return;
  // Stays set until the feedback is over, so that a second tap cannot start another answer beside
  // the first.
  isclickfeek = true;
  StartRoutine(card->node().name == "trueoption" ? answerCorrect(card) : answerWrong(card));
}

Routine ChineseCharacterGame2::answerCorrect(Handle<ChineseCharacterOption> card) {
  Log("回答正确");
  optionMask->SetActive(true);
  RaiseCard(card);
  const JsonList<model::Sound>& sounds = main.quesContents->answerCorrectlyAudioList;
  if (!sounds.empty()) audioManager.PlayAudio(std::string(sounds.front().localPath));
  co_await Pulse(card, 0);
  // The card must be back in the row before answerCorrectFeek scales the row to nothing; left
  // under gameparent, it would remain visible through the reward.
  LowerCard(card);
  co_await answerCorrectFeek();
}

Routine ChineseCharacterGame2::answerCorrectFeek() {
  isclickfeek = false;
  cutRemind = true;
  // From here on stageNum counts finished stages, which is why the name of the stage just
  // completed is at stageNum - 1.
  ++stageNum;
  UpLoadBILog::ChineseCharacter_intoandfinish_BI(kStageNames[stageNum - 1], "", kTemplateName);
  ShowFigure(speaker, false);
  ShowFigure(Skeleton_openshowking, false);
  Log("下一阶段=={}", stageNum);
  // The reward may still be loading when the child answers quickly; the test then pauses here
  // until it has arrived.
  co_await Until([this] { return reward.has_value(); });
  InitDragSpine(Skeleton_stagereward, reward->clips);
  optionParent->scale = Vec2(0);
  stagerewardMask->SetActive(true);
  optionMask->SetActive(false);
  ShowFigure(Skeleton_stagereward, true);
  // Kept and awaited further down, so that after the last stage the results go out while the
  // animation is playing.
  auto playing = Skeleton_stagereward->Play("animation");
  if (stageNum == kStages) {
    Log("游戏结束=========");
    WordTestCalculateResults();
    UpLoadBILog::ChineseCharacter_intoandfinish_BI("", Band(), kTemplateName);
    SendFinishRecord();
  }
  co_await playing;
  // Emptied so that the next stage waits for its own reward instead of passing the check on this
  // one.
  reward.reset();
  stagerewardMask->SetActive(false);
  PlayMusic(stageNum == 1 || stageNum == 3 ? "bgm2.mp3" : "bgm1.mp3");
  if (stageNum > 4) {
    StartRoutine(GameEnd());
    co_return;
  }
  // After the last stage this is not reached: the reward's final picture stays up until GameEnd
  // hides it after its delay.
  ShowFigure(Skeleton_stagereward, false);
  // The speaker stays away through the transition and the opening show; the question's voice brings it back.
  ++stagetrueindex;
  ChangeNextquestion();
}

Routine ChineseCharacterGame2::answerWrong(Handle<ChineseCharacterOption> card) {
  Log("回答错误");
  const JsonList<model::Sound>& sounds = main.quesContents->answerWrongAudioList;
  // Lives in this routine's frame, which lasts until ShowMistake is done. Its empty path makes
  // PlayVoice report a length of 0, so the correction runs on the 3.5 s minimum.
  const model::Sound none;
  co_await ShowMistake(card, sounds.empty() ? none : sounds.front());
}

Routine ChineseCharacterGame2::answerWrongFeek(float seconds) {
  co_await Seconds(seconds);
  optionMask->SetActive(false);
  isclickfeek = false;
  // Back into the row before the flip and the reshuffle, which move the cards within the grid.
  if (answerOptionobj) LowerCard(answerOptionobj);
  // The flip goes first because it puts the backs up at once; the new deal on the next line then
  // changes the characters behind them.
  const Tween turning = FlipAll(true);
  assignmentOptions();
  co_await turning;
  Log("翻拍动画播放完成====");
  // Gathers and spreads the covered cards and then turns them face up, so the child has to look
  // for the character again.
  co_await OptionPosAnim();
  // Opened last, since a tap during the turn or the reshuffle would catch the cards in motion.
  rayCastMask->SetActive(false);
  LogError("回答错误翻牌完成======");
  StartReminder();
}

void ChineseCharacterGame2::PlayReminder() {
  LogError("汉字大测试播放提示语音");
  audioManager.PlayAudio(std::string(main.quesContents->tipAudio.localPath));
}

Routine ChineseCharacterGame2::GameEnd() {
  rayCastMask->SetActive(true);
  stageNum = 0;
  co_await Seconds(kEndDelay);
  ShowFigure(Skeleton_stagereward, false);
  audiobgm->Stop();
  // Music and voices are silenced before the end panel takes over.
  audioManager.StopAllClips();
  endPanel->ReturnApp();
}

}  // namespace tumbo
