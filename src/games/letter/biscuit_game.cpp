/*
 * Runs one belt stage in which biscuits ride a path tween through a roller zone and then a stamp
 * zone, where a timely press of the button puts a letter on them. Init picks the press or the bake
 * stage and fills the same members for both, so the zone handlers serve either one. The zones
 * pause and resume the path kept in the biscuit and talk to the button through isOnclick, istrue
 * and isnomiss. When the last biscuit's path completes, the press stage reloads the scene as the
 * bake stage, and the bake stage plays the closing show and leaves for the map.
 */
#include "games/letter/biscuit_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/physics/collider.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "games/letter/letter_frame.h"
#include "games/letter/level_end.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kDesign{2996, 1284};
constexpr Vec2 kBiscuitSize{230, 230};
constexpr float kPadMaskHeight = 550;
constexpr float kBeltY = -170;
// Zone centres along the belt, in the order in which a biscuit meets them.
constexpr float kRollerX = -520, kStampX = 420, kMissX = 1100;
constexpr float kFirstDelay = 1.5f, kLaunchGap = 1.8f, kCloneShow = 0.4f;
// The wait after kLaunchGap and before kCloneShow. The first clone appears after 1.8 + 3 + 0.4 =
// 5.2 seconds, a later one after 3.6 if a stamp was made since the last check and after 2.5 if
// not. A stamped biscuit stands still for 0.8 + 0.6 = 1.4 seconds, so its follower has to come
// later.
constexpr float kFirstWait = 3, kAfterRightWait = 1.4f, kAfterMissWait = 0.3f;
constexpr float kMissLock = 0.5f, kRepeatLock = 0.3f, kTrueLock = 0.3f, kSoundDelay = 0.2f;
constexpr float kStampDelay = 0.8f, kStampHold = 0.6f, kRollDelay = 2, kGrowSeconds = 2, kSlideSeconds = 1.6f;
// The roller's nudge is in the hall's own units, as the belt's waypoints are; the belt's next step covers it.
constexpr float kRollStart = 0.65f, kSlideBy = 5, kBakeDelay = 0.4f;
constexpr float kHandDelay = 2, kBlinkSeconds = 0.5f, kGuideTail = 1.1f;
constexpr float kSwitchPause = 1, kClosingSeconds = 2.8f;
constexpr int kBlinks = 3;
// Positions in a skeleton's animation list, not names, so they depend on the order of the
// animations in the bundles. Both machines of both stages are played with the same two numbers.
constexpr int kMachineWork = 2, kMachineSwitch = 3, kBeltRun = 2;
// The clip numbers index AudioClipArray and are checked against its size before use. The miss
// count is compared with "greater than", so the tip comes on the fourth entry without a stamp.
constexpr int kPressClip = 1, kBakeClip = 3, kMissTipClip = 6, kMissesBeforeTip = 3;

// Turns points of the game root's space into world points, because the biscuits hang under a
// shifted parent and their paths run in world space. The root's scale must be set before the call,
// as the points are not converted again.
template <size_t N>
std::vector<Vec2> WorldPoints(const Node& root, const std::array<Vec2, N>& points) {
  std::vector<Vec2> world;
  for (const Vec2 point : points) world.push_back(root.ToWorld(point));
  return world;
}

}  // namespace

// Scales the game to the screen's height and sets up what depends on that scale. This has to
// happen before MainPath, which converts the belt's points through gameRoot.
void MainGame::OnCreate() {
  GetMainInfo();
  const float ratio = Tools::IsPhone() ? Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference
                                       : Tools::ScreenHeight() / Tools::PadScreenHeight_Reference * 0.9f;
  gameRoot->scale = Vec2(ratio);
  Skeleton_gameend->node().scale = Vec2(0.8f);
  const Vec2 screen{Tools::ScreenWidth(), Tools::ScreenHeight()};
  // The dimmer is made larger than the screen: with a ratio of 1 it measures 1 + 1.2 = 2.2 screens
  // each way.
  Gameend->SetRectSize(screen + (ratio + 0.2f) * screen);
  if (!Tools::IsPhone()) {
    // Each mask stands on the game's frame and reaches past the screen's edge.
    const float frameEdge = kDesign.y / 2 * ratio;
    for (const auto& [mask, side] : {std::pair{topmaskimg, 1.f}, std::pair{bottommaskimg, -1.f}}) {
      mask->SetRectSize({Tools::ScreenWidth() + 100, kPadMaskHeight});
      mask->position = {0, side * frameEdge};
      mask->SetActive(true);
    }
  }
  // The lambda takes its values as parameters and captures nothing. Parameters are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  StartRoutine([](MainGame* self, float ratio) -> Routine {
    auto& art = LoadResources::ins();
    co_await Loaded(art.zuomian, art.truetip, art.bigage);
    self->zuomian->SetSprite(art.zuomian);
    self->truetip->Get<Image>()->SetSprite(art.truetip);
    self->Skeleton_load->SetData(art.bigage);
    self->Skeleton_load->node().scale = Vec2(ratio);
  }(this, ratio));
}

