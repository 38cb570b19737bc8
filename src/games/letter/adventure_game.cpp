/*
 * Drives a car through three landscapes, each ending at an obstacle that the right bag clears.
 * Inits starts a stage by running two routines side by side: AdventureBgMove scrolls the landscape
 * while RanLetterAnim fills and shuffles the bags. The scroll's end starts BgMoveComplete, which
 * shows the bags and asks; a right tap goes through Tapped to PassObstacle, and from there back to
 * Inits or, after the third, to GameEnd. The stages share trueindex, which counts the right
 * answers and so also names the landscape to drive through next. Bag 0 holds the answer, and
 * shuffling changes places, not indices.
 */
#include "games/letter/adventure_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/texture_cache.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/io/bundle.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_draw.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "games/letter/level_end.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"

namespace tumbo {
namespace adventure {

// The order W, X, Y, Z is that of the letter sounds, which are matched to these names by index. A
// pick counts from 0, so 1 for W gives "W2idle"; X has one look and takes no pick.
std::vector<std::string> LetterAnimations(const std::function<int()>& pick) {
  const int w = pick(), y = pick(), z = pick();
  return {fmt::format("W{}idle", w + 1), "Xidle", fmt::format("Y{}idle", y + 1), fmt::format("Z{}idle", z + 1)};
}

}  // namespace adventure

namespace {

constexpr float kPanel = 2996, kHeight = 1284;
constexpr Vec2 kCarAt{550, -350};
constexpr float kDesertLonger = 2, kGrowSeconds = 1, kShrinkSeconds = 1, kShakeSeconds = 1, kTipDelay = 20;
constexpr Vec2 kShake{30, 0};
constexpr std::array<Vec2, 6> kFireworks{{{-620, -20}, {-320, 400}, {-1250, 200}, {580, 430}, {450, -25}, {1120, 0}}};
constexpr std::array<Vec2, adventure::kBags> kBagsAt{{{-520, 120}, {0, 220}, {520, 120}}};
// Where the obstacle stands on a landscape's front strip: ahead of the stopped car and whole on the screen when the
// scroll ends, on a phone (strip x 5200 to 7980 in view) and on a pad (5500 to 7210, the strip drawn larger).
constexpr float kObstacleX = 6700;
// How long a landscape's strips are. Its pictures run on to three panels, but the finale stops the ridge where the
// strip's right end meets the screen's: so short that a pad, which draws the strip larger and sees less of it, still
// has the cave and its mountain whole on the screen when the car drives in.
constexpr float kStripLength = 8000;
constexpr SoundEnum kQuestions[] = {SoundEnum::adventure_timu1, SoundEnum::adventure_timu2, SoundEnum::adventure_timu3};
constexpr std::string_view kProps[] = {"tanhuang", "wang", "zuantou"};
// Where a landscape's first panel goes for the third picture, counted from the seam at 2996.
// {2996, 0} puts its left edge at 5992 on the strip, just where the second panel ends; the ridge's
// overlaps by one unit and lies 447 lower.
constexpr Vec2 kSwapTo[] = {{kPanel, 0}, {kPanel, 0}, {kPanel - 1, -447}};

// False when the skeleton could not be had, which ZipResLoad takes as a failed question. Touches
// are turned off here for the bags too, until BgMoveComplete lets them be tapped.
bool Show(SkeletonView& view, std::string_view bundle, std::string_view asset) {
  view.SetData(LevelSkeleton(bundle, asset));
  view.hitTarget = false;
  return view.data() != nullptr;
}

}  // namespace

// The object's own type decides between letters and syllables. In a base constructor it would
// still read as letters, so it may be asked only once the object is complete.
bool MainGameAdventure::pinyin() const { return dynamic_cast<const PhoneticAdventureGame*>(this) != nullptr; }

void MainGameAdventure::OnCreate() {
  GetMainInfo();
  const float w = Tools::ScreenWidth(), h = Tools::ScreenHeight();
  if (Tools::IsPhone()) {
    ratio = h / Tools::PhoneScreenHeight_Reference;
    // The larger of the two ratios, so that the strips cover the screen in width and height alike.
    // Car, title, bags and fireworks go by the height alone.
    ratios = std::max(w / Tools::PhoneScreenWidth_Reference, ratio);
    bgmovex = -5200;
  } else {
    ratio = h / Tools::PadScreenHeight_Reference;
    // The strips are measured against the phone's reference on a pad too, since their lengths and
    // the distances of the scroll are the same for both.
    ratios = std::max(w / Tools::PhoneScreenWidth_Reference, h / Tools::PhoneScreenHeight_Reference);
    bgmovex = -5500;
    Log("平板{}", ratio);
    Log("{}", ratios);
  }
  for (const Landscape& land : landscapes) {
    land.back->scale = Vec2(ratios);
    land.front->scale = Vec2(ratios);
  }
  titlemask->SetRectSize({w, h});
  for (Node* scaled : {&skeleton_adventuretitle->node(), &Skeleton_roadvehicle->node(), letterParent.get()}) {
    scaled->scale = Vec2(ratio);
  }
  for (size_t i = 0; i < fireworks.size(); ++i) {
    fireworks[i]->node().scale = Vec2(ratio);
    fireworks[i]->node().position = kFireworks[i] * ratio;
  }
}

// Skin and sound belong together by index, so both lists have to keep the same order, and whoever
// removes from one must remove from the other.
balloons::SkinPool MainGameAdventure::QuestionPool() const {
  const QuesContent& content = testDetail().quesContents;
  balloons::SkinPool made;
  if (pinyin()) {
    made.skins.assign(adventure::kSyllables.begin(), adventure::kSyllables.end());
    for (const auto& sound : content.travelLetterAudioList) made.sounds.emplace_back(sound.localPath);
    return made;
  }
  made.skins = adventure::LetterAnimations([] { return RandomInt(0, 2); });
  for (const auto& sound : content.letterAudioList) made.sounds.emplace_back(sound.localPath);
  return made;
}

// Letters need the sounds of W, X, Y and Z, with each letter that the airship left among them; pinyin the eight
// syllables' sounds.
bool MainGameAdventure::Playable() const {
  const QuesContent& content = testDetail().quesContents;
  if (pinyin()) return content.travelLetterAudioList.size() >= adventure::kSyllables.size();
  if (content.letterAudioList.size() < 4) return false;
  // A name must be a single letter, as RanLetterAnim finds its animation by the first character.
  // Empty lists pass here, and the count below decides about them.
  const auto known = [](const std::vector<std::string>& names) {
    return std::ranges::all_of(
        names, [](const std::string& name) { return name.size() == 1 && name[0] >= 'W' && name[0] <= 'Z'; });
  };
  return known(globalletter->Bairnoletterlist) && known(globalletter->Bairletterlist) &&
         NamedLettersLeft(*globalletter) >= size_t{adventure::kStages};
}

void MainGameAdventure::OnStart() {
  globalletter = &GlobalControlLetter::Instance();
  letteraudio = LetterAudio::Instances();
  globalletter->Globalnum = 1;
  // Checked before anything is loaded, because the later steps index the lists without asking
  // again. Either failure leaves before Opening starts, so no stage runs on half a question.
  if (!Playable() || !ZipResLoad()) {
    LogError("探险题目不完整");
    return QuitLevel(*this, "网络数据异常");
  }
  auto& reminder = node().Add<GameTipSound>();
  reminder.delay = kTipDelay;
  reminder.tip = SoundEnum::adventure_tipsound;
  reminder.playTarget = [this] { SayLetter(); };
  tip = reminder;
  // Gives bagPlaces its length; Inits afterwards writes to it by index.
  for (int i = 0; i < adventure::kBags; ++i) bagPlaces.push_back(bags[i]->node().position);
  Skeleton_transition->node().SetActive(true);
  // Joins the transition 1.5 seconds in, and takes it off the screen when it has played out.
  Skeleton_transition->Play("once").Seek(1.5f).OnComplete(*this,
                                                          [this] { Skeleton_transition->node().SetActive(false); });
  Skeleton_tubiao->SetSkin(kProps[0]);
  Skeleton_tubiao->Reinitialize();
  Skeleton_tubiao->node().SetActive(false);
  letteraudio->PlayAudio(SoundEnum::adventure_title);
  Skeleton_roadvehicle->node().position = kCarAt * ratio;
  StartRoutine(Opening());
}

// Pictures that are not in the lists leave their panels as they are, and fireworks may come late
// or not at all; a missing skeleton among the loads fails the whole question.
bool MainGameAdventure::ZipResLoad() {
  const QuesContent& content = testDetail().quesContents;
  const JsonList<model::ImageFile>* backs[] = {&content.desertBackList, &content.forestBackList,
                                               &content.ridgeBackList};
  // Two panels show the first two pictures. A third waits in the list until AdventureBgMove gives
  // it to the first panel during the drive.
  for (int land = 0; land < adventure::kStages; ++land) {
    if (backs[land]->size() > 0) ShowPicture(landscapes[land].panel1, (*backs[land])[0], true);
    if (backs[land]->size() > 1) ShowPicture(landscapes[land].panel2, (*backs[land])[1], true);
  }
  // The three lists are joined, so file i goes to fronts[i]. The scene has to add its front
  // pictures in the same order: two for the desert, two for the forest, then the ridge's three and
  // its cave.
  std::vector<const model::ImageFile*> frontFiles;
  for (const auto* list : {&content.desertFrontBackList, &content.forestFrontBackList, &content.ridgeFrontBackList}) {
    for (const auto& file : *list) frontFiles.push_back(&file);
  }
  const size_t desertFronts = content.desertFrontBackList.size();
  for (size_t i = 0; i < fronts.size() && i < frontFiles.size(); ++i) {
    if (i < desertFronts) {
      ShowPicture(fronts[i], *frontFiles[i], true);
      continue;
    }
    // The forest's and the ridge's front pictures repeat and keep their pixels sharp.
    const Handle<Image> front = fronts[i];
    HttpRequest::Instance().GetLocalTexture2D(frontFiles[i]->localPath, frontFiles[i]->size,
                                              {*front, [front](const TextureRef& texture) {
                                                 texture->repeats = true;
                                                 texture->pointFilter = true;
                                                 front->SetSprite(Tools::CreateSprite(texture, true));
                                               }});
  }
  struct Load {
    Handle<SkeletonView> view;
    std::string_view bundle, asset;
  };
  const Load loads[] = {
      {Skeleton_transition, "action_transition", "zhuan_SkeletonData"},
      {skeleton_adventuretitle, "action_adtitle", "biaoti_SkeletonData"},
      {Skeleton_roadvehicle, "action_adoffroad", "che_SkeletonData"},
      {bags[0], "action_adletteridea", "jinnang_SkeletonData"},
      {bags[1], "action_adletteridea", "jinnang_SkeletonData"},
      {bags[2], "action_adletteridea", "jinnang_SkeletonData"},
      {Skeleton_luopuo, "action_adcamel", "tuodui_SkeletonData"},
      {Skeleton_liusha, "action_adsand", "liusha_SkeletonData"},
      {Skeleton_plant, "action_adforestplant", "bg_SkeletonData"},
      {Skeleton_xiong, "action_adbear", "xiongda_SkeletonData"},
      {Skeleton_shumu, "action_adridgetree", "shumu_SkeletonData"},
      {Skeleton_zuanshan, "action_adridgestone", "shanshi_SkeletonData"},
      {Skeleton_songshu, "action_adsquirrel", "songshu_SkeletonData"},
      {Skeleton_tubiao, "action_adtubiao", "tubiao_SkeletonData"},
  };
  for (const Load& load : loads) {
    if (!Show(*load.view, load.bundle, load.asset)) return false;
  }
  // Stays hidden until PassObstacle plays it at the third obstacle.
  Skeleton_zuanshan->node().SetActive(false);
  // The fireworks are the logic-four game's, shipped with the app.
  HttpRequest::Instance().GetAssetBundle(Tools::SpinePath("LogicFour/") + "logicfour.yanhua",
                                         {*this, [this](const std::shared_ptr<Bundle>& bundle) {
                                            // The game goes on without fireworks, as ZipResLoad
                                            // has already returned by its own result.
                                            if (!bundle) return LogError("烟花资源不存在");
                                            const SkeletonRef yanhua = LoadSkeleton(*bundle, "yanhua_SkeletonData");
                                            for (auto firework : fireworks) {
                                              firework->SetData(yanhua);
                                              firework->hitTarget = false;
                                              firework->node().SetActive(true);
                                            }
                                          }});
  return true;
}

Routine MainGameAdventure::Opening() {
  titlemask->SetActive(true);
  skeleton_adventuretitle->node().SetActive(true);
  co_await skeleton_adventuretitle->Play("appear");
  co_await skeleton_adventuretitle->Play("disappear");
  titlemask->SetActive(false);
  skeleton_adventuretitle->node().SetActive(false);
  letteraudio->PlayAudio(SoundEnum::adventure_gametimu);
  // The sound just started is not waited for, so it plays over the beginning of the drive.
  Inits();
}

void MainGameAdventure::Inits() {
  // Letters get a full pool for each stage, since RanLetterAnim takes the answer out of it. The
  // pinyin pool is carried from stage to stage and filled again once it is down to kRefillAt, so
  // syllables already used stay away for a while.
  if (!pinyin()) {
    pool = QuestionPool();
  } else if (pool.size() <= adventure::kRefillAt) {
    pool = QuestionPool();
  }
  // The bags stand where the last shuffle put them, so these are the same places in another order.
  for (int i = 0; i < adventure::kBags; ++i) bagPlaces[i] = bags[i]->node().position;
  // Neither routine waits for the other. The bags are at scale zero during the drive, so their
  // filling and shuffling is not seen.
  StartRoutine(AdventureBgMove());
  StartRoutine(RanLetterAnim());
}

Routine MainGameAdventure::AdventureBgMove() {
  Skeleton_roadvehicle->node().position = kCarAt * ratio;
  Skeleton_roadvehicle->Loop("kai");
  Skeleton_tubiao->Play("idle");
  // Right answers so far: 0 drives through the desert, 1 through the forest, 2 along the ridge.
  const int stage = trueindex;
  // The desert is visible from the start. Each later stage hides the landscape behind it, silences
  // what still plays and gives the icon the next prop's skin, hidden until the right bag is
  // tapped.
  if (stage > 0) {
    for (auto strip : {landscapes[stage - 1].back, landscapes[stage - 1].front}) strip->SetActive(false);
    for (auto strip : {landscapes[stage].back, landscapes[stage].front}) strip->SetActive(true);
    letteraudio->StopAllClips();
    Skeleton_tubiao->SetSkin(kProps[stage]);
    Skeleton_tubiao->Reinitialize();
    Skeleton_tubiao->node().SetActive(false);
  }
  const QuesContent& content = testDetail().quesContents;
  // A stage past the end of the list drives without a sound of its own.
  if (stage < std::ssize(content.travelBackAudioList)) {
    letteraudio->PlayAudio(std::string(content.travelBackAudioList[stage].localPath), true);
  }
  const float seconds = movetime + (stage == 0 ? kDesertLonger : 0);
  const Landscape& land = landscapes[stage];
  tween::MoveX(land.front, bgmovex * ratios, seconds);
  const Tween scroll = tween::MoveX(land.back, bgmovex * ratios, seconds);
  co_await Seconds(seconds / 3);
  const JsonList<model::ImageFile>* backs[] = {&content.desertBackList, &content.forestBackList,
                                               &content.ridgeBackList};
  // The first panel is used again for the third picture and moves to the far side of the second.
  // With two pictures or fewer it stays where it is.
  if (backs[stage]->size() > 2) {
    ShowPicture(land.panel1, (*backs[stage])[2], true);
    land.panel1->node().position = kSwapTo[stage];
  }
  // The front strip goes the same way in the same time, so waiting for the back one is enough.
  co_await scroll;
  // This routine runs once a stage but the buttons live through all of them. Connecting again
  // would make one tap count twice in the second stage and three times in the third.
  if (!std::exchange(handlersOn, true)) {
    for (int i = 0; i < adventure::kBags; ++i)
      bags[i]->node().Get<Button>()->onClick.Connect(*this, [this, i] { Tapped(i); });
  }
  // Started under a name, so that a tap can stop the question while it is still being spoken.
  RestartRoutine(BgMoveComplete(kQuestions[stage]), "BgMoveComplete");
}

Routine MainGameAdventure::RanLetterAnim() {
  std::optional<std::pair<std::string, std::string>> asked;
  if (pinyin()) {
    asked = pool.Draw();
  } else if (const bool said = globalletter->Bairnoletterlist.empty();
             const auto named = TakeNamedLetter(*globalletter)) {
    // The name "W" finds "W1idle" or "W2idle", whichever look this pool was made with.
    const auto animation =
        std::ranges::find_if(pool.skins, [&](const auto& name) { return name[0] == named->name[0]; });
    if (said) Log("{}", named->name);
    if (animation != pool.skins.end()) {
      if (said) Log("截取的字符串=========={}", animation->substr(0, 1));
      asked = std::pair{*animation, named->sound};
      // The sound goes first, because its index is worked out from the iterator, which erasing the
      // skin makes invalid. Both must go: the answer can then not be drawn for a wrong bag, and
      // the rest still match by index.
      pool.sounds.erase(pool.sounds.begin() + (animation - pool.skins.begin()));
      pool.skins.erase(animation);
    }
  }
  if (!asked) co_return QuitLevel(*this, "网络数据异常");
  // Index 0 is the answer's wherever the bag ends up, which is what SayLetter relies on. Of four
  // letters three are then left for the two wrong bags.
  co_await LoadBag(0, asked->first, asked->second, true);
  for (int i = 1; i < adventure::kBags; ++i) {
    if (const auto wrong = pool.Draw()) co_await LoadBag(i, wrong->first, wrong->second, false);
  }
  // Each bag draws one of the places still free and removes it, so no two share one. The upper end
  // of RandomInt is exclusive: with three places it gives 0, 1 or 2.
  std::vector<Vec2> places = bagPlaces;
  for (auto bag : bags) {
    const int j = RandomInt(0, static_cast<int>(places.size()));
    bag->node().position = places[j];
    places.erase(places.begin() + j);
  }
}

Routine MainGameAdventure::LoadBag(int bag, std::string animation, std::string sound, bool right) {
  const Handle<SkeletonView> view = bags[bag];
  view->Loop(animation);
  // The node's name carries the verdict: Tapped compares it with "answ", so the two must be
  // changed together.
  view->node().name = right ? "answ" : "falseoption";
  // Shared with the callback, which may run after this routine is gone. The optional tells a clip
  // that has not arrived from one that has, and the routine waits for the callback itself.
  auto clip = std::make_shared<std::optional<ClipRef>>();
  letteraudio->GetAudioClip(sound, {*view, [clip](const ClipRef& loaded) { *clip = loaded; }});
  co_await Until([clip] { return clip->has_value(); });
  view->node().Get<SoundSource>()->clip = **clip;
}

Routine MainGameAdventure::BgMoveComplete(SoundEnum question) {
  // Tapping turned a bag off and a right answer took touches from all of them, so every stage has
  // to give both back before the bags grow from zero to full size.
  for (auto bag : bags) {
    bag->SetEnabled(true);
    bag->hitTarget = true;
    tween::Scale(bag->node(), 1, kGrowSeconds);
  }
  Skeleton_roadvehicle->Play("idle2");
  letteraudio->PlayAudio(question);
  // The question is heard to its end before the letter is said, and only then does the reminder
  // begin to count. The bags can be tapped all the while; Tapped then stops this routine.
  co_await Seconds(LetterAudio::GetAudioPlayTime(question));
  SayLetter();
  tip->Arm();
}

void MainGameAdventure::SayLetter() { bags[0]->node().Get<SoundSource>()->Play(); }

void MainGameAdventure::Tapped(int index) {
  // Music goes on; voices stop. The two routines must stop as well, or one of them would say the
  // letter and arm the reminder in the middle of the verdict.
  letteraudio->StopClipsWithoutBGM();
  StopRoutine("BgMoveComplete");
  StopRoutine("OnclickFalse");
  const Handle<SkeletonView> bag = bags[index];
  // Off for the rest of the stage; BgMoveComplete turns it on again for the next one.
  bag->SetEnabled(false);
  tip->Disarm();
  if (bag->node().name != "answ") {
    Log("点击错误");
    RestartRoutine(OnclickFalse(bag), "OnclickFalse");
    return;
  }
  Log("点击正确");
  // Raised before the obstacle is passed, so PassObstacle counts from 1: after the first right tap
  // it reads 1 and clears the desert's obstacle, and the Inits that follows takes the same 1 as
  // the forest's index.
  ++trueindex;
  letteraudio->PlayAudio(SoundEnum::AnswerCorrect);
  // None of the bags takes another tap, so one stage cannot be answered twice.
  for (auto each : bags) {
    each->hitTarget = false;
    tween::Scale(each->node(), 0, kShrinkSeconds).OnComplete(*this, [this] {
      letteraudio->PlayAudio(SoundEnum::adventure_prop);
    });
  }
  Skeleton_tubiao->node().SetActive(true);
  // The obstacle waits until the prop has finished flying.
  Skeleton_tubiao->Play("fly").OnComplete(*this, [this] { StartRoutine(PassObstacle()); });
}

Routine MainGameAdventure::OnclickFalse(Handle<SkeletonView> bag) {
  // Once the shake is over the wrong bag shrinks to nothing and stays so until the next stage,
  // which leaves fewer to choose from.
  tween::PunchPosition(bag->node(), kShake, kShakeSeconds, 6, 1).OnComplete(*this, [bag] { bag->node().scale = {}; });
  Log("播放回答错误提示音");
  letteraudio->PlayAudio(SoundEnum::AnswerWrong);
  // Verdict, hint and letter follow one another, each waiting for the length of the one before.
  // Another tap cuts the chain short, and this routine starts anew if that one is wrong too.
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::AnswerWrong));
  letteraudio->PlayAudio(SoundEnum::adventure_tipsound);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::adventure_tipsound));
  SayLetter();
  tip->Arm();
}

