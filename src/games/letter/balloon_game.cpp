/*
 * Runs the balloon level: in each turn the child hears a sound and pops the one balloon that
 * carries it, and a gift drops into a cart. OnStart loads the skeletons, checks that there is
 * enough material and calls Inits, which starts a turn and is called again after a right answer
 * until the turns are used up; then GameEnd reports the result and opens the map. Routines
 * overlap, so two gates guard the input: RayCastMask blocks touches during speech and loading, and
 * clickable stays false from a right answer until the next turn is shuffled. Position 0 of
 * selectballomList holds the right balloon until Pop erases it.
 */
#include "games/letter/balloon_game.h"

#include "core/http_request.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/io/store.h"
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
namespace balloons {

// The pair is copied out before both lists lose the same index, which keeps the remaining skins
// and sounds matched. A drawn skin cannot come up again until the pool is rebuilt; an empty pool
// gives nullopt.
std::optional<std::pair<std::string, std::string>> SkinPool::Draw() {
  if (size() == 0) return std::nullopt;
  const int r = RandomInt(0, size());
  std::pair<std::string, std::string> pick{skins[r], sounds[r]};
  skins.erase(skins.begin() + r);
  sounds.erase(sounds.begin() + r);
  return pick;
}

// A skin that is not in the list gives the end position, which the range check turns into a silent
// no-op. Otherwise skin and sound leave together, since they are matched only by index.
void SkinPool::Remove(const std::string& skin) {
  const auto at = std::ranges::find(skins, skin);
  const auto index = at - skins.begin();
  if (index >= size()) return;
  skins.erase(at);
  sounds.erase(sounds.begin() + index);
}

}  // namespace balloons

namespace {

constexpr Vec2 kBalloonSize{260, 340};
constexpr float kDropFrom = 380, kDropTo = -420, kDropSeconds = 0.8f, kBob = 60, kBobSeconds = 1, kDropX = 100;
constexpr float kWrongWait = 1, kCartSeconds = 0.4f, kGiftSeconds = 0.8f, kTipDelay = 10;
constexpr float kGuideStart = 0.5f, kHandFade = 0.5f, kGuideTail = 0.8f, kHandBelow = 15;
constexpr float kRecordAfter = 0.4f, kMapAfter = 1.5f;
// Balloons 2, 3, 4, 7 and 8 of the letter scene's nine play; balloon 1 lends its skins.
constexpr int kLetterBalloons[] = {1, 2, 3, 6, 7};
// From the top of the screen, where the bunch hangs.
constexpr std::array<Vec2, 9> kBalloonsAt{
    {{-900, 80}, {-560, -40}, {-200, 60}, {160, -50}, {520, 70}, {880, -40}, {-380, -330}, {340, -320}, {0, -440}}};

// Gives false when the skeleton's data did not load, which ends the level's start. Touches are
// switched off for whatever is shown here; Inits switches them on again for the balloons in play.
bool Show(SkeletonView& view, std::string_view bundle, std::string_view asset) {
  view.SetData(LevelSkeleton(bundle, asset));
  view.hitTarget = false;
  return view.data() != nullptr;
}

}  // namespace

// The mode is the object's own type, so no flag has to be kept in step. It must not be asked in
// the base constructor, where the object is not yet a PhoneticBallomGame.
bool MainGameBallom::pinyin() const { return dynamic_cast<const PhoneticBallomGame*>(this) != nullptr; }

// True once the guide has been spoken to its end. It decides who lifts the mask and who arms the
// reminder in the first turn: Opening and BallomMove, or the guide itself.
bool MainGameBallom::guided() const { return Prefs().GetInt(level_end::Key("ballom_tipfinish")) == 1; }

void MainGameBallom::OnCreate() {
  GetMainInfo();
  giftmoveY = Tools::IsPhone() ? -700 : -900;
  // Logs "平板" on a pad.
  ratio = FrameRatio();
  const Vec2 screen{Tools::ScreenWidth(), Tools::ScreenHeight()};
  endbg->node().SetRectSize(screen);
  titlemask->SetRectSize(screen);
  Skeleton_JW->node().scale = Vec2(ratio);
  Skeleton_JW->node().position = {ratio * 240, 75};
  for (Node* scaled :
       {&Skeleton_giftbasket->node(), ballomParent.get(), &Skeleton_gameend->node(), &skeleton_ballomtitle->node()}) {
    scaled->scale = Vec2(ratio);
  }
  if (pinyin()) handHandle->scale = Vec2(ratio);
}