void MainGame::OnStart() {
  // A stage without biscuits has quit already; its guide would play behind the dialog and count as heard.
  if (Init()) StartRoutine(NoviceGuidanceTip());
  loadPage->SetActive(false);
  // The music sits on a node outside this canvas that can also have been kept from the press
  // stage, so leaving has to destroy it by name.
  GlobalControlLetter::Instance().onLeave.Connect(*this, [this] {
    if (letteraudio) letteraudio->StopAllClips();
    if (Node* music = FindNode("globalSound")) music->Destroy();
  });
}

void MainGame::OnDestroy() { ScreenBase::OnDestroy(); }

// Requests a picture and sets it on the image in the callback. Until that runs the image keeps its
// former sprite, which is why new biscuits are requested while still hidden.
void MainGame::ShowPicture(Image& image, const model::LetterBiscuitsList& file) {
  const Handle<Image> target = image;
  HttpRequest::Instance().GetLocalTexture2D(
      file.localPath, file.size,
      {image, [target](const TextureRef& texture) { target->SetSprite(Sprite(texture, {40, 40, 40, 42})); }});
}

// Fills a holder with two loop skeletons at ten times the scale and the main one, and returns the
// main view. If the bundle does not open, the error is logged and the views are still built with
// empty data, so the returned handle is set either way. A loop index that is negative or past the
// animations starts nothing.
Handle<SkeletonView> MainGame::BuildGroup(std::string_view bundle, std::string_view skeleton, Vec2 at,
                                          Handle<Node> holder, int loopIndex) {
  const std::string file = Tools::ABSpinePathNoFile() + std::string(bundle);
  auto opened = Bundle::Open(file);
  if (!opened) LogError("动画资源包不存在: {}", file);
  const auto load = [&](const std::string& name) { return opened ? LoadSkeleton(*opened, name) : SkeletonRef(); };
  Builder parent(*holder);
  Handle<SkeletonView> view;
  for (const std::string& name :
       {std::string("loop1_SkeletonData"), std::string("loop2_SkeletonData"), std::string(skeleton)}) {
    const bool isMain = name == skeleton;
    auto graphic = parent.With<SkeletonView>(name, {.scale = isMain ? 1.f : 10.f});
    graphic->SetData(load(name));
    graphic->hitTarget = false;
    if (isMain) view = graphic;
  }
  // The holder moves with each call, so a second group in the same holder shifts the first one
  // too. The slots in BuildBiscuitCanvas count on these same offsets.
  holder->position = at;
  if (loopIndex >= 0 && view->data() && loopIndex < std::ssize(view->data()->animations)) view->Loop(loopIndex);
  return view;
}

// Loads the stage's pictures, machines and button, and returns false after quitting the level if
// the stage has no biscuits. letteraudio is set first because the music branch and the guide use
// it.
bool MainGame::Init() {
  letteraudio = LetterAudio::Instances();
  auto& letters = GlobalControlLetter::Instance();
  letters.isglobalendgame = false;
  letters.Globallevel = levelProgress.CurrQuesIndex;
  const QuesContent& content = testDetail().quesContents;
  Log("pathtopic===={}", std::string_view(content.topic.localPath));
  HttpRequest::Instance().GetLocalTexture2D(
      content.topic.localPath, content.topic.size,
      {*bg, [this](const TextureRef& texture) { bg->SetSprite(Sprite(texture)); }});
  BuildGroup("action_lvdai", "chuansong_SkeletonData", {29, 82}, lvdaiparent, kBeltRun);
  Anniu_Skeleton = BuildGroup("action_anniu", "anniu_SkeletonData", {40, -108}, Anniuparent);
  globalgame = letters.Globalnum;
  Log("globalgame========{}", globalgame);
  // The bake stage puts its own two machines into nianyaskeleton and yazhiskeleton, so the zones
  // drive them without knowing the stage. They open with the switch animation that also closes the
  // press stage.
  if (bakes()) {
    Log("第二阶段");
    initialList = stepOneList = content.stovingList;
    nianyaskeleton = BuildGroup("action_yazhi", "yazhiji_SkeletonData", {133, 1462}, nianyaparent2);
    yazhiskeleton = BuildGroup("action_pentang", "pentang_SkeletonData", {54, 350}, hongkaoparent2);
    for (auto machine : {nianyaskeleton, yazhiskeleton}) {
      machine->timeScale = 2;
      machine->Play(kMachineSwitch);
    }
    Anniu_Skeleton->Play("animation4_switch2");
  } else {
    if (!content.backMusic.localPath.empty()) {
      Log("背景音乐==========");
      PlayBgmAudio(content.backMusic.localPath);
    } else {
      letteraudio->StopAllClips();
    }
    Log("第一阶段");
    initialList = stepOneList = content.pressList;
    nianyaskeleton = BuildGroup("action_nianya", "nianyaqi_SkeletonData", {-280, 962}, nianyaparent);
    yazhiskeleton = BuildGroup("action_hongkao", "hongkao_SkeletonData", {43, 875}, hongkaoparent);
  }
  if (initialList.empty()) {
    QuitLevel(*this, "网络数据异常");
    return false;
  }
  ShowPicture(*mainimg0->picture, initialList[0]);
  ShowPicture(*mainimg1->picture, initialList[0]);
  // The button is connected after the check for an empty list, so a stage that has quit does not
  // react to it.
  Option->onClick.Connect(*this, [this] { StartRoutine(OptionClick()); });
  return true;
}

