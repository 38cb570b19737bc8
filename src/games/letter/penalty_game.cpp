/*
 * Runs the penalty game in two scenes: the child picks a goalkeeper card, then kicks at the arrow
 * that carries the spoken letter until the last round is won. The choice travels between the
 * scenes in GlobalControlLetter, as the keeper's number. In the kick scene the letters load while
 * the referee announces the round; his leaving opens the arrows, a tap starts the kick, and the
 * end of the keeper's dive starts the feedback. That feedback leads to the next round, another try
 * or the end of the level. RayCastMask covers the arrows between these steps, so one kick is
 * handled at a time.
 */
#include "games/letter/penalty_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_draw.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "games/letter/level_end.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

using penalty::Side;

constexpr Vec2 kDesign{2996, 1284};
constexpr float kTransitionSkip = 1.5f, kLeaveAfterTap = 1, kChoicePadShare = 0.9f;
// The cards share x and stand at y 380, 0 and -380.
constexpr float kCardsX = 560, kCardGap = 380;
constexpr Vec2 kOptionOnArrow{90, -260};
// The side arrows stand far enough out that their options, which hang below them, clear the kicker's sprout.
// Each arrow stands over the part of the goal it aims at, its letter under it: the two corners and, over the keeper's
// head, the middle. The middle arrow's tip stays clear of the top edge, a pad's as well as a phone's.
constexpr std::array<Vec2, penalty::kOptions> kArrowsAt{{{-400, 300}, {0, 380}, {400, 300}}};
constexpr Vec2 kArrowSize{300, 460}, kArrowPictureAt{0, 150};
// An option's place is given from this point of its arrow, so that it sits under the arrow's picture.
constexpr Vec2 kOptionAnchor{0.2f, 1};
// The "At" values are where a figure ends up. The builder puts the parent at At minus Given, and
// Show adds Given: the keeper's parent at {0, -5} plus {0, -15} makes {0, -20}.
constexpr Vec2 kKeeperAt{0, -20}, kKeeperGiven{0, -15}, kKickerAt{0, -330}, kKickerGiven{0, -50};
constexpr float kRefereeAppear = 1.3f, kArrowShown = 0.9f, kArrowSeconds = 1.2f, kPulseTo = 0.5f, kPulseSeconds = 1;
constexpr float kKickWait = 0.8f, kVoiceWait = 0.3f, kTipDelay = 10;
// In round order, so round 1 is at index 0.
constexpr SoundEnum kRounds[] = {SoundEnum::soccer_Roundone, SoundEnum::soccer_Roundtwo, SoundEnum::soccer_Roundthree};

// A skeleton of the level, or the error dialog when its bundle cannot be opened.
bool Show(SkeletonView& view, std::string_view bundle, std::string_view asset, Vec2 at, int folder = 0) {
  ShowLevelSkeleton(view, bundle, asset, at, folder);
  view.hitTarget = false;
  if (view.data()) return true;
  QuitWithError("网络数据异常");
  return false;
}

}  // namespace

void PenaltyChoice::OnCreate() {
  GetMainInfo();
  const bool phone = Tools::IsPhone();
  if (!phone) Log("平板");
  // A phone is measured by its width and a pad by its height. A pad exactly at the reference
  // height gets 0.9, which leaves a margin around the figures.
  ratio = phone ? Tools::ScreenWidth() / Tools::PhoneScreenWidth_Reference
                : Tools::ScreenHeight() / Tools::PadScreenHeight_Reference * kChoicePadShare;
  // The cards and their glows are children of `goalkeeper`, so scaling that one node keeps them
  // aligned.
  for (Node* scaled :
       {goalkeeper.get(), &Skeleton_JWsoccer->node(), &skeleton_soccertitle->node(), &Skeleton_transition->node()}) {
    scaled->scale = Vec2(ratio);
  }
}

void PenaltyChoice::OnStart() {
  letteraudio = LetterAudio::Instances();
  ResInits();
  // The index is captured by value, as the loop is over when a card is tapped.
  for (int card = 0; card < 3; ++card) cards[card]->onClick.Connect(*this, [this, card] { Choose(card); });
}