// Skins and sounds are matched by position. For letters the first skin is the plain one and is
// left out, so skin 1 goes with sound 0 and skin 2 with sound 1. The letter branch reads the first
// balloon's skeleton data, so NetWorkLoadres must have succeeded before.
balloons::SkinPool MainGameBallom::QuestionPool() const {
  const QuesContent& content = testDetail().quesContents;
  balloons::SkinPool made;
  if (pinyin()) {
    made.skins.assign(balloons::kSyllables.begin(), balloons::kSyllables.end());
    for (const auto& sound : content.bolloonLetterAudioList) made.sounds.emplace_back(sound.localPath);
    return made;
  }
  const auto& skins = balloonViews[0]->data()->skins;
  for (size_t i = 1; i < skins.size(); ++i) made.skins.push_back(skins[i].name);
  for (const auto& sound : content.letterAudioList) made.sounds.emplace_back(sound.localPath);
  return made;
}

// The letters need five skins after the plain one, each with its sound, and three of the airship's letters; pinyin
// needs a sound for each of its twenty syllables.
bool MainGameBallom::Playable() const {
  const QuesContent& content = testDetail().quesContents;
  if (pinyin()) return content.bolloonLetterAudioList.size() >= balloons::kSyllables.size();
  const auto pool = QuestionPool();
  if (pool.size() < balloons::kBalloons || content.letterAudioList.size() < pool.skins.size()) return false;
  // Each turn takes one named letter, so there must be one for every turn before the first begins.
  return NamedLettersLeft(*globalletter) >= size_t{balloons::kTurns};
}

void MainGameBallom::OnStart() {
  globalletter = &GlobalControlLetter::Instance();
  letteraudio = LetterAudio::Instances();
  globalletter->Globalnum = 1;
  // The order matters: Playable reads the skins of a skeleton that NetWorkLoadres has loaded, and
  // is not reached when loading failed.
  if (!NetWorkLoadres() || !Playable()) {
    LogError("气球题目不完整");
    return QuitLevel(*this, "网络数据异常");
  }
  // The reminder must exist before the drop ends or the guide finishes, because both arm it
  // through tip.
  auto& reminder = node().Add<GameTipSound>();
  reminder.delay = kTipDelay;
  reminder.tip = SoundEnum::ballom_tip;
  reminder.playTarget = [this] { SayLetter(); };
  tip = reminder;
  StartRoutine(ResGiftsImg());
  Inits();
  Skeleton_transition->node().SetActive(true);
  // The transition is entered 1.5 seconds in and hides itself when it has played out.
  Skeleton_transition->Play("once").Seek(1.5f).OnComplete(*this,
                                                          [this] { Skeleton_transition->node().SetActive(false); });
}

bool MainGameBallom::NetWorkLoadres() {
  const QuesContent& content = testDetail().quesContents;
  // Backgrounds and music may be missing and the level still starts; a missing skeleton stops it.
  // The first picture is for play, the second for the ending.
  if (!content.bolloonBackList.empty()) ShowPicture(BG, content.bolloonBackList[0], true);
  if (content.bolloonBackList.size() > 1) ShowPicture(endbg, content.bolloonBackList[1], true);
  if (!content.bolloonBackAudioList.empty()) {
    letteraudio->PlayAudio(std::string(content.bolloonBackAudioList[0].localPath), true);
  }
  if (!Show(*skeleton_ballomtitle, "action_ballomtitle", "biaoti_SkeletonData") ||
      !Show(*Skeleton_JW, "action_jwspeak", "tumbozz_SkeletonData") ||
      !Show(*Skeleton_giftbasket, "action_giftbasket", "xiaoche_SkeletonData") ||
      !Show(*Skeleton_gameend, "action_jwgameend", "huahua_SkeletonData") ||
      !Show(*Skeleton_transition, "action_transition", "zhuan_SkeletonData")) {
    return false;
  }
  // The hidden balloons are loaded too, because the first one supplies the list of skins.
  for (auto balloon : balloonViews) {
    if (!Show(*balloon, "action_balloms", "qiu_SkeletonData")) return false;
  }
  // The syllable pool is filled once here and carried from turn to turn, so used syllables stay
  // out until a refill. The letter pool is rebuilt by Inits in every turn.
  if (pinyin()) pool = QuestionPool();
  StartRoutine(Opening());
  return true;
}