void MainGame::PlayBgmAudio(std::string path) {
  // The music lives on a node of its own, which the bake stage's reload keeps.
  Node& holder = SceneRoot().AddChild("globalSound");
  globalSound = holder.Add<SoundSource>();
  // The clip arrives later, so isplaybg goes up only when it is in place; NoviceGuidanceTip waits
  // for that before it starts the music. On a failed fetch the flag is left as it was.
  StartRoutine([](MainGame* self, std::string path) -> Routine {
    const Result<ClipRef> clip = co_await FetchClip(std::move(path));
    if (!clip) {
      Log("音频播放错误:   {}", clip.failure().reason);
      co_return;
    }
    self->globalSound->clip = *clip;
    self->globalSound->loop = true;
    self->isplaybg = true;
  }(this, std::move(path)));
}

// Plays the spoken guide if it has not been heard to its end and its four clips are there, then
// starts the belt in either case. The button is locked meanwhile, as there is no biscuit to stamp
// yet.
Routine MainGame::NoviceGuidanceTip() {
  const auto& guide = letteraudio->AudioClipNoviceGuidance;
  const std::string tipKey = level_end::Key("tipfinish");
  if (Prefs().GetInt(tipKey) != 1 && guide.size() >= 4) {
    skeleton_xinshouEnd = BuildGroup("action_guide", "yindao_SkeletonData", {}, yindao);
    yindao->position = {580, 0};
    Option->interactable = false;
    skeleton_xinshouEnd->Play("speak1").OnComplete(*this, [this] { skeleton_xinshouEnd->Loop("speak2"); });
    // Hands over a clip and returns a wait of the clip's length, so each step below lasts as long
    // as its voice.
    const auto say = [this, &guide](int index) {
      letteraudio->CheckAudioSources(guide[index]);
      return Seconds(guide[index]->length());
    };
    co_await say(0);
    truetip->SetActive(true);
    co_await say(1);
    truetip->SetActive(false);
    handHandle->SetActive(true);
    tween::Sequence(*handSprite)
        .Wait(kHandDelay)
        .Append(tween::Fade(handSprite, 0, kBlinkSeconds).Loops(2 * kBlinks, Yoyo));
    co_await say(2);
    co_await say(3);
    skeleton_xinshouEnd->ClearTracks();
    skeleton_xinshouEnd->Play("jump").Mix(0);
    handHandle->SetActive(false);
    Option->interactable = true;
    // Stored after the last clip, so a guide that is left halfway plays again next time.
    Prefs().SetInt(tipKey, 1);
    co_await Seconds(kGuideTail);
    skeleton_xinshouEnd->node().SetActive(false);
  }
  // The belt starts before the wait for the music, because without a loaded clip the routine gets
  // no further than that wait.
  MainPath();
  co_await Until([this] { return isplaybg; });
  globalSound->Play();
}

// Sends off the first biscuit, which the scene already holds. seq always takes the newest path, so
// GameEnd must be called right after the last one is assigned; with a single biscuit that is here.
void MainGame::MainPath() {
  mainimg1->node().SetActive(true);
  seq = mainimg1->path =
      tween::Path(mainimg1->node(), WorldPoints(*gameRoot, pashposarrayFirst), PathTimeFirst, {.world = true})
          .Ease(Ease::Linear)
          .Delay(kFirstDelay);
  if (stepOneList.size() == 1) return GameEnd();
  StartRoutine(MainimgMove());
}