// How far the desert's back strip reaches past the screen, which every landscape's last move goes by.
float MainGameAdventure::Overhang() const { return landscapes[0].back->size.x * ratios - Tools::ScreenWidth(); }

Routine MainGameAdventure::PassObstacle() {
  Skeleton_tubiao->node().SetActive(false);
  const float d = Overhang();
  Node& car = Skeleton_roadvehicle->node();
  if (trueindex == 1) {
    const auto jump = Skeleton_roadvehicle->Play("jump");
    letteraudio->PlayAudio(SoundEnum::adventure_success1);
    const Landscape& desert = landscapes[0];
    // What is left of the strip beyond the screen decides who moves. At ratios 1 with 2780 in
    // view, d is 8000 - 2780 = 5220 and the scroll stopped at -5200, so 20 is left: at most 1200,
    // and the car drives on. With more left, the strips run to their end under it.
    if (d + desert.back->position.x <= 1200 * ratios) {
      tween::MoveX(car, 2500 * ratios, 1.5f).Delay(0.4f);
    } else {
      for (auto strip : {desert.back, desert.front}) tween::MoveX(strip, -d, 1.5f * ratios).Delay(0.4f);
    }
    co_await jump;
    Skeleton_roadvehicle->Loop("kai");
    co_await tween::MoveX(car, 3500 * ratios, 1.7f);
  } else if (trueindex == 2) {
    // Car and bear take turns: each animation is waited for before the next begins.
    co_await Skeleton_roadvehicle->Play("wangzi");
    letteraudio->PlayAudio(SoundEnum::adventure_success2);
    co_await Skeleton_xiong->Play("beizhua");
    Skeleton_roadvehicle->Loop("kai");
    // On a scaled screen the strips first run to their end, and the car then needs only 2500 to
    // leave. At the reference size they stay, and the car covers 3500 by itself.
    if (ratios != 1) {
      Log("移动距离=========={}", d);
      const Landscape& forest = landscapes[1];
      tween::MoveX(forest.front, -d, 1.5f * ratios);
      co_await tween::MoveX(forest.back, -d, 1.5f * ratios);
      co_await tween::MoveX(car, 2500 * ratios, 1.2f);
    } else {
      co_await tween::MoveX(car, 3500 * ratios, 3.2f);
    }
  } else {
    Skeleton_roadvehicle->Loop("zuantoukai");
    Skeleton_zuanshan->node().SetActive(true);
    // Runs beside the moves below; the fireworks start when the stone's animation is over, not
    // when the car arrives.
    Skeleton_zuanshan->Play("zuanshan").OnComplete(*this, [this] {
      for (auto firework : fireworks) firework->Loop("animation");
    });
    shandong->SetActive(true);
    letteraudio->PlayAudio(SoundEnum::adventure_success3);
    const Landscape& ridge = landscapes[2];
    tween::MoveX(ridge.front, -d, 1.2f);
    co_await tween::MoveX(ridge.back, 1 - d, 1.2f);
    // Not waited for, so the car drives on while GameEnd lets the sound finish.
    tween::MoveX(car, Tools::ScreenWidth() + 1000, 2);
    Log("答对次数{}", trueindex);
    // Returns past the Inits below, which would look for a fourth landscape.
    co_return co_await GameEnd();
  }
  Inits();
}