Routine MainGameBallom::Opening() {
  titlemask->SetActive(true);
  skeleton_ballomtitle->node().SetActive(true);
  letteraudio->PlayAudio(SoundEnum::ballom_title);
  co_await skeleton_ballomtitle->Play("appear");
  co_await skeleton_ballomtitle->Play("disappear");
  titlemask->SetActive(false);
  skeleton_ballomtitle->node().SetActive(false);
  // Only a child who knows the guide may tap now. Otherwise the mask stays up and the guide lifts
  // it when it is done.
  if (guided()) {
    RayCastMask->SetActive(false);
    SayLetter();
  }
  StartRoutine(NoviceGuidanceTip());
}

// One of the three gift sets is picked for the whole level, and randImg must not change
// afterwards: the cart's animations, the pictures and the ending are all chosen by it.
Routine MainGameBallom::ResGiftsImg() {
  randImg = RandomInt(0, 3);
  Skeleton_giftbasket->Play(balloons::kGiftSets[randImg].atStart);
  const QuesContent& content = testDetail().quesContents;
  const JsonList<model::ImageFile>* sets[] = {&content.giftPicList1, &content.giftPicList2, &content.giftPicList3};
  const auto& pictures = *sets[randImg];
  for (size_t i = 0; i < giftgroupList.size() && i < pictures.size(); ++i) {
    // The flag is shared because the callback and this routine both need it and either may outlast
    // the other. The pictures are fetched one after another.
    auto loaded = std::make_shared<bool>(false);
    const Handle<Image> gift = giftgroupList[i];
    HttpRequest::Instance().GetLocalTexture2D(pictures[i].localPath, pictures[i].size,
                                              {*gift, [gift, loaded](const TextureRef& texture) {
                                                 gift->SetSprite(Tools::CreateSprite(texture, true));
                                                 *loaded = true;
                                               }});
    co_await Until([loaded] { return *loaded; });
  }
}

Routine MainGameBallom::NoviceGuidanceTip() {
  if (guided()) co_return;
  RayCastMask->SetActive(true);
  Skeleton_JW->node().SetActive(true);
  Skeleton_JW->Play("idle0.5");
  co_await Seconds(kGuideStart);
  letteraudio->PlayAudio(SoundEnum::ballom_guide);
  Skeleton_JW->Play("speak1");
  // The hand points at the second balloon of the list, wherever the shuffle put it.
  const Node& pointed = selectballomList.at(1)->node();
  // The hand and the balloons have different parents, so the balloon's place goes through world
  // space into that of the hand's parent.
  handHandle->SetLocalPosition(handHandle->parent()->ToLocal(pointed.worldPosition()) - Vec2{0, kHandBelow});
  handHandle->SetActive(true);
  tween::Fade(handSprite, 0, kHandFade).Loops(-1, Yoyo);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::ballom_guide));
  // Stored only after the speech has ended, so a guide that was broken off plays again next time.
  Prefs().SetInt(level_end::Key("ballom_tipfinish"), 1);
  Skeleton_JW->Play("disappear");
  handHandle->SetActive(false);
  co_await Seconds(kGuideTail);
  Skeleton_JW->node().SetActive(false);
  RayCastMask->SetActive(false);
  SayLetter();
  // BallomMove skipped the arming if its drop ended before the guide was marked as done, so the
  // first reminder is armed here.
  tip->Arm();
}