// Any skeleton that fails ends the setup before Intro starts. RayCastMask, which is built visible,
// then stays over the cards.
void PenaltyChoice::ResInits() {
  if (!Show(*Skeleton_transition, "action_transition", "zhuan_SkeletonData", {})) return;
  // Set to 1 here and put back to 0 by MainGamePenaltykick::GameEnd.
  GlobalControlLetter::Instance().Globalnum = 1;
  const QuesContent& content = testDetail().quesContents;
  // Entry 0 of the background and music lists belongs to this scene; the kick scene takes entry 1.
  if (!content.penaltyBackList.empty()) ShowPicture(bg, content.penaltyBackList[0], true);
  // Stops at the shorter of the two lists, so a question with two pictures leaves the third card
  // without one.
  for (size_t card = 0; card < cards.size() && card < content.goalkeeperPicList.size(); ++card) {
    ShowPicture(cards[card]->node().Get<Image>(), content.goalkeeperPicList[card], true);
  }
  if (!content.penaltyBackAudioList.empty()) {
    letteraudio->PlayAudio(std::string(content.penaltyBackAudioList[0].localPath), true);
  }
  // The || stops at the first failure, so the error dialog is asked for once.
  if (!Show(*skeleton_soccertitle, "action_soccertitle", "dian_SkeletonData", {}) ||
      !Show(*Skeleton_JWsoccer, "action_jwsoccer", "tumbo_SkeletonData", {})) {
    return;
  }
  // Has to equal kCardsY in BuildPenaltyChoiceScene, since glow and card have the same parent:
  // card 0 and its glow both stand at 380.
  constexpr float kGlowsAt[] = {kCardGap, 0, -kCardGap};
  for (int card = 0; card < 3; ++card) {
    if (!Show(*selects[card], "action_selecteffects", "texiao_SkeletonData", {0, kGlowsAt[card]})) return;
    selects[card]->Loop("animation");
  }
  Skeleton_JWsoccer->Loop("idle");
  titlemask->SetActive(true);
  StartRoutine(Intro());
}

Routine PenaltyChoice::Intro() {
  Skeleton_transition->node().SetActive(true);
  co_await Skeleton_transition->Play("once").Seek(kTransitionSkip);
  Skeleton_transition->node().SetActive(false);
  skeleton_soccertitle->node().SetActive(true);
  letteraudio->PlayAudio(SoundEnum::soccer_title);
  co_await skeleton_soccertitle->Play("appear");
  co_await skeleton_soccertitle->Play("disappear");
  // The cards open before the voice asks for a choice, so a child who knows the game need not hear
  // it out.
  RayCastMask->SetActive(false);
  titlemask->SetActive(false);
  skeleton_soccertitle->node().SetActive(false);
  letteraudio->PlayAudio(SoundEnum::choicegoalkeeper);
  // The mascot's mouth has no link to the sound: it talks for the length of the clip and is then
  // set back to idle.
  Skeleton_JWsoccer->Loop("speak");
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::choicegoalkeeper));
  Skeleton_JWsoccer->Loop("idle");
}

void PenaltyChoice::Choose(int card) {
  // Toddlers tap twice; the first card counts and the game opens once.
  if (std::exchange(chosen, true)) return;
  // The glow stays on the picked card and goes from the other two.
  for (int other = 0; other < 3; ++other) selects[other]->node().SetActive(other == card);
  // The card's index becomes the enumerator, so the cards from top to bottom have to follow the
  // order of goalkeeperPerson.
  GlobalControlLetter::Instance().goalkeepers = static_cast<goalkeeperPerson>(card);
  RayCastMask->SetActive(true);
  StartRoutine(goalkeeperOnclick());
}

Routine PenaltyChoice::goalkeeperOnclick() {
  letteraudio->PlayAudio(SoundEnum::soccer_clickcard);
  // Gives the tap sound a second to be heard before the clips are stopped and the scene changes.
  co_await Seconds(kLeaveAfterTap);
  letteraudio->StopAllClips();
  LoadScene(IsTheme(ThemeFamily::phoneticGame) ? "PhoneticPenaltykickGame" : "PenaltykickMain");
}

// Decided by the class that BuildPenaltyScene added, not by the theme of the run.
bool MainGamePenaltykick::pinyin() const { return dynamic_cast<const PhoneticPenaltykickGame*>(this) != nullptr; }

// The right letter is always loaded into option 0. RandomSort moves the node to another arrow but
// not to another slot of the list, so this holds after a shuffle.
Node* MainGamePenaltykick::Answer() const { return optionlist[0].get(); }

void MainGamePenaltykick::OnCreate() {
  GetMainInfo();
  StartRoutine(LoadSource());
  AdaptationPhoneAndPad();
}

