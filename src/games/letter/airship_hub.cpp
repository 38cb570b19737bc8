/*
 * Runs the rocket flight between the companion choice and the letter game, with two tries at
 * saying each of three drawn letters. RecordOnce opens a letter, OnUpdate ends a try by loudness
 * or countdown, Answer replies, and RecordTwo opens the second try or moves on to AirshipFlyed,
 * which leads to the next letter or to Land. stageindex picks the letter, flyindex the leg and
 * recordindex the try; the routines share these and the recording flags. The scene and the pools
 * must be ready before Inits starts the chain.
 */
#include "games/letter/airship_hub.h"

#include "assets/load_resources.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/audio/microphone.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"
#include "util/recorder.h"
#include "util/wav.h"

namespace tumbo {
namespace {

// What the hub shows and plays for one companion. person() is the row number; the row number plus
// one selects the bundle folder and ends the rocket's animation names, as in "idle2" for row 1.
struct HubCompanion {
  const char* walk;
  const char* walkAsset;
  const char* skin;
  const char* fly;
  const char* flyAsset;
  Vec2 flyAt;
  const char* scene;
  const char* sceneAsset;
  const char* alien;  // None for zirra.
  const char* alienAsset;
  const char* landing;  // What the landing place plays.
  const char* clips;
};

constexpr HubCompanion kCompanions[] = {
    {"action_jwwalk",
     "tumboxin_SkeletonData",
     "lv",
     "action_jwflyland",
     "tumbojiangluoqifei_SkeletonData",
     {0, 120},
     "action_jwscene",
     "changjing_SkeletonData",
     "action_jwalien",
     "jiqiren_SkeletonData",
     "animation",
     "jw"},
    {"action_zrwalk",
     "zr_SkeletonData",
     "lvyin",
     "action_zrflyland",
     "zrjiangluoqifei_SkeletonData",
     {0, 0},
     "action_zrscene",
     "zrchangjing_SkeletonData",
     nullptr,
     nullptr,
     "idle",
     "zr"},
    {"action_pndwalk",
     "pindle1_SkeletonData",
     nullptr,
     "action_pndflyland",
     "pindlejiangluoqifei_SkeletonData",
     {0, 40},
     "action_pndscene",
     "pindlechangjing_SkeletonData",
     "action_pndalien",
     "waixingr_SkeletonData",
     "idle",
     "pnd"},
};

constexpr Vec2 kWalkInFrom{1610, -230};
constexpr float kWalkInX = 543, kWalkInSeconds = 3;
constexpr float kLetterPause = 1.5f, kTakeoffWait = 9.5f, kLegPause = 3, kRocketY = -350, kJunkFrom = 1000;
constexpr float kJunkSeconds = 3.5f, kLaserWait = 2, kLeaveSeconds = 2, kLandAfter = 1.8f;
constexpr Vec2 kWalkOutFrom{0, -95}, kWalkOutTo{510, -300};
constexpr float kWalkOutSeconds = 2.5f, kTransitionWait = 2;
constexpr int kLoudnessWindow = 128;
constexpr float kLoudnessScale = 99, kLoggedLoudness = 20;
// The row whose landing also shows zirra_star.
constexpr int kSilentZirra = 1;
constexpr char kRefusal[] = "录音权限未授权，请在设置画面开启录音权限";
// DrawThree wants a name for each letter of the level, so with these four names an adventure level
// can have three or four letters; a longer list is turned down.
constexpr const char* kAdventureLetters[] = {"W", "X", "Y", "Z"};

std::vector<std::string> Paths(const std::vector<model::SoundData>& sounds) {
  std::vector<std::string> paths;
  for (const model::SoundData& sound : sounds) paths.emplace_back(sound.localPath);
  return paths;
}

}  // namespace

// Moves three random entries from the pools to the drawn lists. The pools are parallel: the same
// index is taken and erased in each, so a letter keeps its own sound, picture and name, and no
// entry comes twice. All sizes are checked before the first draw, so a false return leaves the hub
// unchanged. Of five letters, three end up drawn and two stay in the pool.
bool DrawThree(HubLetters& hub, bool picturesPool, bool namesPool) {
  constexpr int kDrawn = 3;
  const size_t count = hub.letters.size();
  if (count < kDrawn || hub.sounds.size() < count) return false;
  if ((picturesPool && hub.gamePictures.size() < count) || (namesPool && hub.gameNames.size() < count)) return false;
  for (int draw = 0; draw < kDrawn; ++draw) {
    const int r = RandomInt(0, static_cast<int>(hub.letters.size()));
    hub.drawn.push_back(hub.letters[r]);
    hub.drawnSounds.push_back(hub.sounds[r]);
    hub.letters.erase(hub.letters.begin() + r);
    hub.sounds.erase(hub.sounds.begin() + r);
    if (picturesPool) {
      hub.drawnPictures.push_back(hub.gamePictures[r]);
      hub.gamePictures.erase(hub.gamePictures.begin() + r);
    }
    if (namesPool) {
      hub.drawnNames.push_back(hub.gameNames[r]);
      hub.gameNames.erase(hub.gameNames.begin() + r);
    }
  }
  return true;
}

// Gives the highest sample times 99, a linear measure. The search starts at 0, so negative samples
// don't count and an empty window gives 0; a peak of 0.25 gives 24.75.
float MainGameAirship::Loudness(std::span<const float> samples) {
  float highest = 0;
  for (const float sample : samples) highest = std::max(highest, sample);
  return highest * kLoudnessScale;
}

int MainGameAirship::person() const { return static_cast<int>(GlobalControlLetter::Instance().airperson); }

// Clip numbers follow the flight: 0 comes before the first letter, 1 to 4 answer the tries, 5 to 9
// belong to the legs in the air and 10 to the landing. A number past the end of the list plays
// nothing.
void MainGameAirship::Play(int clip) {
  if (clip < std::ssize(PersonCliplist)) letteraudio->CheckAudioSources(PersonCliplist[clip]);
}

// A missing clip counts as 0 seconds, so a routine that waits for it goes straight on instead of
// failing.
float MainGameAirship::Length(int clip) const {
  return clip < std::ssize(PersonCliplist) && PersonCliplist[clip] ? PersonCliplist[clip]->length() : 0;
}

void MainGameAirship::OnCreate() {
  GetMainInfo();
  letteraudio = LetterAudio::Instances();
  bg->SetRectSize({Tools::ScreenWidth(), 3000});
  bg1->SetRectSize({Tools::ScreenWidth(), 3000});
  // Both tiles are 3000 high and have their pivot at the bottom, so this one starts right on top
  // of the other. AirshipBgMove counts on the same height.
  bg1->position = {0, 3000};
  soundmask->SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
  ratio = Tools::IsPhone() ? Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference
                           : Tools::ScreenWidth() / Tools::PadScreenWidth_Reference;
  if (!Tools::IsPhone()) Log("平板");
  for (Node* scaled : {progressbar.get(), &PersonGraphic->node(), soundparent.get(), &Skeleton_rocket->node(),
                       &Skeleton_s1->node(), &Skeleton_fly->node(), &Skeleton_spacejunk->node(),
                       &Skeleton_scene->node(), &Skeleton_alien->node(), &Skeleton_transition->node()}) {
    scaled->scale = Vec2(ratio);
  }
  Tools::RectAdapt(*zirra_star);
  BindUIEvent({UIEventCode::RecoverybgAudio});
  // Clear until the preload cache has their pictures.
  for (Image* image : {letterkuang.get(), zirra_star->Get<Image>()}) image->SetSprite(Art("Common/Images/blank"));
  for (int i = 0; i < 3; ++i) {
    for (Handle<Node> held : {personstars[i], rates[i]}) held->Get<Image>()->SetSprite(Art("Common/Images/blank"));
  }
  // The object is passed as a parameter because a coroutine keeps its parameters in its own frame.
  // A captured this would live in the temporary lambda, which is gone by the time the pictures
  // have loaded.
  StartRoutine([](MainGameAirship* self) -> Routine {
    auto& art = LoadResources::ins();
    co_await Loaded(art.jindudi1, art.jindudi2, art.jindudi3, art.kuang, art.qqqiu, art.star01, art.star02, art.star03,
                    art.jindu5, art.jindu1, art.jindu4);
    const Sprite* bars[] = {&art.jindudi1, &art.jindudi2, &art.jindudi3};
    const Sprite* stars[] = {&art.star01, &art.star02, &art.star03};
    const Sprite* segments[] = {&art.jindu5, &art.jindu1, &art.jindu4};
    for (int i = 0; i < 3; ++i) {
      self->jindudi[i]->SetSprite(*bars[i]);
      self->personstars[i]->Get<Image>()->SetSprite(*stars[i]);
      self->rates[i]->Get<Image>()->SetSprite(*segments[i]);
    }
    self->letterkuang->SetSprite(art.kuang);
    self->zirra_star->Get<Image>()->SetSprite(art.qqqiu);
  }(this));
}

void MainGameAirship::ExecuteUIEvent(UIEventCode code, const EventData&) {
  // The pause window starts every sound again as it closes; the music stays silent while the child is heard.
  if (code == UIEventCode::RecoverybgAudio && isvolume) bgaudio->Pause();
}

// NetWorkLoadres comes first because Inits walks in the figure that it loads. When BuildPools
// fails, the level quits before Inits, so no try can start without its letter.
void MainGameAirship::OnStart() {
  NetWorkLoadres();
  if (!BuildPools()) return QuitLevel(*this, "网络数据异常");
  Inits();
  Skeleton_fly->Loop("empty");
}

// Loads the pictures, the music and the skeletons, and sets what depends on the companion: clips,
// star, landing place and rocket animation names. The background, music and landing lists are
// checked for size first, so a level without one of them still flies.
void MainGameAirship::NetWorkLoadres() {
  const QuesContent& content = testDetail().quesContents;
  ShowLevelSkeleton(*Skeleton_s1, "action_choicebg", "s1_SkeletonData", {}).Loop("idle");
  const auto show = [](Handle<Node> target) {
    return [target](const TextureRef& texture) { target->Get<Image>()->SetSprite(Tools::CreateSprite(texture, true)); };
  };
  HttpRequest::Instance().GetLocalTexture2D(content.back.localPath, content.back.size, {*bg2, show(bg2)});
  if (!content.recordBackList.empty()) {
    const model::ImageFile& sky = content.recordBackList[0];
    HttpRequest::Instance().GetLocalTexture2D(sky.localPath, sky.size,
                                              {*bg, [this](const TextureRef& texture) {
                                                 for (auto tile : {bg, bg1}) {
                                                   tile->Get<Image>()->SetSprite(Tools::CreateSprite(texture, true));
                                                 }
                                               }});
  }
  if (!content.recordAudioList.empty()) {
    HttpRequest::Instance().GetAudio(content.recordAudioList[0].localPath, {*bgaudio, [this](const ClipRef& clip) {
                                                                              bgaudio->loop = true;
                                                                              bgaudio->Play(clip);
                                                                            }});
  }
  ShowLevelSkeleton(*Skeleton_rocket, "action_rocket", "huojian_SkeletonData", {});
  ShowLevelSkeleton(*Skeleton_spacejunk, "action_spacejunk", "laji_SkeletonData", {0, kJunkFrom});
  ShowLevelSkeleton(*soundAnim, "action_mike", "maikefeng_SkeletonData", {190, 80});

  const int who = person();
  const HubCompanion& companion = kCompanions[who];
  ShowLevelSkeleton(*PersonGraphic, companion.walk, companion.walkAsset, kWalkInFrom, who + 1);
  if (companion.skin) {
    PersonGraphic->SetSkin(companion.skin);
    PersonGraphic->Reinitialize();
  }
  const std::string n = std::to_string(who + 1);
  rocketidle = "idle" + n;
  rocketattack = "attack" + n;
  rocketinsuff = "insufficient" + n;
  rocketspeak = "speak" + n;
  rocketinsuffspeak = "insufficientspeak" + n;
  ShowLevelSkeleton(*Skeleton_fly, companion.fly, companion.flyAsset, companion.flyAt, who + 1);
  personstars[who]->SetActive(true);
  PersonCliplist = companionClips[who];
  if (who < std::ssize(content.starBackList)) {
    const model::ImageFile& land = content.starBackList[who];
    HttpRequest::Instance().GetLocalTexture2D(land.localPath, land.size, {*landbg, show(landbg)});
  }
  ShowLevelSkeleton(*Skeleton_scene, companion.scene, companion.sceneAsset, {});
  if (companion.alien) {
    ShowLevelSkeleton(*Skeleton_alien, companion.alien, companion.alienAsset, {});
  } else {
    // This companion has no alien; Land makes the same test before it plays the alien's animation.
    Skeleton_alien->node().SetActive(false);
  }
  // flycompleteevent reads this list of animation names by position.
  personanis = AnimMix(*PersonGraphic);
  PersonGraphic->Loop("walk");
  ShowLevelSkeleton(*Skeleton_transition, "action_transition", "zhuan_SkeletonData", {});
}

// Fills the pools, draws the three letters and, for a theme that hands its letters over, passes
// the result to the next game through GlobalControlLetter. The bridge and penalty games need a
// picture for each letter, the balloon and adventure games a name. A pool that is too short gives
// false before anything is handed over.
bool MainGameAirship::BuildPools() {
  QuesContent& content = testDetail().quesContents;
  const AirshiptoGame game = GlobalControlLetter::Instance().airtogame;
  for (size_t i = 0; i < content.letterList.size(); ++i) {
    // The name records the position in the level's list and so still tells the letters apart after
    // the random draw. content is a reference, so the level's own data gets these names.
    content.letterList[i].name = fmt::format("airletter{}", i);
    pools.letters.push_back(content.letterList[i]);
  }
  pools.sounds = Paths(content.letterAudioList);
  // Only a theme that hands its letters on draws them from the game's pool; the pinyin games check their own.
  const bool handsOver = CurrentLetterTheme().handsOverPools;
  const bool pictures = handsOver && (game == AirshiptoGame::BridgeGame || game == AirshiptoGame::Penaltykick);
  const bool names = handsOver && (game == AirshiptoGame::BallomsGame || game == AirshiptoGame::AdventureGame);
  if (pictures && game == AirshiptoGame::BridgeGame) pools.gamePictures = content.bridgeLetterList;
  if (pictures && game == AirshiptoGame::Penaltykick) {
    for (size_t i = 0; i < content.penaltyLetterList.size(); ++i) {
      content.penaltyLetterList[i].name = fmt::format("Penalty{}", i);
      pools.gamePictures.push_back(content.penaltyLetterList[i]);
    }
  }
  if (names && game == AirshiptoGame::BallomsGame) {
    // The balloons are skins of one skeleton; the first is its plain look.
    const SkeletonRef balloons = LevelSkeleton("action_balloms", "qiu_SkeletonData");
    // Without the skeleton the loop adds no names, and DrawThree then fails for want of them.
    for (size_t i = 1; balloons && i < balloons->skins.size(); ++i) {
      Log("动画片段名称:  {}", balloons->skins[i].name);
      pools.gameNames.push_back(balloons->skins[i].name);
    }
  }
  if (names && game == AirshiptoGame::AdventureGame)
    pools.gameNames.assign(std::begin(kAdventureLetters), std::end(kAdventureLetters));
  if (!DrawThree(pools, pictures, names)) return false;
  // With no game to hand the letters to, the draw serves the hub alone.
  if (!handsOver || game == AirshiptoGame::gamedefault) return true;

  auto& letters = GlobalControlLetter::Instance();
  if (pictures) {
    // The three drawn entries and the leftovers are handed over in separate lists. The sounds
    // below are split the same way, so a position in a list means the same letter in its sound
    // list.
    letters.airletterlist = pools.drawnPictures;
    letters.airnoletterlist = pools.gamePictures;
  } else {
    letters.Bairletterlist = pools.drawnNames;
    letters.Bairnoletterlist = pools.gameNames;
  }
  letters.airsoundlist = pools.drawnSounds;
  letters.airnosoundlist = pools.sounds;
  return true;
}

void MainGameAirship::Inits() {
  secondTime = recordtime;
  count_txt->text = std::to_string(secondTime);
  // The first letter waits for the end of the walk-in. Clip 0 starts here, and RecordOnce waits
  // until it has been spoken.
  tween::MoveX(PersonGraphic->node(), kWalkInX * ratio, kWalkInSeconds).OnComplete(*this, [this] {
    PersonGraphic->Play("idlezheng");
    Play(0);
    StartRoutine(RecordOnce());
  });
}

// Shows the letter at stageindex, says it and opens its first try. Before takeoff the companion
// finishes clip 0 first; for the later letters AirshipFlyed has already waited for the spoken
// line. DrawThree has made sure of three letters, which covers stageindex 0 to 2.
Routine MainGameAirship::RecordOnce() {
  if (flyindex < 1) {
    co_await Seconds(0.2f);
    PersonGraphic->Loop("speak2");
    co_await Seconds(Length(0));
    PersonGraphic->Loop("idlezheng");
  }
  const model::LetterBiscuitsList& letter = pools.drawn.at(stageindex);
  HttpRequest::Instance().GetLocalTexture2D(
      letter.localPath, letter.size,
      {*letterimg, [this](const TextureRef& t) { letterimg->SetSprite(Tools::CreateSprite(t, true)); }});
  soundmask->SetActive(true);
  PlayLetterSounds();
  soundAnim->Play("appear");
  Log("==================播放麦克风出现动画");
  // Music from the speaker would add to the loudness that Volume measures, so it rests during a
  // try; RecordTwo starts it again.
  bgaudio->Pause();
  co_await Seconds(kLetterPause);
  // The pinyin craft shows a fresh count for every sound; the letter craft's text keeps its last value until it ticks.
  if (CurrentLetterTheme().redrawsCountdown) count_txt->text = std::to_string(secondTime);
  // Only the first letter takes the way through the permission test; the second and third start
  // recording directly.
  StartRoutine(flyindex < 1 ? PermissionRecord() : StartRecord());
  // The flag works the other way round from its name: true stops the clock in OnUpdate, false lets
  // it run.
  iscountdown = false;
}

// Tests the permission after half a second and starts the first take. On a refusal it shows the
// message and starts no take; the countdown is not tied to this routine, since RecordOnce starts
// it by itself.
Routine MainGameAirship::PermissionRecord() {
  co_await Seconds(0.5f);
  if (host::HasPermission(kRecordPermission)) {
    bgaudio->Pause();
    StartRoutine(StartRecord());
    co_return;
  }
  Log("再次获取权限,被拒绝");
  DispatchUIEvent(UIEventCode::ShowErrorText, std::string(kRefusal));
}

// A letter without a sound stops the running clips, so that no earlier voice is taken for its
// name.
void MainGameAirship::PlayLetterSounds() {
  const std::string& sound = pools.drawnSounds.at(stageindex);
  sound.empty() ? letteraudio->StopAllClips() : letteraudio->PlayAudio(sound);
}

// Records one try and writes it to a file. ring holds the open clip, which Volume reads while the
// take runs, and is emptied when the take is over. The take keeps asking isMicRecordFinished
// whether to stop; Volume and the countdown both set it.
Routine MainGameAirship::StartRecord() {
  if (waitPlayAudio) {
    Log("清除上一次音频");
    waitPlayAudio = {};
  }
  soundAnim->Loop("idle");
  // A take starts unstopped, as the song recorder's does: the stop of the sound before would otherwise end this
  // sound's first try at once, unheard.
  isMicRecordFinished = false;
  // onHalfBegun turns the loudness check on only while the try is still open. Without that test a
  // late start could set isvolume again after the companion's answer.
  waitPlayAudio = co_await RecordTake({.shouldStop = [this] { return isMicRecordFinished; },
                                       .silentLeadIn = CurrentLetterTheme().silentLeadIn,
                                       .onOpen = [this](const ClipRef& opened) { ring = opened; },
                                       .onHalfBegun = [this] { isvolume = !isMicRecordFinished; }});
  Log("录音结束");
  ring = {};
  if (!waitPlayAudio) co_return;
  const std::filesystem::path file = std::filesystem::path(Tools::PersistentDataFolder()) / "soundRec.wav";
  // A failed save is only logged; the flight doesn't wait for the file.
  if (const Result<> saved = SaveWav(*waitPlayAudio, file); !saved) {
    LogError("{}", saved.failure().reason);
  }
}

// Ends a try in one of two ways. Volume runs first and on a loud sound sets iscountdown, so the
// check after it returns before the countdown can answer the same try as well. Otherwise the clock
// reaches 0 and the try counts as not heard.
void MainGameAirship::OnUpdate() {
  if (isvolume) Volume();
  if (iscountdown) return;
  totaltime += DeltaTime();
  // Frame times add up until a full second is reached, so the number changes on the first frame at
  // or past that second.
  if (totaltime >= 1) {
    --secondTime;
    count_txt->text = std::to_string(secondTime);
    totaltime = 0;
  }
  if (secondTime > 0) return;
  iscountdown = isMicRecordFinished = true;
  isvolume = false;
  Answer(1, 2, false);
}

// Measures the newest stretch of the running take and ends the try once it reaches correctVoluem.
// It does nothing while no clip is open or the microphone isn't filling this one.
void MainGameAirship::Volume() {
  Microphone& microphone = Get<Microphone>();
  if (!ring || !microphone.IsFilling(ring)) return;
  // The window of 128 samples starts 129 behind the write position, so it stays clear of the
  // samples being written: at position 1000 it begins at 871 and ends with 998. The next check
  // skips the take's beginning; the first position that gets through is 258.
  const int p = microphone.position() - (kLoudnessWindow + 1);
  if (p <= kLoudnessWindow) return;
  std::array<float, kLoudnessWindow> newest{};
  ring->Read(newest, p);
  const float v = Loudness(newest);
  if (v > kLoggedLoudness) Log("录音音量分贝==========={}", v);
  if (v < correctVoluem) return;
  // The three flags stop the clock, the take and the measuring together, so this try can't be
  // answered twice.
  iscountdown = isMicRecordFinished = true;
  isvolume = false;
  StartRoutine(VolumeSound());
}

Routine MainGameAirship::VolumeSound() {
  soundAnim->Loop("lu");
  co_await NextFrame();
  Answer(1, 2, true);
}

// The companion's answer to an attempt: clips 1 and 3 when the child was heard, 2 and 4 when not.
void MainGameAirship::Answer(int loudClip, int quietClip, bool loud) {
  // recordindex is 0 in the first try and 1 in the second, so a second try that was heard gives 1
  // + 2 * 1 = 3. It is raised only after the choice, and RecordTwo branches on the raised value.
  const int clip = (loud ? loudClip : quietClip) + 2 * recordindex;
  // A clip past the end becomes an empty reference, for which RecordTwo waits 0 seconds.
  standardclip = clip < std::ssize(PersonCliplist) ? PersonCliplist[clip] : ClipRef();
  letteraudio->CheckAudioSources(standardclip);
  // Heard, the companion answers once; when the countdown ran out it talks on until it turns back to the letter.
  if (loud) {
    PersonGraphic->Play("speak2");
  } else {
    PersonGraphic->Loop("speak2");
  }
  // flyindex is 2 while the second letter is tried, so the rocket keeps its "insufficient"
  // animations through both answers.
  Skeleton_rocket->Loop(flyindex == 2 ? rocketinsuffspeak : rocketspeak);
  ++recordindex;
  StartRoutine(RecordTwo());
}

// Waits for the answer to end and then branches on recordindex: 1 says the same letter again and
// opens its second try, 2 closes the letter and resets the counters. After that stageindex picks
// what happens: takeoff after the first letter, flying on after the second, shooting the junk
// after the third. Each branch ends by starting AirshipFlyed.
Routine MainGameAirship::RecordTwo() {
  bgaudio->Play();
  co_await Seconds(standardclip ? standardclip->length() : 0);
  PersonGraphic->Loop("idlezheng");
  Skeleton_rocket->Loop(flyindex == 2 ? rocketinsuff : rocketidle);
  soundAnim->Loop("idle");
  if (recordindex == 1) {
    Log("第二次录音开始==============");
    secondTime = recordtime;
    count_txt->text = std::to_string(secondTime);
    PlayLetterSounds();
    bgaudio->Pause();
    co_await Seconds(kLetterPause);
    // The flags are cleared before the take starts, so the clock and the take both begin open.
    // isvolume may be on this early because Volume returns while ring is empty.
    iscountdown = isMicRecordFinished = false;
    isvolume = true;
    StartRoutine(StartRecord());
    Log("停止倒计时");
    co_return;
  }
  Log("录音结束=============");
  soundmask->SetActive(false);
  soundAnim->ClearTracks();
  isvolume = false;
  iscountdown = isMicRecordFinished = true;
  secondTime = recordtime;
  recordindex = 0;
  if (stageindex == 0) {
    co_await Seconds(0.5f);
    PersonGraphic->node().SetActive(false);
    rocketflyAnimPlay();
    // This is a fixed time and isn't tied to the end of the animations in rocketflyAnimPlay, so it
    // has to change along with their length. Only then does the launch picture give way to the
    // moving sky.
    co_await Seconds(kTakeoffWait);
    bg2->SetActive(false);
    isbgmove = true;
    Skeleton_rocket->node().SetActive(true);
    Skeleton_rocket->Loop(rocketidle);
    Skeleton_rocket->node().position = {0, kRocketY * ratio};
    stageindex = 1;
    StartRoutine(AirshipFlyed());
  } else if (stageindex == 1) {
    Log("第二次录音完成");
    isbgmove = true;
    stageindex = 2;
    rates[1]->SetActive(true);
    Skeleton_rocket->Loop(rocketspeak);
    Play(7);
    // The next leg is started a second before the line ends, and that leg's own pause covers the
    // rest. The lower bound of 0 is for a missing clip, whose length of 0 would give -1.
    co_await Seconds(std::max(0.f, Length(7) - 1));
    Skeleton_rocket->Loop(rocketidle);
    StartRoutine(AirshipFlyed());
  } else if (stageindex == 2) {
    rates[2]->SetActive(true);
    Skeleton_rocket->Play(rocketattack);
    Skeleton_spacejunk->Play("scatter");
    letteraudio->PlayAudio(SoundEnum::Lasersound);
    co_await Seconds(kLaserWait);
    Skeleton_spacejunk->node().SetActive(false);
    isbgmove = true;
    Skeleton_rocket->Loop(rocketspeak);
    Play(9);
    co_await Seconds(std::max(0.f, Length(9) - 1));
    Skeleton_rocket->Loop(rocketidle);
    StartRoutine(AirshipFlyed());
  }
  Log("停止倒计时");
}

// Plays the takeoff as a chain of three animations, each started by the end of the one before.
// When the skeleton lacks the theme's check animation, the chain is skipped and logged; RecordTwo
// goes on after its fixed wait either way.
void MainGameAirship::rocketflyAnimPlay() {
  Skeleton_fly->node().SetActive(true);
  const std::vector<std::string> anis = {"appear", "idle", "qifei"};
  const std::string check(CurrentLetterTheme().takeoffCheck);
  if (!Skeleton_fly->data() || !Skeleton_fly->data()->Has(check)) {
    LogError("{} 动画不存在", anis.front());
    return;
  }
  Skeleton_fly->Play("appear");
  Skeleton_fly->completed.Connect(*this, [this, anis](const std::string&) {
    // curr_Index counts finished animations. After "appear" it is 0 and "idle" follows, after
    // "idle" it is 1 and "qifei" follows with its sound, and after "qifei" it is 2, where 2 + 1
    // equals the list's length and the figure is hidden.
    if (curr_Index + 1 == std::ssize(anis)) Skeleton_fly->node().SetActive(false);
    const int step = curr_Index++;
    if (step == 0) Skeleton_fly->Play("idle");
    if (step == 1) {
      Skeleton_fly->Play("qifei");
      letteraudio->PlayAudio(SoundEnum::Takeoffsound);
    }
  });
}

// Flies one leg after a pause of 3 seconds; flyindex says which. Legs 0 and 1 run on to the second
// letter, legs 2 and 3 bring the junk and the third letter, and leg 4 leaves for the landing. A
// leg sets flyindex for its successor, then either starts this routine again or hands over to
// RecordOnce, whose letter must be finished before RecordTwo comes back here.
Routine MainGameAirship::AirshipFlyed() {
  co_await Seconds(kLegPause);
  switch (flyindex) {
    case 0:
      Play(5);
      Skeleton_rocket->Loop(rocketspeak);
      co_await Seconds(Length(5));
      Skeleton_rocket->Loop(rocketidle);
      rates[0]->SetActive(true);
      flyindex = 1;
      StartRoutine(AirshipFlyed());
      break;
    case 1:
      letteraudio->PlayAudio(SoundEnum::Insuffenergy);
      co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Insuffenergy));
      Skeleton_rocket->Loop(rocketinsuffspeak);
      Play(6);
      co_await Seconds(Length(6));
      Skeleton_rocket->Loop(rocketinsuff);
      // The sky stands still while a letter is tried; RecordTwo sets it moving again.
      isbgmove = false;
      flyindex = 2;
      StartRoutine(RecordOnce());
      break;
    case 2:
      co_await Seconds(Length(7));
      Skeleton_spacejunk->node().SetActive(true);
      // The junk takes 3.5 seconds to come down, half a second more than the pause before the next
      // leg speaks.
      tween::MoveY(Skeleton_spacejunk->node(), 0, kJunkSeconds);
      flyindex = 3;
      StartRoutine(AirshipFlyed());
      break;
    case 3:
      Log("第三次录音=======");
      Skeleton_rocket->Loop(rocketspeak);
      Play(8);
      co_await Seconds(Length(8));
      Skeleton_rocket->Loop(rocketidle);
      isbgmove = false;
      StartRoutine(RecordOnce());
      flyindex = 4;
      break;
    case 4:
      isbgmove = false;
      tween::MoveY(Skeleton_rocket->node(), Tools::ScreenHeight(), kLeaveSeconds);
      // The landing begins 0.2 seconds before the rocket's climb of 2 seconds is over; Land hides
      // the rocket itself.
      co_await Seconds(kLandAfter);
      Land();
      break;
    default:
      break;
  }
}