// Starts a turn. The list is rebuilt because Pop erased the right balloon, and each balloon is
// shown and reset because the last turn burst or hid it. The drop runs while the skins and sounds
// are still loading.
void MainGameBallom::Inits() {
  selectballomList.clear();
  if (pinyin()) {
    for (int i = 0; i < balloons::kBalloons; ++i) selectballomList.push_back(balloonViews[i]);
  } else {
    for (const int i : kLetterBalloons) selectballomList.push_back(balloonViews[i]);
  }
  for (auto balloon : selectballomList) {
    balloon->hitTarget = true;
    balloon->node().SetActive(true);
    balloon->Reinitialize();
  }
  if (!pinyin()) pool = QuestionPool();
  BallomMove();
  StartRoutine(ResBallomSkin());
}

// Drops the bunch, then lets it bob until seq is killed. With a ratio of 1 it falls from 380 to
// -420 in 0.8 seconds, then swings between -420 and -480, one second each way. The old bob is
// killed first, or it would pull against the new drop.
void MainGameBallom::BallomMove() {
  seq.Kill();
  ballomParent->position = {kDropX, ratio * kDropFrom};
  tween::MoveY(ballomParent, ratio * kDropTo, kDropSeconds).OnComplete(*this, [this] {
    seq = tween::MoveY(ballomParent, ballomParent->position.y - kBob, kBobSeconds).Loops(-1, Yoyo);
    // A child who has seen the guide is reminded from the moment the balloons hang still.
    if (guided()) tip->Arm();
  });
}

// Dresses the balloons in list order, the asked one first and the wrong ones after it. The asked
// skin has left the pool by then, so no wrong balloon can show it: with five letter skins,
// removing one leaves exactly the four that are needed.
Routine MainGameBallom::ResBallomSkin() {
  std::optional<std::pair<std::string, std::string>> asked;
  if (pinyin()) {
    Log("ballomanisskin.Count ==={}", pool.skins.size());
    // The refill comes before the draw, so that enough syllables remain for the asked one and the
    // wrong ones.
    if (pool.size() <= balloons::kRefillAt) pool = QuestionPool();
    asked = pool.Draw();
  } else if (auto named = TakeNamedLetter(*globalletter)) {
    pool.Remove(named->name);
    asked = std::pair{named->name, named->sound};
  }
  if (!asked) co_return QuitLevel(*this, "网络数据异常");
  co_await LoadBalloon(selectballomList[0], asked->first, asked->second, true);
  for (int i = 1; i < balloons::kBalloons; ++i) {
    if (const auto wrong = pool.Draw()) co_await LoadBalloon(selectballomList[i], wrong->first, wrong->second, false);
  }
  // From the second turn on the mask is lifted here. In the first turn that is left to Opening or
  // the guide, which may still be running.
  if (Trueindex > 0) {
    RayCastMask->SetActive(false);
    SayLetter();
  }
  StartRoutine(RandomSort());
}

// The strings are taken by value, so they live in the routine's own frame while it waits for the
// clip. The node's name is the mark by which Pop and SayLetter tell the right balloon.
Routine MainGameBallom::LoadBalloon(Handle<SkeletonView> balloon, std::string skin, std::string sound, bool right) {
  balloon->node().name = right ? "trueoption" : "falseoption";
  auto clip = std::make_shared<std::optional<ClipRef>>();
  letteraudio->GetAudioClip(sound, {*balloon, [clip](const ClipRef& loaded) { *clip = loaded; }});
  co_await Until([clip] { return clip->has_value(); });
  balloon->node().Get<SoundSource>()->clip = **clip;
  balloon->SetSkin(skin);
  balloon->Reinitialize();
}

// Shuffles the places and leaves the list order alone. Each place is removed once it is drawn, so
// no two balloons share one.
Routine MainGameBallom::RandomSort() {
  co_await NextFrame();
  std::vector<Vec2> places;
  for (auto balloon : selectballomList) places.push_back(balloon->node().position);
  for (auto balloon : selectballomList) {
    const int j = RandomInt(0, static_cast<int>(places.size()));
    balloon->node().position = places[j];
    places.erase(places.begin() + j);
  }
  gifts = giftgroupList.at(Trueindex);
  // Gift and balloon are both children of ballomParent, so the local position can be copied as it
  // is. This has to follow the shuffle, and it relies on the right balloon still being at position
  // 0.
  gifts->node().position = selectballomList[0]->node().position;
  // Set last, so that no tap counts before the clips, the places and the gift are ready.
  clickable = true;
}