// Puts picture, Biscuit and collider on one node, because the zones look up the Biscuit on the
// node of the collider that touched them. mainimgParent must exist before the call.
Handle<Biscuit> MainGame::MakeBiscuit(std::string name, bool hidden) {
  auto image = Builder(*mainimgParent).Image(std::move(name), {.size = kBiscuitSize, .hidden = hidden});
  auto& biscuit = image.Add<Biscuit>();
  biscuit.picture = image;
  image.Add<BoxCollider>().node().tag = "Biscuit";
  return biscuit;
}

// Launches the biscuits after the first, one clone for each remaining picture. With 4 pictures i
// runs from 0 to 2 and shows pictures 1 to 3 as mainimg2 to mainimg4.
Routine MainGame::MainimgMove() {
  const int count = static_cast<int>(stepOneList.size());
  for (int i = 0; i <= count - 2; ++i) {
    co_await Seconds(kLaunchGap);
    // Reading the flag also clears it, so one stamp lengthens one wait. At i == 0 it is neither
    // read nor cleared, and a stamp made by then counts for the next biscuit.
    const float waittime = i == 0 ? kFirstWait : std::exchange(isnomiss, false) ? kAfterRightWait : kAfterMissWait;
    Log("{}=======生成饼干的时间{}", i, waittime);
    co_await Seconds(waittime);
    Option->interactable = true;
    const Handle<Biscuit> clone = MakeBiscuit(fmt::format("mainimg{}", i + 2), true);
    ShowPicture(*clone->picture, initialList[i + 1]);
    co_await Seconds(kCloneShow);
    clone->node().SetActive(true);
    seq = clone->path =
        tween::Path(clone->node(), WorldPoints(*gameRoot, pashposarray), PathTime, {.world = true}).Ease(Ease::Linear);
    if (mainindex < count) ++mainindex;
    if (i == count - 2) GameEnd();
  }
}

// Judges a press. The first one with a biscuit in the stamp zone only raises the flags: Stay makes
// the stamp and TrueonClick unlocks the button. A further press on the same biscuit gives a click
// and a lock of 0.3 seconds, and a press outside the zone a lock of 0.5, neither adding to the
// score.
Routine MainGame::OptionClick() {
  Log("点击了");
  tipaudio->Stop();
  Option->interactable = false;
  Anniu_Skeleton->timeScale = 2;
  Anniu_Skeleton->Play(bakes() ? "animation7_click2" : "animation3_click1");
  const SoundEnum stageSound = bakes() ? SoundEnum::pense : SoundEnum::yazimu;
  if (TruePos->isTrigger && !istrue) {
    istrue = isOnclick = true;
    Log("点击正确=================");
  } else if (TruePos->isTrigger) {
    Log("正确位置多次点击=====================");
    letteraudio->PlayAudio(SoundEnum::dianjiSound);
    co_await Seconds(kRepeatLock);
    Option->interactable = true;
    letteraudio->PlayAudio(stageSound);
    Anniu_Skeleton->Play(bakes() ? "animation6_idle" : "animation2_idle");
  } else {
    istrue = false;
    letteraudio->PlayAudio(SoundEnum::dianjiSound);
    co_await Seconds(kMissLock);
    Option->interactable = true;
    Log("点击错误=========");
    isOnclick = false;
  }
}

// Stay starts this once for a stamped biscuit, so the score rises by one for each. The letter
// sounds after 0.2 seconds, and the button comes back after 0.3.
Routine MainGame::TrueonClick() {
  yazhiskeleton->timeScale = bakes() ? 2 : 1.5f;
  yazhiskeleton->Play(kMachineWork);
  // The index is copied now, so the delayed sound names this stamp's letter whatever tuseindex
  // holds by then.
  const int stamp = TruePos->tuseindex;
  After(kSoundDelay, [this, stamp] { LetterSound(stamp); });
  co_await Seconds(kTrueLock);
  Option->interactable = true;
  letteraudio->PlayAudio(bakes() ? SoundEnum::pense : SoundEnum::yazimu);
  Anniu_Skeleton->Play(bakes() ? "animation6_idle" : "animation2_idle");
  ++GlobalControlLetter::Instance().Gradenums;
}

// The sound of the letter that is stamped, which is the one at the zone's index. The count of launched biscuits
// would name another letter, and runs past the stage's sounds on a belt with more biscuits than letters.
void MainGame::LetterSound(int index) {
  const QuesContent& content = testDetail().quesContents;
  const auto& sounds = bakes() ? content.secondAudioList : content.audioList;
  if (index >= 0 && index < std::ssize(sounds) && !sounds[index].localPath.empty()) {
    letteraudio->PlayAudio(sounds[index].localPath);
  } else {
    letteraudio->StopAllClips();
  }
}