// Swaps the flight for the landing place and slides the companion's craft in. The second entry of
// recordAudioList, if there is one, replaces the looping music and plays once.
void MainGameAirship::Land() {
  const QuesContent& content = testDetail().quesContents;
  if (content.recordAudioList.size() > 1) {
    HttpRequest::Instance().GetAudio(content.recordAudioList[1].localPath, {*bgaudio, [this](const ClipRef& clip) {
                                                                              bgaudio->loop = false;
                                                                              bgaudio->Play(clip);
                                                                            }});
  }
  personland->SetActive(true);
  const HubCompanion& companion = kCompanions[person()];
  if (person() == kSilentZirra) zirra_star->SetActive(true);
  Skeleton_scene->Loop(companion.landing);
  if (companion.alien) Skeleton_alien->Loop(companion.landing);
  Skeleton_fly->node().SetActive(true);
  progressbar->SetActive(false);
  Skeleton_rocket->node().SetActive(false);
  // The takeoff chain is still connected to this signal. It is cut here so that only the slide's
  // own callback reacts to its end.
  Skeleton_fly->completed.Disconnect(*this);
  Skeleton_fly->Play("slide").OnComplete(*this, [this] { flycompleteevent(); });
  letteraudio->PlayAudio(SoundEnum::Landingsound);
}