// Takes the position in this turn's list, not the number of the view. The reminder is disarmed for
// either answer; a wrong one arms it again after its sounds, a right one with the next drop.
void MainGameBallom::Pop(int index) {
  if (!clickable || index >= std::ssize(selectballomList)) return;
  tip->Disarm();
  const Handle<SkeletonView> balloon = selectballomList[index];
  if (balloon->node().name == "trueoption") {
    Log("点击正确{}", index);
    // Closed at once, so a second tap during the reward cannot start another one. RandomSort opens
    // it again.
    clickable = false;
    balloon->node().Get<SoundSource>()->Play();
    balloon->Play("boom");
    // After this the list holds only wrong balloons, which AnswOnclick bursts together. The handle
    // taken above keeps the popped one within reach.
    selectballomList.erase(selectballomList.begin() + index);
    StartRoutine(AnswOnclick(balloon));
    return;
  }
  Log("点击错误{}", index);
  StartRoutine(NoAnswclick(balloon));
}

// Finds the right balloon by its name. Once it has been popped there is none in the list, and
// nothing is played.
void MainGameBallom::SayLetter() {
  for (auto balloon : selectballomList) {
    if (balloon->node().name == "trueoption") return balloon->node().Get<SoundSource>()->Play();
  }
}

// The mask covers the one-second wait and the whole fail sound. The wrong balloon is hidden but
// stays in the list until the next turn rebuilds it.
Routine MainGameBallom::NoAnswclick(Handle<SkeletonView> balloon) {
  RayCastMask->SetActive(true);
  balloon->node().Get<SoundSource>()->Play();
  balloon->Play("wrong");
  co_await Seconds(kWrongWait);
  letteraudio->PlayAudio(SoundEnum::AnswerWrong);
  balloon->node().SetActive(false);
  letteraudio->PlayAudio(SoundEnum::soccer_failSound);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::soccer_failSound));
  SayLetter();
  RayCastMask->SetActive(false);
  tip->Arm();
}

// Plays the reward and then starts the next turn or the ending. Trueindex still means the current
// turn up to the increment, so the cart's animations match the gift that falls.
Routine MainGameBallom::AnswOnclick(Handle<SkeletonView> balloon) {
  const balloons::GiftSet& set = balloons::kGiftSets[randImg];
  // The gift hangs on the same parent as the balloons, so the bob has to stop before its place is
  // measured and it falls.
  seq.Kill();
  // The cart goes under the gift, in its own parent's space.
  Node& cart = Skeleton_giftbasket->node();
  const Vec2 under = cart.parent()->ToLocal(gifts->node().worldPosition());
  tween::MoveLocalX(cart, under.x, kCartSeconds);
  Skeleton_giftbasket->Loop(set.opens[Trueindex]);
  letteraudio->PlayAudio(SoundEnum::AnswerCorrect);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::AnswerCorrect));
  gifts->node().SetActive(true);
  letteraudio->PlayAudio(SoundEnum::ballom_giftdrop);
  co_await tween::MoveY(gifts->node(), giftmoveY, kGiftSeconds);
  gifts->node().SetActive(false);
  co_await Skeleton_giftbasket->Play(set.catches[Trueindex]);
  Skeleton_giftbasket->Play(set.rests[Trueindex]);
  for (auto left : selectballomList) left->Play("boom");
  balloon->node().SetActive(false);
  // Counts the finished turn: with three turns the first two answers give 1 and 2 and go on, the
  // third gives 3 and falls through to the ending.
  if (++Trueindex < balloons::kTurns) {
    letteraudio->PlayAudio(SoundEnum::ballom_clickend);
    co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::ballom_clickend));
    // Raised before Inits, so the new balloons cannot be touched while they load; ResBallomSkin
    // lowers it again.
    RayCastMask->SetActive(true);
    Inits();
    co_return;
  }
  Log("游戏结束");
  letteraudio->PlayAudio(SoundEnum::ballom_clicksucces);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::ballom_clicksucces));
  co_await GameEnd();
}