// Turns the stamps of both stages into stars. The rate is cut to a whole number before it is
// compared: 19 of 24 is 79.17, becomes 79 and gives two stars, while 8 of 10 gives 80 and three. A
// level without pictures has rate 0 and gets one star.
void MainGame::StarNumEnd() {
  auto& letters = GlobalControlLetter::Instance();
  Log("积分总数===={}", letters.Gradenums);
  const QuesContent& content = testDetail().quesContents;
  const size_t total = content.pressList.size() + content.stovingList.size();
  const int rate = total == 0 ? 0 : static_cast<int>(static_cast<float>(letters.Gradenums) / total * 100);
  Log("总数==={}成功率===={}", total, rate);
  constexpr int kThreeStars = 79, kTwoStars = 59;
  main.starNums = rate > kThreeStars ? 3 : rate > kTwoStars ? 2 : 1;
  letters.Gradenums = 0;
  LoadScene("EndScene");
}

// Gives a biscuit leaving the roller the picture at mainindex and moves the index on. Past the end
// of the list the biscuit keeps its picture.
void MainGame::RanMainSpr(Biscuit& biscuit) {
  Log("换图============");
  if (mainindex < std::ssize(stepOneList)) ShowPicture(*biscuit.picture, stepOneList[mainindex]);
  if (mainindex < std::ssize(stepOneList)) ++mainindex;
}

// Hangs the end of the stage on the path that seq holds at this moment. The zones pause that same
// path, so a stamp on the last biscuit also delays the end.
void MainGame::GameEnd() {
  seq.OnComplete(*this, [this] {
    if (!bakes()) {
      for (auto machine : {nianyaskeleton, yazhiskeleton}) {
        machine->timeScale = 2;
        machine->Play(kMachineSwitch);
      }
      Anniu_Skeleton->Play("animation4_switch1");
    }
    Option->interactable = false;
    letteraudio->StopAllClips();
    StartRoutine(bakes() ? FinishLevel() : ChangeScene());
  });
}

Routine MainGame::ChangeScene() {
  letteraudio->PlayAudio(SoundEnum::changeSound);
  co_await Seconds(kSwitchPause);
  if (main.isThemeGameDownloadFixed) {
    DownloadchangeNew();
  } else {
    StartRoutine(Downloadchange());
  }
}

// Waits for the download to succeed or to be found damaged, showing the loading page if it is not
// ready yet. Damage is tested first and wins if both flags are up; its flag is lowered so that a
// later attempt starts afresh.
Routine MainGame::Downloadchange() {
  if (!main.isdownloadSucceed) {
    loadPage->SetActive(true);
    Skeleton_load->Loop("animation");
    Log("load页面=================");
  }
  co_await Until([this] { return main.isFilecorruption || main.isdownloadSucceed; });
  if (main.isFilecorruption) {
    Log("出现文件损坏的弹窗============================");
    QuitLevel(*this, "文件损坏046");
    main.isFilecorruption = false;
    co_return;
  }
  DownloadchangeNew();
}

void MainGame::DownloadchangeNew() {
  Log("进入下一阶段");
  // Must be set before the scene loads, as the new game's OnStart reads it to choose the stage.
  // The music node likewise has to be marked as kept before the load.
  GlobalControlLetter::Instance().Globalnum = 1;
  if (Node* music = FindNode("globalSound")) music->KeepAcrossScenes();
  LoadScene(std::string(CurrentLetterTheme().gameScene));
  main.isdownloadSucceed = false;
}

// Closes the level after the bake stage: it resets Globalnum for the next level, plays the ending
// and the settlement in turn, reports the result and loads the map. Each wait holds the next step
// back until the running voice or animation has had its time.
Routine MainGame::FinishLevel() {
  const LetterTheme& theme = CurrentLetterTheme();
  auto& letters = GlobalControlLetter::Instance();
  letters.Globalnum = 0;
  letters.isglobalendgame = true;
  if (&theme == &kLetters) Log("{}", levelProgress.CurrQuesIndex);
  level_end::TumboPos();
  level_end::ReportActivity();
  if (Node* music = FindNode("globalSound")) music->Destroy();
  letteraudio->StopAllClips();

  const auto ending = BuildGroup("action_jiewei", "jiewei_SkeletonData", {0, -100}, jieweiparent);
  // jieweiparent hangs under Gameend, so this also makes both closing animations visible.
  Gameend->SetActive(true);
  ending->Play("once");
  letteraudio->PlayAudio(SoundEnum::zfinishSound);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::zfinishSound));

  ending->node().SetActive(false);
  const auto closing = BuildGroup("action_jiesuan2", "jiesuan_SkeletonData", {0, -120}, jieweiparent);
  closing->node().scale = Vec2(0.8f);
  closing->Play("animation_start");
  // The letters draw one of two closing voices; the pinyin factory has one.
  if (theme.biscuitEndings[0] != theme.biscuitEndings[1]) {
    const int r = RandomInt(0, 2);
    Log("随机播发出现结算动画时的语音{}", r);
    letteraudio->PlayAudio(theme.biscuitEndings[r]);
  } else {
    letteraudio->PlayAudio(theme.biscuitEndings[0]);
  }
  letteraudio->PlayAudio(SoundEnum::bisdown);
  Log("播放结算动画");
  co_await Seconds(kClosingSeconds);

  letteraudio->PlayAudio(SoundEnum::gaizi);
  level_end::CalculateResults(*this);
  level_end::ReportFinish("1");
  co_await Seconds(theme.biscuitEndingSeconds);
  Log("动画播放结束");
  LoadScene(std::string(theme.map.scene));
}