// Brings the companion out of the craft and walks it to its place, where it speaks clip 10. Rows 0
// and 1 change to the skin "huang"; row 2, which has no skin in the table either, keeps its look.
void MainGameAirship::flycompleteevent() {
  constexpr size_t kFrom = 6, kTo = 5;
  // The test on the higher position covers both reads; with a shorter list the blend times stay as
  // they are.
  if (personanis.size() > kFrom) PersonGraphic->SetMix(personanis[kFrom], personanis[kTo], 0);
  if (person() != 2) {
    Skeleton_fly->Play("empty2");
    PersonGraphic->SetSkin("huang");
    PersonGraphic->Reinitialize();
  } else {
    Skeleton_fly->Play("empty");
  }
  Node& walker = PersonGraphic->node();
  walker.SetActive(true);
  walker.position = kWalkOutFrom;
  walker.rotation = {0, 180, 0};
  PersonGraphic->Loop("walk");
  tween::Move(walker, kWalkOutTo * ratio, kWalkOutSeconds).OnComplete(*this, [this] {
    PersonGraphic->node().rotation = {};
    Play(10);
    PersonGraphic->Loop("speak2");
  });
  // EndSound runs beside the walk and first waits the same kWalkOutSeconds, so both sides have to
  // keep using that one constant for clip 10 to be heard to its end.
  StartRoutine(EndSound());
}