Routine MainGameAdventure::GameEnd() {
  // The sound began before the ridge's last move of 1.2 seconds, so the full length counted from
  // here leaves a short pause after it.
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::adventure_success3));
  tip->Disarm();
  level_end::ReportActivity();
  letteraudio->StopAllClips();
  globalletter->isglobalendgame = true;
  globalletter->Globalnum = 0;
  level_end::ReportFinish("5");
  level_end::TumboPos();
  level_end::CalculateResults(*this);
  // Changing the scene comes last, after the reports are out and the results worked out.
  StartRoutine(level_end::ChangeScene());
}

void BuildAdventureScene(Builder scene, bool pinyin) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  const auto holder = canvas.Child(pinyin ? "PhoneticAdventure" : "Adventure", kFill);
  MainGameAdventure& game =
      pinyin ? static_cast<MainGameAdventure&>(holder.Add<PhoneticAdventureGame>()) : holder.Add<MainGameAdventure>();
  // The sky behind the strips, where a moved panel leaves a gap.
  holder.Image("sky", kFill, {.color = Color::Hex(0xcdeefd)});
  const char* names[][4] = {{"desertbg", "desertfirstbg", "shamobg01", "shamobg02"},
                            {"forestbg", "forestfirstbg", "senlinbg01", "senlinbg02"},
                            {"ridgebg", "ridgefirstbg", "shanbg01", "shanbg02"}};
  // Each front strip's pictures, by their centres from the strip's left end, and the landscape's creatures. The
  // ridge's mountain rises behind its cave, which the stone closes, no wider than what a pad sees both when the car
  // stops before it and when the car drives in.
  struct Front {
    const char* name;
    Vec2 at, size;
  };
  const std::vector<Front> frontsOf[] = {
      {{"xianrenzhang1", {1400, -330}, {520, 620}}, {"xianrenzhang2", {4600, -330}, {520, 620}}},
      {{"caodi", {4494, -560}, {8988, 240}}, {"hua", {3000, -380}, {900, 260}}},
      {{"lu", {4494, -560}, {8988, 240}},
       {"xiaoshan", {2400, -200}, {1400, 600}},
       {"shan", {kObstacleX + 50, -135}, {900, 810}}}};
  for (int land = 0; land < adventure::kStages; ++land) {
    // Anchor and pivot lie on the left edge, so scaling a strip keeps that edge in place, and a
    // position of -5200 brings strip x 5200 to the screen's left. Only the desert starts visible.
    const Place strip{
        .anchor = Anchor::Left, .size = {kStripLength, kHeight}, .pivot = Vec2{0, 0.5f}, .hidden = land > 0};
    const auto back = holder.Child(names[land][0], strip);
    const auto front = holder.Child(names[land][1], strip);
    MainGameAdventure::Landscape& landscape = game.landscapes[land];
    landscape.back = back;
    landscape.front = front;
    // The panels count from the seam between them, so the first can move on past the second.
    const auto panels = back.Child("panels", {.anchor = Anchor::Left, .at = {kPanel, 0}});
    landscape.panel1 =
        panels.Image(names[land][2], {.at = {-kPanel, 0}, .size = {kPanel, kHeight}, .pivot = Vec2{0, 0.5f}});
    landscape.panel2 = panels.Image(names[land][3], {.at = {0, 0}, .size = {kPanel, kHeight}, .pivot = Vec2{0, 0.5f}});
    // The order of these additions is the order in which ZipResLoad hands out the front files.
    for (const Front& picture : frontsOf[land]) {
      game.fronts.push_back(front.Image(
          picture.name, {.anchor = Anchor::Left, .at = picture.at, .size = picture.size, .pivot = Vec2{0.5f, 0.5f}}));
    }
    // The slot holds the place on the strip, and the skeleton stands at the slot's own origin.
    const auto creature = [&](const char* name, Vec2 at, bool hidden = false) {
      return Handle<SkeletonView>(front.Child(fmt::format("{}Slot", name), {.anchor = Anchor::Left, .at = at})
                                      .With<SkeletonView>(name, {.hidden = hidden}));
    };
    if (land == 0) {
      // Beyond the nearer cactus, near enough that the drive brings the camel into a pad's narrower view at once,
      // clear of the car and the cactus.
      game.Skeleton_luopuo = creature("Skeleton_luopuo", {1930, -250});
      game.Skeleton_liusha = creature("Skeleton_liusha", {kObstacleX, -520});
    } else if (land == 1) {
      game.Skeleton_plant = creature("Skeleton_plant", {5200, -420});
      game.Skeleton_xiong = creature("Skeleton_xiong", {kObstacleX, -440});
    } else {
      game.Skeleton_shumu = creature("Skeleton_shumu", {5000, -430});
      game.Skeleton_songshu = creature("Skeleton_songshu", {5330, -300});
      game.Skeleton_zuanshan = creature("Skeleton_zuanshan", {kObstacleX, -440});
      game.shandong = front.Image("shandong", {.anchor = Anchor::Left,
                                               .at = {kObstacleX, -250},
                                               .size = {700, 520},
                                               .pivot = Vec2{0.5f, 0.5f},
                                               .hidden = true});
      // Added after the ridge's three pictures, so the cave is fronts[7] and takes the eighth
      // front file.
      game.fronts.push_back(game.shandong->Get<Image>());
    }
  }
  // The car's places count from the screen's left edge, as the strips' do: it starts a fifth of the way in and leaves
  // at the screen's width and more.
  game.Skeleton_roadvehicle = holder.With<SkeletonView>("Skeleton_roadvehicle", {.anchor = Anchor::Left});
  const auto letters = holder.Child("letterParent", {.at = {0, 80}});
  game.letterParent = letters;
  for (int i = 0; i < adventure::kBags; ++i) {
    const auto bag =
        letters.With<SkeletonView>(fmt::format("Skeleton_letter{}", i), {.at = kBagsAt[i], .size = {300, 300}});
    // Nothing to see until BgMoveComplete lets it grow. LoadBag fills the sound source, and the
    // button is connected after the first drive.
    bag.node().scale = {};
    bag.Add<SoundSource>();
    bag.Add<Button>();
    game.bags[i] = bag;
  }
  game.Skeleton_tubiao = holder.With<SkeletonView>("Skeleton_tubiao", {.at = {0, 150}, .hidden = true});
  // The first goes without a number and the next is "Skeleton_yanhua2". They stay hidden until
  // their skeleton has loaded.
  for (size_t i = 0; i < game.fireworks.size(); ++i) {
    game.fireworks[i] = holder.With<SkeletonView>(
        i == 0 ? std::string("Skeleton_yanhua") : fmt::format("Skeleton_yanhua{}", i + 1), {.hidden = true});
  }
  // Children added later lie on top, so the mask covers landscape, car and bags, the title stands
  // above the mask, and the transition covers both.
  game.titlemask = holder.Blocker("titlemask", {.hidden = true}, palette::kDim);
  game.skeleton_adventuretitle = holder.With<SkeletonView>("skeleton_adventuretitle", {.hidden = true});
  game.Skeleton_transition = holder.With<SkeletonView>("Skeleton_transition", {.hidden = true});
  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