// Picks the pictures a stamp leaves in this stage. tuseindex also indexes the stage's sounds in
// LetterSound, so both lists must be in the same order.
void TruePosCollJie2::OnStart() {
  const QuesContent& content = maingame->testDetail().quesContents;
  stepTwoList = GlobalControlLetter::Instance().Globalnum == 0 ? content.letterList : content.sprayList;
}

// Admits one biscuit at a time; another that enters before the first has left is ignored. The
// index moves on for missed biscuits too, which keeps the letters in step with the belt, and it
// wraps: in a list of 3, index 2 is followed by 0.
void TruePosCollJie2::Enter(Biscuit& biscuit) {
  Log("开始触发");
  if (isTrigger) return;
  isTrigger = true;
  inside = biscuit;
  ++tuseindex;
  ++misstipindex;
  Log("错过的次数========{}", misstipindex);
  // Counts entries since the last stamp. The first three pass, and the fourth plays the tip and
  // starts the count again.
  if (misstipindex > kMissesBeforeTip) {
    const auto& clips = LetterAudio::Instances()->AudioClipArray;
    if (kMissTipClip < std::ssize(clips)) maingame->tipaudio->Play(clips[kMissTipClip]);
    misstipindex = 0;
  }
  if (tuseindex >= std::ssize(stepTwoList)) tuseindex = 0;
}

// Runs while a biscuit overlaps the zone and waits for the button's flag. isend and stampMuted let
// a biscuit be stamped once, however long it stays. The path is paused, which holds the biscuit in
// the zone until yazhiSpr resumes it.
void TruePosCollJie2::Stay(Biscuit& biscuit) {
  if (inside.get() != &biscuit || biscuit.stampMuted || !maingame->isOnclick || isend) return;
  isend = true;
  StartRoutine(maingame->TrueonClick());
  biscuit.path.Pause();
  maingame->isnomiss = true;
  misstipindex = 0;
  StartRoutine(yazhiSpr(biscuit));
  biscuit.stampMuted = true;
}

// Swaps the picture 0.8 seconds into the stamp and lets the biscuit go at 1.4. tuseindex stays put
// meanwhile, because the standing biscuit keeps Enter closed. An index outside the list changes no
// picture, but the path still resumes.
Routine TruePosCollJie2::yazhiSpr(Handle<Biscuit> biscuit) {
  co_await Seconds(kStampDelay);
  if (tuseindex >= 0 && tuseindex < std::ssize(stepTwoList)) {
    maingame->ShowPicture(*biscuit->picture, stepTwoList[tuseindex]);
  }
  co_await Seconds(kStampHold);
  biscuit->path.Resume();
}

// Only the admitted biscuit reopens the zone. Clearing the press flags here keeps a press from
// carrying over to the next biscuit.
void TruePosCollJie2::Exit(Biscuit& biscuit) {
  if (inside.get() != &biscuit) return;
  inside = {};
  isTrigger = isend = false;
  maingame->istrue = maingame->isOnclick = false;
}

// Stops a biscuit under the roller and starts the machine, once for each biscuit. The press stage
// continues on a timer in collMainSpr, the bake stage when the machine's animation completes.
void RandomPosColl::Enter(Biscuit& biscuit) {
  if (biscuit.rollerMuted) return;
  Log("烘干触发");
  if (Randistigger) return;
  collisions = biscuit;
  biscuit.path.Pause();
  maingame->nianyaskeleton->Play(kMachineWork);
  // Connected on the first biscuit only; a connection for each would run completeEvent several
  // times per animation.
  if (!std::exchange(iscomplete, true)) {
    maingame->nianyaskeleton->completed.Connect(*this, [this](const std::string&) { completeEvent(); });
  }
  Randistigger = true;
  const auto& clips = LetterAudio::Instances()->AudioClipArray;
  const int clip = maingame->bakes() ? kBakeClip : kPressClip;
  if (clip < std::ssize(clips)) LetterAudio::Instances()->CheckAudioSources(clips[clip]);
  biscuit.rollerMuted = true;
  if (!maingame->bakes()) {
    StartRoutine(collMainSpr(biscuit));
    Log("碾压=============");
  }
}