void MainGamePenaltykick::AdaptationPhoneAndPad() {
  if (!Tools::IsPhone()) Log("平板");
  // Both screens scale by the phone's reference height, so that the whole pitch shows on a pad too.
  ratio = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  // `bg` hangs on the canvas beside the pitch, so the pitch's scale does not reach it and it is
  // sized here by the same ratio.
  bg->node().size = kDesign * ratio;
  // The referee and the closing figure also hang outside the pitch, so they need the scale
  // themselves.
  for (Node* scaled : {&node(), &Skeleton_reteree->node(), &Skeleton_gameend->node()}) scaled->scale = Vec2(ratio);
  // Half of what the background overhangs the screen. At ratio 1 on a screen 2796 wide that is
  // (2996 - 2796) / 2 = 100. It is negative when the screen is the wider one.
  retereeX = (bg->node().size.x - Tools::ScreenWidth()) * 0.5f;
}

Routine MainGamePenaltykick::LoadSource() {
  auto& art = LoadResources::ins();
  const Sprite* pictures[] = {&art.jiantou1, &art.jiantou2, &art.jiantou3};
  // The arrows hold a blank picture until their own has loaded, so no placeholder shows.
  for (const auto& arrow : jiantou) arrow->SetSprite(Art("Common/Images/blank"));
  for (int i = 0; i < penalty::kOptions; ++i) {
    co_await Loaded(*pictures[i]);
    jiantou[i]->SetSprite(*pictures[i]);
  }
}

void MainGamePenaltykick::OnStart() {
  globalletter = &GlobalControlLetter::Instance();
  letteraudio = LetterAudio::Instances();
  const QuesContent& content = testDetail().quesContents;
  // The letter game draws its answers from the shared state and has that checked too; the pinyin
  // game draws from its own pool and passes null.
  if (!penalty::Playable(content, pinyin() ? nullptr : globalletter)) {
    LogError("点球题目数量不足");
    return QuitLevel(*this, "网络数据异常");
  }
  if (!ResInits()) return;
  // Has to be added before the rounds start, because RefereeLeaves and tickcomplete fetch it from
  // the node without a check.
  auto& tip = node().Add<GameTipSound>();
  tip.delay = kTipDelay;
  tip.tip = SoundEnum::soccer_tipSound;
  // SayLetter looks up the answer when called, so the one callback serves later rounds too.
  tip.playTarget = [this] { SayLetter(); };
  // Runs beside InitsScene, so the letters load while the opening voice and the referee speak.
  StartRoutine(InsLetterOption());
  StartRoutine(InitsScene());
}

bool MainGamePenaltykick::ResInits() {
  const QuesContent& content = testDetail().quesContents;
  if (content.penaltyBackList.size() > 1) ShowPicture(bg, content.penaltyBackList[1], true);
  if (content.penaltyBackAudioList.size() > 1) {
    letteraudio->PlayAudio(std::string(content.penaltyBackAudioList[1].localPath), true);
  }
  const int keeper = static_cast<int>(globalletter->goalkeepers);
  const penalty::Keeper* chosen = penalty::KeeperOf(globalletter->goalkeepers);
  // Checked in a chain, so the first skeleton that fails ends the setup. The keeper's folder
  // number counts from 1: the top card, keeper 0, uses folder 1.
  if (!Show(*Skeleton_tick, "action_jwkick", "zuqiu_SkeletonData", kKickerGiven) ||
      !Show(*Skeleton_reteree, "action_soccerreferee", "brumble_SkeletonData",
            {-retereeX, Tools::ScreenHeight() * 0.5f}) ||
      !Show(*Skeleton_gameend, "action_soccergameend", "brumble_SkeletonData", {0, 110}) ||
      (chosen && !Show(*Skeleton_goalkeeper, chosen->bundle, pinyin() ? chosen->pinyinAsset : chosen->letterAsset,
                       kKeeperGiven, keeper + 1))) {
    return false;
  }
  Skeleton_goalkeeper->Loop("idle");
  Skeleton_tick->Loop("idle");
  return true;
}