// Waits for the walk, the closing line and one more second, covers the stage with the transition
// and loads the next scene. An empty scene name means that no game follows, and the routine ends
// on the transition.
Routine MainGameAirship::EndSound() {
  co_await Seconds(kWalkOutSeconds);
  co_await Seconds(Length(10) + 1);
  PersonGraphic->Loop("idlezheng");
  letteraudio->StopAllClips();
  Skeleton_transition->node().SetActive(true);
  Skeleton_transition->Play("once");
  co_await Seconds(kTransitionWait);
  // The number of the game is the position in both the scene table and the log table of the theme,
  // so these have to keep the order of AirshiptoGame.
  const int game = static_cast<int>(GlobalControlLetter::Instance().airtogame);
  const std::string_view scene = CurrentLetterTheme().gamesAfterHub.at(game);
  if (scene.empty()) co_return;
  if (const std::string_view line = CurrentLetterTheme().gamesAfterHubLogs.at(game); !line.empty()) Log("{}", line);
  LoadScene(std::string(scene));
}

// Moves one of the two sky tiles down by speed in each fixed step, but only while the hub's
// isbgmove is set. The hub thus stops and starts both tiles with one flag.
void AirshipBgMove::OnFixedUpdate() {
  if (!maingame || !maingame->isbgmove) return;
  Node& tile = node();
  tile.position.y -= speed;
  if (bg2 && bg2->active() && bg2->localPosition().y <= -Tools::ScreenHeight()) bg2->SetActive(false);
  // At -3000 the tile has sunk by its full height, while the other one has reached about 0, so it
  // goes back on top and the sky runs on.
  if (tile.position.y <= -3000) tile.position = {0, 3000};
}