// After 2 seconds the biscuit gets its new picture and grows from 0.65 to full size in another 2,
// so it stands for about 4 in all. The nudge takes 1.6 seconds and is over before the path resumes
// and sets the position again.
Routine RandomPosColl::collMainSpr(Handle<Biscuit> biscuit) {
  co_await Seconds(kRollDelay);
  maingame->RanMainSpr(*biscuit);
  biscuit->node().scale = Vec2(kRollStart);
  tween::Scale(biscuit->node(), 1, kGrowSeconds).OnComplete(*this, [biscuit] { biscuit->path.Resume(); });
  tween::MoveBy(biscuit->node(), {kSlideBy, 0}, kSlideSeconds);
}

// In the bake stage this changes the picture and frees the biscuit that Enter stored in
// collisions. The button is unlocked in both stages.
void RandomPosColl::completeEvent() {
  Log("碾压完成");
  if (maingame->bakes() && collisions) {
    StartRoutine(collHonggan(collisions));
    Log("烘干=============");
  }
  maingame->Option->interactable = true;
}

Routine RandomPosColl::collHonggan(Handle<Biscuit> biscuit) {
  maingame->RanMainSpr(*biscuit);
  biscuit->path.Resume();
  co_await Seconds(kBakeDelay);
  Log("===============");
}

// A biscuit that was ignored on entry must not reopen the roller while another is being worked on.
void RandomPosColl::Exit(Biscuit& biscuit) {
  if (collisions.get() == &biscuit) Randistigger = false;
}