Routine MainGamePenaltykick::InitsScene() {
  letteraudio->PlayAudio(SoundEnum::soccer_maintimu);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::soccer_maintimu));
  StartRoutine(retereeAnimPlay(1));
  // The flag keeps the tap handlers from being connected twice, which would start two kicks for
  // one tap.
  if (std::exchange(handlersOn, true)) co_return;
  constexpr Side kSides[] = {Side::left, Side::middle, Side::right};
  for (int i = 0; i < penalty::kOptions; ++i) {
    arrows[i]->onClick.Connect(*this, [this, side = kSides[i]] {
      // The side taps set the keeper's facing at once. A kick whose facing is asTapped leaves it
      // so, and a middle tap changes nothing here.
      if (side == Side::left) Skeleton_goalkeeper->node().rotation = {};
      if (side == Side::right) Skeleton_goalkeeper->node().rotation = {0, 180, 0};
      StartRoutine(tickcomplete(side));
    });
  }
}

Routine MainGamePenaltykick::InsLetterOption() {
  isansw = false;
  const QuesContent& content = testDetail().quesContents;
  std::optional<LetterPick> right;
  if (pinyin()) {
    // The pinyin pool lasts from round to round and is refilled from the question's lists once it
    // has shrunk to kRefillAt.
    if (pool.size() <= bridge::kRefillAt) {
      LogError("数据异常");
      pool = bridge::PairedPool::Of(content.penaltyLetterList, content.penaltyLetterAudioList);
      for (size_t count = 1; count <= pool.pictures.size(); ++count) Log("字母列表==================={}", count);
    }
    right = pool.Draw();
  } else {
    // The letter pool is built afresh for the round. The answer is then taken out, so that it
    // cannot be drawn again as a wrong option.
    pool = penalty::LetterPool(content);
    right = penalty::TakeRoundLetter(*globalletter);
    if (right) pool.Remove(*right);
    Log("移除正确答案=====");
  }
  if (!right) co_return QuitLevel(*this, "网络数据异常");
  Log("正确答案的名字====={}", std::string_view(right->picture.name));
  // Awaited one by one, so RandomSort starts after the loads asked for here have finished.
  co_await LoadOption(0, *right);
  Log("加载错误选项");
  for (int option = 1; option < penalty::kOptions; ++option) {
    if (const auto wrong = pool.Draw()) co_await LoadOption(option, *wrong);
  }
  StartRoutine(RandomSort());
}

// Both halves of a letter arrive before the option shows it and the next is drawn.
Routine MainGamePenaltykick::LoadOption(int option, LetterPick letter) {
  const Handle<Node> holder = optionlist[option];
  struct Halves {
    TextureRef picture;
    ClipRef sound;
    bool pictureIn = false, soundIn = false;
  };
  // Shared by both callbacks and the wait below, so it lives as long as the last of them, even if
  // a callback comes after the routine has ended.
  auto halves = std::make_shared<Halves>();
  // A sound that cannot be had ends in the quit dialog, and the option waits for good behind it.
  letteraudio->GetAudioClip(letter.sound, {*holder, [halves](const ClipRef& clip) {
                                             halves->sound = clip;
                                             halves->soundIn = true;
                                           }});
  HttpRequest::Instance().GetLocalTexture2D(letter.picture.localPath, letter.picture.size,
                                            {*holder, [halves](const TextureRef& texture) {
                                               halves->picture = texture;
                                               halves->pictureIn = true;
                                             }});
  // Waits for both flags, as picture and sound can arrive in either order.
  co_await Until([halves] { return halves->pictureIn && halves->soundIn; });
  holder->Get<Image>()->SetSprite(Tools::CreateSprite(halves->picture, true));
  holder->Get<SoundSource>()->clip = halves->sound;
  if (option == 0) holder->name = "answ";
}

Routine MainGamePenaltykick::RandomSort() {
  co_await NextFrame();
  // The arrows not yet taken. If j is 1, option 0 goes to arrow 1 and {0, 2} is left; if j is 1
  // again, option 1 goes to arrow 2, and option 2 gets arrow 0. No arrow is used twice.
  std::vector<int> free{0, 1, 2};
  for (int option = 0; option < penalty::kOptions; ++option) {
    const int j = RandomInt(0, static_cast<int>(free.size()));
    Node& holder = *optionlist[option];
    // Place and scale count from the new parent, so both are set again after the move.
    holder.SetParent(arrows[free[j]]->node());
    holder.position = kOptionOnArrow;
    holder.scale = Vec2(1);
    holder.SetActive(true);
    // Remembers the arrow that carries the answer; tickcomplete compares the tapped side with it.
    if (option == 0) trueindex = free[j];
    free.erase(free.begin() + j);
  }
}