Routine MainGameBallom::GameEnd() {
  const balloons::GiftSet& set = balloons::kGiftSets[randImg];
  tip->Disarm();
  endbg->node().SetActive(true);
  letteraudio->StopAllClips();
  letteraudio->PlayAudio(SoundEnum::ballom_finish);
  level_end::ReportActivity();
  co_await Skeleton_gameend->Play(set.ending);
  letteraudio->PlayAudio(SoundEnum::ballom_gameend);
  globalletter->isglobalendgame = true;
  globalletter->Globalnum = 0;
  level_end::ReportFinish("4");
  co_await Seconds(kRecordAfter);
  Skeleton_gameend->Play(set.speech);
  level_end::TumboPos(false);
  level_end::CalculateResults(*this);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::ballom_gameend) + kMapAfter);
  letteraudio->StopAllClips();
  LoadScene(std::string(CurrentLetterTheme().map.scene));
}

void BuildBalloonScene(Builder scene, bool pinyin) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  const auto holder = canvas.Child(pinyin ? "PhoneticBallom" : "Ballom", kFill);
  // Both games share the layout and the handlers; the class added here is what pinyin() later goes
  // by.
  MainGameBallom& game =
      pinyin ? static_cast<MainGameBallom&>(holder.Add<PhoneticBallomGame>()) : holder.Add<MainGameBallom>();
  game.BG = holder.Image("BG", kFill, {.mode = ImageMode::Cover});
  const auto group = holder.Child("ballomParent", {.anchor = Anchor::Top});
  game.ballomParent = group;
  for (int i = 0; i < 3; ++i) {
    game.giftgroupList[i] = group.Image(fmt::format("gift{}", i), {.size = {240, 240}, .hidden = true});
  }
  // Pinyin builds only the balloons it plays, placed where the letter game has its own: its
  // fourth, i = 3, takes place 6 at (-380, -330). The letter game builds all nine and hides the
  // four it does not play.
  const int count = pinyin ? balloons::kBalloons : 9;
  for (int i = 0; i < count; ++i) {
    const auto balloon = group.With<SkeletonView>(fmt::format("Skeleton_ballom{}", i + 1),
                                                  {.at = pinyin ? kBalloonsAt[kLetterBalloons[i]] : kBalloonsAt[i],
                                                   .size = kBalloonSize,
                                                   .hidden = !pinyin && std::ranges::count(kLetterBalloons, i) == 0});
    balloon.Add<SoundSource>();
    // The view's number is not its position in the list: in the letter game view 6 stands at
    // position 3. A balloon that is not in the list does nothing when tapped.
    balloon.Add<Button>().onClick.Connect(game, [&game, i] {
      // The balloon is found in this turn's list by its node.
      const Node& tapped = game.balloonViews[i]->node();
      for (size_t at = 0; at < game.selectballomList.size(); ++at) {
        if (&game.selectballomList[at]->node() == &tapped) return game.Pop(static_cast<int>(at));
      }
    });
    game.balloonViews.push_back(balloon);
  }
  game.Skeleton_giftbasket =
      holder.Child("basket", {.anchor = Anchor::Bottom, .at = {0, 40}}).With<SkeletonView>("Skeleton_giftbasket");
  game.Skeleton_JW = holder.With<SkeletonView>("Skeleton_JW", {.anchor = Anchor::BottomLeft, .hidden = true});
  const auto hand = holder.Child("handHandle", {.hidden = true});
  game.handHandle = hand;
  game.handSprite = hand.Image("handSprite", {.size = {200, 200}, .pivot = Vec2{0.3f, 0.9f}}, {.art = "ui/hand"});
  // Visible from the start, so nothing can be tapped until Opening or the guide lowers it.
  game.RayCastMask = holder.Blocker("RayCastMask", kFill);
  game.titlemask = holder.Blocker("titlemask", {.hidden = true}, palette::kDim);
  game.skeleton_ballomtitle = holder.With<SkeletonView>("skeleton_ballomtitle", {.hidden = true});
  const auto end = holder.Image("endbg", {.hidden = true}, {.mode = ImageMode::Cover});
  game.endbg = end;
  // A child of endbg, so showing the end picture shows it as well.
  game.Skeleton_gameend = end.With<SkeletonView>("Skeleton_gameend");
  game.Skeleton_transition = holder.With<SkeletonView>("Skeleton_transition", {.hidden = true});
  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