// Builds the hidden canvas with the belt, the zones and the overlays, and fills the game's
// handles. The order matters where a step uses an earlier handle, as MakeBiscuit uses
// mainimgParent and Skeleton_gameend uses Gameend.
Node& BuildBiscuitCanvas(Builder parent) {
  const auto canvas = parent.Child("canvas_Biscuit", kFillHidden);
  MainGame& game = AddTwin<MainGame, PhoneticBiscuitsGame>(canvas);
  game.bg = canvas.Image("bg", kFill, {.mode = ImageMode::Cover});
  const auto root = canvas.Child("GameRoot", {.size = kDesign});
  game.gameRoot = root;
  game.zuomian = root.Image("zuomian", {.at = {0, kBeltY - 220}, .size = {3000, 360}});
  // Shifts each slot back by the offset BuildGroup will give its child, so the machine ends up at
  // the wanted place. For nianyaparent that is (-520, 90) - (-280, 962) = (-240, -872), and the
  // child's offset brings it back to (-520, 90). A changed offset in Init has to be changed here
  // too.
  const auto slot = [&](const char* name, Vec2 at, Vec2 given) {
    return root.Child(fmt::format("{}Slot", name), {.at = at - given}).Child(name);
  };
  game.lvdaiparent = slot("lvdaiparent", {0, kBeltY}, {29, 82});
  game.nianyaparent = slot("nianyaparent", {kRollerX, kBeltY + 260}, {-280, 962});
  game.hongkaoparent = slot("hongkaoparent", {kStampX, kBeltY + 260}, {43, 875});
  game.nianyaparent2 = slot("nianyaparent2", {kRollerX, kBeltY + 260}, {133, 1462});
  game.hongkaoparent2 = slot("hongkaoparent2", {kStampX, kBeltY + 260}, {54, 350});
  game.mainimgParent = root.Child("mainimgParent", {.at = {-1700, kBeltY}});

  game.mainimg0 = game.MakeBiscuit("mainimg0", true);
  game.mainimg1 = game.MakeBiscuit("mainimg1", false);
  // The parent stands at -1700, so the first biscuit waits at -1100 in the root's space.
  game.mainimg1->node().position = {600, 0};
  // The frame's right edge is at 2996 / 2 = 1498. The path ends 252 beyond it, more than half a
  // biscuit's 115, so a biscuit is wholly outside when its path completes.
  constexpr float kEnd = 1750;
  game.pashposarrayFirst = {{{-800, kBeltY},
                             {-450, kBeltY},
                             {-100, kBeltY},
                             {250, kBeltY},
                             {600, kBeltY},
                             {950, kBeltY},
                             {1300, kBeltY},
                             {1500, kBeltY},
                             {kEnd, kBeltY}}};
  game.pashposarray = {
      {{-1100, kBeltY}, {-500, kBeltY}, {100, kBeltY}, {700, kBeltY}, {1300, kBeltY}, {1500, kBeltY}, {kEnd, kBeltY}}};

  const auto zone = [&](const char* name, float x) {
    return Handle<BoxCollider>(root.Child(name, {.at = {x, kBeltY}, .size = {120, 200}}).Add<BoxCollider>());
  };
  // Gives null for a collider without a Biscuit, and the handlers below then do nothing.
  const auto biscuitOf = [](Collider& other) { return other.node().Get<Biscuit>(); };
  RandomPosColl& roller = AddTwin<RandomPosColl, PhoneticAppearPosColl>(root.Child("RandomPosColl"));
  roller.maingame = game;
  BoxCollider& rollerBox = *zone("RollerZone", kRollerX);
  rollerBox.onEnter.Connect(roller, [&roller, biscuitOf](Collider& other) {
    if (Biscuit* biscuit = biscuitOf(other)) roller.Enter(*biscuit);
  });
  rollerBox.onExit.Connect(roller, [&roller, biscuitOf](Collider& other) {
    if (Biscuit* biscuit = biscuitOf(other)) roller.Exit(*biscuit);
  });
  TruePosCollJie2& stamp = AddTwin<TruePosCollJie2, PhoneticTruePosColl>(root.Child("TruePos"));
  stamp.maingame = game;
  game.TruePos = stamp;
  BoxCollider& stampBox = *zone("TrueZone", kStampX);
  stampBox.onEnter.Connect(stamp, [&stamp, biscuitOf](Collider& other) {
    if (Biscuit* biscuit = biscuitOf(other)) stamp.Enter(*biscuit);
  });
  stampBox.onStay.Connect(stamp, [&stamp, biscuitOf](Collider& other) {
    if (Biscuit* biscuit = biscuitOf(other)) stamp.Stay(*biscuit);
  });
  stampBox.onExit.Connect(stamp, [&stamp, biscuitOf](Collider& other) {
    if (Biscuit* biscuit = biscuitOf(other)) stamp.Exit(*biscuit);
  });
  MissPosColl& miss = AddTwin<MissPosColl, PhoneticMissPosColl>(zone("MissPosColl", kMissX)->node());
  miss.TruePos = stamp;
  miss.maingame = game;

  // The press button stands far enough inside a phone's lower edge for a thumb, and clear of the belt above it.
  constexpr Vec2 kPressAt{880, -416};
  // Uses the same correction as the slots: (840, -308) plus BuildGroup's (40, -108) puts the
  // button's animation on the press area at (880, -416).
  game.Anniuparent = root.Child("AnniuSlot", {.at = kPressAt - Vec2{40, -108}}).Child("Anniuparent");
  game.Option = root.Button("Option", {.at = kPressAt, .size = {340, 340}}, {.color = kClear});
  game.truetip = root.Image("truetip", {.at = {kStampX, kBeltY}, .size = {300, 300}, .hidden = true});
  game.yindao = root.Child("yindao", {.size = {600, 600}});
  game.handHandle = root.Child("handHandle", {.at = kPressAt + Vec2{80, -90}, .hidden = true});
  game.handSprite = Builder(*game.handHandle).Image("handSprite", {.size = {200, 200}}, {.art = "ui/hand"});
  game.jieweiparent = root.Child("jieweiparent");
  // The pivot sets the way a mask grows from the frame's edge: 0 lets the ceiling reach upwards, 1
  // lets the floor reach downwards.
  const auto mask = [&](const char* name, const char* art, float pivotY) -> Handle<Node> {
    return canvas.Image(name, {.pivot = Vec2{0.5f, pivotY}, .hidden = true}, {.art = art, .mode = ImageMode::Tiled})
        .node();
  };
  game.topmaskimg = mask("topmaskimg", "letterbiscuit/ceiling", 0);
  game.bottommaskimg = mask("bottommaskimg", "letterbiscuit/floor", 1);
  game.Gameend = canvas.Blocker("Gameend", {.hidden = true}, palette::kInk.WithAlpha(0.5f));
  game.Skeleton_gameend = Builder(*game.Gameend).With<SkeletonView>("Skeleton_gameend");
  // Moved under the dimmer so that the closing animations show and hide with it.
  game.jieweiparent->SetParent(*game.Gameend);
  // The loading scene's meadow, so that a damaged stage's error over it shows a dimmed scene as everywhere else.
  game.loadPage = canvas.Image("loadPage", kFillHidden, {.art = "loading/background", .mode = ImageMode::Cover});
  game.Skeleton_load = Builder(*game.loadPage).With<SkeletonView>("Skeleton_load", {.size = {600, 600}});
  game.tipaudio = canvas.With<SoundSource>("tipaudio");
  return canvas;
}

}  // namespace tumbo