Routine MainGamePenaltykick::retereeAnimPlay(int round) {
  SkeletonView& referee = *Skeleton_reteree;
  // The skins are named by round number, so the first round asks for skin "1".
  referee.SetSkin(std::to_string(round));
  referee.Reinitialize();
  referee.node().SetActive(true);
  // Each round opens when the referee has spoken and gone: one who cannot would hold it shut for ever, so the level
  // ends in its dialog instead.
  if (!referee.data()->Has("disappear")) {
    LogError("disappear 动画不存在");
    co_return QuitLevel(*this, "网络数据异常");
  }
  if (!referee.data()->Has("speak")) {
    LogError("speak 动画不存在");
    co_return QuitLevel(*this, "网络数据异常");
  }
  // Scale zero hides the arrows and the letters hanging on them while the referee is on;
  // RefereeLeaves lets them grow back.
  for (auto arrow : arrows) arrow->node().scale = {};
  referee.Play("appear");
  co_await Seconds(kRefereeAppear);
  // A round outside the range takes the nearest announcement instead of reading past the array.
  const SoundEnum announcement = kRounds[std::clamp(round, 1, penalty::kRounds) - 1];
  letteraudio->PlayAudio(announcement);
  referee.Loop("speak");
  co_await Seconds(LetterAudio::GetAudioPlayTime(announcement));
  // Connected once the voice has ended, while "speak" still loops. The first completion is the end
  // of that pass and starts "disappear"; the second is the end of "disappear". The count belongs
  // to this handler, so one from an earlier round is already past 2 and does nothing.
  referee.completed.Connect(*this, [this, passes = 0](const std::string&) mutable {
    // The comma with void() gives this return no value, to match the lambda's other path.
    if (++passes == 1) return Skeleton_reteree->Play("disappear"), void();
    if (passes == 2) RefereeLeaves();
  });
}

// Opens the round: the letter is said, the arrows grow, and then the mask comes off and the idle
// reminder is armed.
void MainGamePenaltykick::RefereeLeaves() {
  Skeleton_reteree->node().SetActive(false);
  SayLetter();
  for (auto arrow : arrows) tween::Scale(arrow->node(), kArrowShown, kArrowSeconds);
  // The arrows pulse in the first round, until the first kick stops them.
  if (stageindex == 0) arrowMove();
  RayCastMask->SetActive(false);
  node().Get<GameTipSound>()->Arm();
  Log("裁判动画播放结束");
}

void MainGamePenaltykick::SayLetter() {
  if (Node* answer = Answer()) answer->Get<SoundSource>()->Play();
}

void MainGamePenaltykick::arrowMove() {
  for (int i = 0; i < penalty::kOptions; ++i) {
    // Pulses the picture inside the arrow and not the arrow itself, which has its own tween and
    // carries the letter. It swings between full and half size until killed.
    pulses[i] = tween::Scale(jiantou[i]->node(), kPulseTo, kPulseSeconds).Loops(-1, Yoyo);
  }
}

void MainGamePenaltykick::StopPulses() {
  for (int i = 0; i < penalty::kOptions; ++i) {
    pulses[i].Kill();
    // A pulse can be killed halfway, for example at 0.7, so full size is put back by hand.
    jiantou[i]->node().scale = Vec2(1);
  }
}