// Builds the packaged path from the prefix in the table and the number: "jw" and 3 give
// letterairship/jw3.
ClipRef CompanionClip(std::string_view companion, int clip) {
  return PackagedClip(fmt::format("letterairship/{}{}", companion, clip));
}

// Creates the hub's nodes and connects them. Siblings are layered in the order of creation: the
// sky lies at the back, the landing place covers the rocket, the craft and the companion come
// above the landing place, and the recording mask and the transition above them. Moving a line can
// therefore hide a figure.
void BuildAirshipHubScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  canvas.Add<LetterAudio>();
  const auto sky = canvas.Child("Sky", kFill);
  MainGameAirship& hub = AddTwin<MainGameAirship, PhoneticAirshipGame>(canvas);
  hub.bg = sky.Image("bg", {.anchor = Anchor::Bottom, .pivot = Vec2{0.5f, 0}});
  hub.bg1 = sky.Image("bg1", {.anchor = Anchor::Bottom, .pivot = Vec2{0.5f, 0}});
  hub.bg2 = sky.Image("bg2", kFill, {.mode = ImageMode::Cover});
  // Each tile gets its own mover, but both point to the same hub and so obey the same flag.
  for (Handle<Node> tile : {hub.bg, hub.bg1}) {
    AirshipBgMove& mover = AddTwin<AirshipBgMove, PhoneticAirshipBgMove>(*tile);
    mover.bg2 = hub.bg2;
    mover.maingame = hub;
  }
  hub.Skeleton_s1 = canvas.With<SkeletonView>("Skeleton_s1");
  hub.Skeleton_spacejunk = canvas.With<SkeletonView>("Skeleton_spacejunk", {.hidden = true});
  hub.Skeleton_rocket = canvas.With<SkeletonView>("Skeleton_rocket", {.hidden = true});
  const auto land = canvas.Child("personland", {.anchor = Anchor::Fill, .hidden = true});
  hub.personland = land;
  hub.landbg = land.Image("landbg", kFill, {.mode = ImageMode::Cover});
  hub.Skeleton_scene = land.With<SkeletonView>("Skeleton_scene");
  hub.Skeleton_alien = land.With<SkeletonView>("Skeleton_alien");
  hub.zirra_star = land.Image("zirra_star", {.at = {-600, 250}, .size = {300, 300}, .hidden = true});
  hub.Skeleton_fly = canvas.With<SkeletonView>("Skeleton_fly", {.hidden = true});
  hub.PersonGraphic = canvas.With<SkeletonView>("PersonGraphic", {.size = {300, 450}});

  const auto bar = canvas.Child("progressbar", {.anchor = Anchor::Top, .at = {0, -90}, .size = {900, 120}});
  hub.progressbar = bar;
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-300.f + 300 * i, 0};
    hub.jindudi[i] = bar.Image(fmt::format("jindudi{}", i + 1), {.at = at, .size = {220, 100}});
    hub.rates[i] = bar.Image(fmt::format("rate{}", i), {.at = at, .size = {200, 84}, .hidden = true});
    hub.personstars[i] =
        bar.Image(fmt::format("personstar{}", i), {.at = {-560, 0}, .size = {140, 140}, .hidden = true});
  }

  const auto mask = canvas.Image("soundmask", {.hidden = true}, {.color = palette::kInk.WithAlpha(0.45f)});
  hub.soundmask = mask;
  const auto record = mask.Child("soundparent", {.size = {800, 600}});
  hub.soundparent = record;
  hub.letterkuang =
      record.Image("letterkuang", {.at = {-150, 0}, .size = {420, 420}}, {.border = 40, .mode = ImageMode::Sliced});
  hub.letterimg = record.Image("letterimg", {.at = {-150, 0}, .size = {340, 340}});
  hub.soundAnim = record.With<SkeletonView>("soundAnim", {.size = {260, 260}});
  hub.count_txt = record.Text("count_txt", {.at = {190, -170}, .size = {200, 120}},
                              {.size = 96, .color = kWhite, .outline = 4, .outlineColor = palette::kInk});
  hub.Skeleton_transition = canvas.With<SkeletonView>("Skeleton_transition", {.hidden = true});
  hub.bgaudio = canvas.With<SoundSource>("bgaudio");
  for (int who = 0; who < 3; ++who) {
    for (int clip = 0; clip < MainGameAirship::kClips; ++clip) {
      // Clips are added in rising order because Play and Length use the clip number as the
      // position in this list.
      hub.companionClips[who].push_back(CompanionClip(kCompanions[who].clips, clip));
    }
  }
  // The return button of the letter games, though the hub has none of its own: a level whose game after the airship
  // is none lands and then loads no scene, and without it the child would be left on the landing for good.
  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace tumbo