Routine MainGamePenaltykick::tickcomplete(Side side) {
  // Comes first, so that a second tap cannot start another kick during this one.
  RayCastMask->SetActive(true);
  tiparrowparent->SetActive(false);
  StopPulses();
  for (auto arrow : arrows) tween::Scale(arrow->node(), 0, kArrowSeconds);
  node().Get<GameTipSound>()->Disarm();
  // The side serves as an arrow index, so Side's values have to follow the order of `arrows`. With
  // trueindex 2, a tap on the right arrow is correct.
  const int index = static_cast<int>(side);
  isansw = trueindex == index;
  const penalty::Kick kick = penalty::KickOf(side, isansw);
  // Sets no blend from either of this side's kicks, right or wrong, into idle.
  for (const bool right : {true, false}) Skeleton_tick->SetMix(penalty::KickOf(side, right).kick, "idle", 0);
  if (side == Side::left) Log("左侧=========");
  letteraudio->PlayAudio(isansw ? SoundEnum::AnswerCorrect : SoundEnum::AnswerWrong);
  Skeleton_tick->Play(kick.kick);
  co_await Seconds(kKickWait);
  letteraudio->PlayAudio(SoundEnum::soccer_tick);
  // Turned before the dive starts, so that the keeper does not flip during it.
  Vec3& facing = Skeleton_goalkeeper->node().rotation;
  switch (kick.facing) {
    case penalty::Facing::mirrored:
      facing = {0, 180, 0};
      break;
    case penalty::Facing::unmirrored:
      facing = {};
      break;
    case penalty::Facing::either:
      facing = RandomInt(0, 2) == 0 ? Vec3{} : Vec3{0, 180, 0};
      break;
    case penalty::Facing::asTapped:
      break;
  }
  // The feedback starts from the end of the dive, while this routine goes on by itself to the
  // keeper's voice.
  Skeleton_goalkeeper->Play(kick.dive).OnComplete(*this, [this] {
    Log("动画播放完成回调");
    StartRoutine(AnswerFeedback());
  });
  co_await Seconds(kVoiceWait);
  if (const penalty::Keeper* keeper = penalty::KeeperOf(globalletter->goalkeepers))
    letteraudio->PlayAudio(keeper->voice);
}

// Has three outcomes: a right kick before the last round starts the next one, a right kick in the
// last round ends the level, and a wrong kick repeats the round with the same letter.
Routine MainGamePenaltykick::AnswerFeedback() {
  SoundEnum sound = SoundEnum::soccer_failSound;
  if (isansw) {
    Skeleton_goalkeeper->Loop("baoqian");
    Skeleton_tick->Loop("shengli");
    // stageindex counts from 0, so the last round is kRounds - 1 and gets its own closing voice.
    sound = stageindex >= penalty::kRounds - 1 ? SoundEnum::soccer_successend : SoundEnum::soccer_success;
    if (stageindex >= penalty::kRounds - 1) Log("游戏结束=========");
  } else {
    Skeleton_tick->Loop("shibai");
  }
  letteraudio->PlayAudio(sound);
  co_await Seconds(LetterAudio::GetAudioPlayTime(sound));
  if (isansw && stageindex < penalty::kRounds - 1) {
    Log("正确");
    // New letters load while the referee announces the round. The mask stays up until he leaves.
    StartRoutine(InsLetterOption());
    ++stageindex;
    // The referee counts rounds from 1: after the first win stageindex is 1 and he announces round
    // 2.
    StartRoutine(retereeAnimPlay(stageindex + 1));
  } else if (isansw) {
    gameendmask->SetActive(true);
    Skeleton_tick->node().SetActive(false);
    letteraudio->PlayAudio(SoundEnum::soccer_gongxi);
    // `self` is a parameter so that it stays in the coroutine's frame; a captured `this` would be
    // lost with the temporary lambda. The level ends after both animations have played through.
    StartRoutine([](MainGamePenaltykick* self) -> Routine {
      co_await self->Skeleton_gameend->Play("gei");
      self->letteraudio->PlayAudio(SoundEnum::soccer_playnext);
      co_await self->Skeleton_gameend->Play("idle");
      co_await self->GameEnd();
    }(this));
  } else {
    SayLetter();
    for (auto arrow : arrows) tween::Scale(arrow->node(), kArrowShown, kArrowSeconds);
    RayCastMask->SetActive(false);
    // The letters change arrows but are not loaded again, so guessing by place does not help on
    // the next try.
    StartRoutine(RandomSort());
    node().Get<GameTipSound>()->Arm();
    Log("错误");
  }
  Skeleton_tick->Loop("idle");
  Skeleton_goalkeeper->Loop("idle");
}

Routine MainGamePenaltykick::GameEnd() {
  letteraudio->StopAllClips();
  globalletter->isglobalendgame = true;
  globalletter->Globalnum = 0;
  level_end::ReportFinish("3");
  // Has to come before CalculateResults, which reads the count of passed levels stored here.
  level_end::TumboPos();
  level_end::CalculateResults(*this);
  // Started and not awaited, so the activity report below goes out during the delay, before the
  // map opens.
  StartRoutine(level_end::ChangeScene());
  level_end::ReportActivity();
  // Without this keyword the function would not be a coroutine, and AnswerFeedback could not await
  // it.
  co_return;
}

void BuildPenaltyChoiceScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  auto& choice = canvas.Add<PenaltyChoice>();
  choice.bg = canvas.Image("bg", kFill, {.mode = ImageMode::Cover});
  choice.Skeleton_JWsoccer = canvas.With<SkeletonView>("Skeleton_JWsoccer", {.at = {-520, -120}});
  const auto cards = canvas.Child("goalkeeper", {.at = {kCardsX, 0}});
  choice.goalkeeper = cards;
  // Kept equal to kGlowsAt in PenaltyChoice::ResInits, or the glows would miss their cards.
  constexpr float kCardsY[] = {kCardGap, 0, -kCardGap};
  for (int card = 0; card < 3; ++card) {
    choice.selects[card] = cards.With<SkeletonView>(fmt::format("Skeleton_select{}", card));
    choice.cards[card] =
        cards.Button(fmt::format("goalkeeper{}", card + 1), {.at = {0, kCardsY[card]}, .size = {560, 340}});
  }
  choice.titlemask = canvas.Blocker("titlemask", kFillHidden, palette::kDim);
  choice.skeleton_soccertitle = canvas.With<SkeletonView>("skeleton_soccertitle", {.hidden = true});
  // Visible from the start, so the cards cannot be tapped until Intro takes it away.
  choice.RayCastMask = canvas.Blocker("RayCastMask", kFill);
  choice.Skeleton_transition = canvas.With<SkeletonView>("Skeleton_transition", {.hidden = true});
  // No return button: a card leads on to the kick.
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

void BuildPenaltyScene(Builder scene, bool pinyin) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  const auto bg = canvas.Image("bg", {});
  const auto pitch = canvas.Child(pinyin ? "PhoneticPenaltykick" : "Penaltykick", {.size = kDesign});
  // The cast brings both branches to the same reference type; the object keeps its own class,
  // which pinyin() tests.
  MainGamePenaltykick& game = pinyin ? static_cast<MainGamePenaltykick&>(pitch.Add<PhoneticPenaltykickGame>())
                                     : pitch.Add<MainGamePenaltykick>();
  game.bg = bg;
  game.Skeleton_goalkeeper =
      pitch.Child("keeper", {.at = kKeeperAt - kKeeperGiven}).With<SkeletonView>("Skeleton_goalkeeper");
  // Left, middle, right: the same order as kArrowsAt, the sides in InitsScene and the pictures in
  // LoadSource.
  const char* names[] = {"leftarrow", "middlearrow", "rightaarrow"};
  for (int i = 0; i < penalty::kOptions; ++i) {
    // The button itself is clear and its picture is a child, so the pulse can scale the picture
    // without moving the tap area.
    const auto arrow = pitch.Button(names[i], {.at = kArrowsAt[i], .size = kArrowSize}, {.color = kClear});
    game.arrows[i] = arrow;
    game.jiantou[i] = arrow.Image(fmt::format("jiantou{}", i + 1), {.at = kArrowPictureAt, .size = {170, 170}});
  }
  for (int i = 0; i < penalty::kOptions; ++i) {
    // Built hidden under the pitch; RandomSort hangs it on an arrow and shows it once its picture
    // and sound are in.
    const auto option = pitch.Image(fmt::format("option{}", i), {.size = {230, 230}, .hidden = true});
    option.node().anchorMin = option.node().anchorMax = kOptionAnchor;
    option.Add<SoundSource>();
    game.optionlist[i] = option;
  }
  // The hint has a node of its own so that the first kick can hide it by switching that off.
  const auto hints = pitch.Child("tiparrowparent");
  game.tiparrowparent = hints;
  // One hand shows where to tap: on the left letter.
  hints.Image("hand", {.at = kArrowsAt[0] + Vec2{-60, -200}, .size = {150, 150}}, {.art = "ui/hand"});
  game.Skeleton_tick = pitch.Child("kicker", {.at = kKickerAt - kKickerGiven}).With<SkeletonView>("Skeleton_tick");
  game.Skeleton_reteree = canvas.With<SkeletonView>("Skeleton_reteree", {.hidden = true});
  // The prize only warms the pitch behind it, which keeps its colours.
  const auto end = canvas.Blocker("gameendmask", kFillHidden, palette::kStarGlow);
  game.gameendmask = end;
  game.Skeleton_gameend = end.With<SkeletonView>("Skeleton_gameend");
  // Covers the arrows from the start until the referee leaves for the first time.
  game.RayCastMask = canvas.Blocker("RayCastMask", kFill);
  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
