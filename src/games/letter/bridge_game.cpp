/*
 * Runs the bridge game: the road scrolls to a river, the child taps the plank that fits the sound
 * heard, it flies into the stage's gap, and after the last gap the car drives home.
 * BuildBridgeScene fills the handles, OnCreate fits them to the device, and OnStart starts the
 * scroll, whose end calls Arrive. A tap goes through StopSoundIE; a right plank sends BirdgeChoice
 * on landing, and ChoiceAnsw leads to the next stage or DriveHome. The letter bridges and the
 * course share this path and part on kind->course. The routines meet in glabalindex, letterReady
 * and the tap mask.
 */
#include "games/letter/bridge_game.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "games/letter/level_end.h"
#include "ui/alert_panel.h"
#include "ui/letter_audio.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

// The scenery is laid out for this much scroll: it starts this far right and stops where the bridge meets the gaps.
constexpr float kScrollFrom = 3031;
// OnStart reads this width back from the node named "Right": the road stops at 3031 - 1531 = 1500,
// and the bridge stands at kBridgeX = -1500 in the scenery, so it ends up at 0, the middle of the
// screen. All of it is multiplied by the device's ratio. Changing one of these numbers alone parts
// the river from the gaps.
constexpr float kRightWidth = 1531;
constexpr float kBridgeX = -(kScrollFrom - kRightWidth);
constexpr float kRoadTop = -132, kCloudY = -160, kBankGap = 400;
constexpr Vec2 kPlankSize{260, 200};
constexpr Vec2 kGapsAt{0, 40};
// In the row the planks stand 260 + 70 = 330 apart, while the gaps are 260 apart and touch, so a
// plank's place in the row is not its place in the bridge.
constexpr float kPlankGap = 70, kRowY = 230;
constexpr Vec2 kPhoneCar{0.08265958f, 0.3977601f}, kPadCar{0.08265958f, 0.413f};
constexpr Vec2 kPhoneGaps{0.501f, 0.2795483f}, kPadGaps{0.501f, 0.3288888f};
constexpr int kPhonePlants = 575, kPadPlants = 450;
constexpr float kCarScale = 1.2f, kCarHome = 1000;
// Where the house and the waving mother stand in the scenery. It is mirrored for the drive home, so a larger x puts
// them further left: these keep both inside a pad's width, right of where the car stops, the mother before the house.
// The house stands taller than the car, which parks in front of its garden.
constexpr float kHouseX = 800, kMotherX = 725, kHouseSize = 480;
// The letter bridge's road arrives after 1.5 + 7 = 8.5 s, well after the first planks are made. On
// the way home the road starts 0.8 s into the car's 1.2 s move, so the two overlap for 0.4 s.
constexpr float kScrollDelay = 1.5f, kScrollSeconds = 7, kHomeSeconds = 4, kCarSeconds = 1.2f, kCarLead = 0.8f;
constexpr float kFirstPlankWait = 0.5f, kPlankEvery = 0.1f, kGrowWait = 0.35f, kGrowSeconds = 1;
constexpr float kFlySeconds = 1.2f, kShakeSeconds = 1, kShrinkSeconds = 1;
constexpr Vec2 kShake{30, 0};
constexpr int kShakeVibrato = 6;
constexpr float kNextStageWait = 1, kPlanksAfterPrompt = 0.2f, kCheerWait = 2, kHighFiveWait = 1;
constexpr float kRemindAfter = 20;
constexpr float kCourseScrollDelay = 0.5f, kCourseAskAgain = 1;
// Where the water's creatures live: in the river under the bridge.
constexpr Vec2 kFishAt{-66, -420}, kBubblesAt{0, -380}, kPlantsAt{40, -560};
constexpr Vec2 kFishGiven{-66, 705}, kBubblesGiven{0, 666};

// The ground's top edge is kept at kRoadTop by placing its centre half this depth lower.
constexpr float kGroundDepth = 800;

}  // namespace

// Depends on ratio, so it is right only once AdaptationPhoneAndPad has run.
float MainGameBirdge::ScrollStart() const { return ratio * kScrollFrom; }

// Needs kind and the node handles, which BuildBridgeScene sets after adding the component. The
// course leaves early: it has no LetterAudio and no hub state, so globalletter and letteraudios
// are not set for it, and code shared by both kinds has to ask kind->course before using them.
void MainGameBirdge::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::BirdgeChoice});
  if (kind->course) {
    Tools::CanvasAdapt(*node().parent());
    AdaptationPhoneAndPad();
    // The first question stays the source of the scenery, music and closing speeches for the whole
    // course, while testDetail() supplies the choices and letter of the stage being played.
    if (!main.testDetails.empty()) testDetail_res = &main.testDetails[0];
    StartRoutine(LoadCourseSource());
    return;
  }
  globalletter = &GlobalControlLetter::Instance();
  letteraudios = LetterAudio::Instances();
  // A bridge that was left half built starts again from its first gap.
  globalletter->trueindex = 0;
  AdaptationPhoneAndPad();
  StartRoutine(LoadSource());
}

// Runs in OnCreate because the later steps build on its results: ScrollStart and moveX use ratio,
// and LoadSkeletons uses shuicaoY.
void MainGameBirdge::AdaptationPhoneAndPad() {
  ratio = FrameRatio();
  const bool phone = Tools::IsPhone();
  Node& car = Skeleton_qiche->node();
  car.anchorMin = car.anchorMax = phone ? kPhoneCar : kPadCar;
  targetPosParent->anchorMin = targetPosParent->anchorMax = phone ? kPhoneGaps : kPadGaps;
  shuicaoY = phone ? kPhonePlants : kPadPlants;
  Node& title = kind->course ? ReturnBtn->node() : Skeleton_bridgetitle->node();
  for (Node* scaled : {bgparent.get(), &title, &Skeleton_jizhang->node(), optionParent.get(), targetPosParent.get(),
                       shuimianxia.get(), &yunimg->node(), &yunimg2->node()}) {
    scaled->scale = Vec2(ratio);
  }
  // The car stands outside the loop because it has a scale of its own on top of the ratio.
  car.scale = Vec2(kCarScale * ratio);
  yunimg->node().position = {0, kCloudY * ratio};
  // The second cloud strip starts one strip width to the right of the first, the spacing OnUpdate
  // relies on when it wraps them.
  yunimg2->node().position = {yunwidth * ratio, kCloudY * ratio};
  optionParent->position = {0, kRowY * ratio};
  shanimg->node().position = {0, 300 * ratio};
  shanimg->node().size = {0, 520 * ratio};
  // The creatures' views stand where the art puts them; their holders bring that into the river.
  fishSlot->position = kFishAt - kFishGiven;
  bubbleSlot->position = kBubblesAt - kBubblesGiven;
  // The device's height cancels out here. On a phone the slot is at y = -560 - 575 = -1135 and
  // LoadSkeletons puts the view at 575 in it, which gives -560; on a pad -1010 + 450 gives the
  // same. Both must therefore use the same shuicaoY.
  plantSlot->position = kPlantsAt - Vec2{40, static_cast<float>(shuicaoY)};
}

// The waits run one after another, so a picture that is slow to load also holds back the ones
// below it. The order is thus the order in which the scene fills: gaps and planks first, the
// mountains last.
Routine MainGameBirdge::LoadSource() {
  auto& art = LoadResources::ins();
  // Nothing shows of the scenery until its own picture has come.
  const Sprite blank = Art("Common/Images/blank");
  for (Handle<Image> image : {xiashui, dimianimg, fangzi, changtian, yunimg, yunimg2, shanimg}) image->SetSprite(blank);
  co_await Loaded(art.LetterAirshrecord_kuang);
  for (auto gap : targetpos) gap->Get<Image>()->SetSprite(art.LetterAirshrecord_kuang);
  co_await Loaded(art.xiang);
  for (auto laid : targetfin) laid->Get<Image>()->SetSprite(art.xiang);
  for (int i = 0; i < bgxiangzi->childCount(); ++i) bgxiangzi->child(i).Get<Image>()->SetSprite(art.xiang);
  co_await Loaded(art.xiashui);
  xiashui->SetSprite(art.xiashui);
  co_await Loaded(art.dimian);
  dimianimg->SetSprite(art.dimian);
  co_await Loaded(art.beijceng);
  changtian->SetSprite(art.beijceng);
  co_await Loaded(art.fangzi);
  fangzi->SetSprite(art.fangzi);
  co_await Loaded(art.yun);
  yunimg->SetSprite(art.yun);
  yunimg2->SetSprite(art.yun);
  co_await Loaded(art.ys);
  shanimg->SetSprite(art.ys);
}

// Shows the pictures the course can bring before OnStart has checked it. The road, river, house
// and planks wait for LoadCoursePictures, which runs once the questions are found playable.
Routine MainGameBirdge::LoadCourseSource() {
  auto& art = LoadResources::ins();
  for (Handle<Image> image : {changtian, yunimg, yunimg2, shanimg}) image->SetSprite(Art("Common/Images/blank"));
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  if (!testDetail_res) co_return;
  const QuesContent& scenery = testDetail_res->quesContents;
  // A missing path leaves the blank sprite in place and asks for nothing.
  const auto show = [](Handle<Image> image, const model::ImageFile& file) {
    if (file.localPath.empty()) return;
    HttpRequest::Instance().GetLocalTexture2D(
        file.localPath, file.size,
        {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture, true)); }});
  };
  show(changtian, scenery.skyPic);
  show(yunimg, scenery.cloudPic);
  show(yunimg2, scenery.cloudPic);
  show(shanimg, scenery.mountainPic);
}

void MainGameBirdge::OnStart() {
  if (kind->course) {
    // This check comes first because the lines below use testDetail_res, which is null when the
    // course has no questions.
    if (!CourseInits()) return QuitLevel(*this, "网络数据异常");
    const QuesContent& content = testDetail_res->quesContents;
    optionAndtarget->SetActive(false);
    Node* right = bgparent->Find("Right");
    moveX = ratio * (kScrollFrom - (right ? right->size.x : 0));
    // Despite its name moveSpeed is used as a duration in seconds, so a larger value makes a
    // slower road. With 12 the road would arrive 0.5 + 12 = 12.5 s after the start. DriveHome
    // hands the same value to CourseHomeTimes.
    bgmoveTime = content.moveSpeed;
    ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
    PlayMusic();
    StartRoutine(InsCourseOptions());
    PlaySpeech(content.initialAudio);
    tween::MoveX(bgparent, moveX, static_cast<float>(bgmoveTime))
        .Delay(kCourseScrollDelay)
        .Ease(Ease::Linear)
        .OnComplete(*this, [this] { Arrive(); });
    return;
  }
  if (!Inits()) return QuitLevel(*this, "网络数据异常");
  globalletter->onLeave.Connect(*this, [this] { EndMusic(); });
  globalletter->Globalnum = 1;
  optionAndtarget->SetActive(false);
  Node* right = bgparent->Find("Right");
  // If there is no "Right" node its width counts as 0, and the road stops at once where it
  // started, 3031 times the ratio.
  moveX = ratio * (kScrollFrom - (right ? right->size.x : 0));
  PlayMusic();
  bgparent->position = {ScrollStart(), 0};
  // The planks are made while their group is still hidden, so they are in place when Arrive shows
  // it.
  StartRoutine(InsOptions());
  StartRoutine(Opening());
  const QuesContent& content = testDetail().quesContents;
  // The first entry of the list is the music, taken by PlayMusic; the second is the speech for the
  // drive, and a list without it just silences what was playing.
  if (content.bridgeAudioList.size() > 1 && !content.bridgeAudioList[1].localPath.empty()) {
    letteraudios->PlayAudio(std::string(content.bridgeAudioList[1].localPath));
  } else {
    letteraudios->StopAllClips();
  }
  tween::MoveX(bgparent, moveX, kScrollSeconds).Delay(kScrollDelay).Ease(Ease::Linear).OnComplete(*this, [this] {
    Arrive();
  });
}

// Unlike Inits this leaves the tap mask up: the first stage's planks get their pictures and the
// right one's name over time, and InsCourseOptions lowers the mask when they are ready.
bool MainGameBirdge::CourseInits() {
  bgparent->rotation = {};
  bgparent->position = {ScrollStart(), 0};
  raycast = FindNode("RayCastMask");
  // CurrQuesIndex counts from 1 and the check wants an index from 0, so a course entered at its
  // first question passes 0.
  if (!testDetail_res || !bridge::CourseIsPlayable(main.testDetails, levelProgress.CurrQuesIndex - 1)) {
    LogError("搭桥课程题目不完整");
    return false;
  }
  for (Handle<Image> image : {xiashui, fangzi}) image->SetSprite(Art("Common/Images/blank"));
  // The road stays hidden until its picture comes, and that same callback also takes away the
  // alert panel's mask.
  dimianimg->node().SetActive(false);
  LoadCoursePictures();
  tip->delay = kRemindAfter;
  // The course's reminder says only the question, and marks itself in the error log.
  tip->speech = [this] {
    LogError("提示语音");
    return Timu2Sound();
  };
  return LoadSkeletons();
}

// The course's pictures of the scenery come with its first question.
void MainGameBirdge::LoadCoursePictures() {
  const QuesContent& scenery = testDetail_res->quesContents;
  const auto load = [](const model::ImageFile& file, const Object& owner, std::function<void(const TextureRef&)> show) {
    HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {owner, std::move(show)});
  };
  load(scenery.roadPic, *dimianimg, [this](const TextureRef& texture) {
    dimianimg->SetSprite(Tools::CreateSprite(texture, true));
    dimianimg->node().SetActive(true);
    if (alertPanel && alertPanel->alertMask) alertPanel->alertMask->node().SetActive(false);
  });
  // One picture serves two sets of planks: those laid in the gaps during play and those in the
  // scenery for the drive home. Both also take the picture's size, so that they look alike when
  // DriveHome swaps one set for the other.
  load(scenery.optionBackPic, *bgxiangzi, [this](const TextureRef& texture) {
    std::vector<Node*> laid;
    for (int i = 0; i < bgxiangzi->childCount(); ++i) laid.push_back(&bgxiangzi->child(i));
    for (auto gap : targetfin) laid.push_back(gap.get());
    for (Node* plank : laid) {
      plank->Get<Image>()->SetSprite(Sprite(texture));
      plank->size = texture->size();
    }
  });
  load(scenery.optionVoidPic, *targetPosParent, [this](const TextureRef& texture) {
    for (auto gap : targetpos) gap->Get<Image>()->SetSprite(Tools::CreateSprite(texture, true));
  });
  load(scenery.mutualPic, *xiashui,
       [this](const TextureRef& texture) { xiashui->SetSprite(Tools::CreateSprite(texture, true)); });
  Log("房子图片路径===={}", std::string_view(scenery.housePic.localPath));
  load(scenery.housePic, *fangzi,
       [this](const TextureRef& texture) { fangzi->SetSprite(Tools::CreateSprite(texture, true)); });
}

// A course speech; `then` hears its length once it has started, 0 when it cannot be played.
void MainGameBirdge::PlaySpeech(const model::SoundData& sound, std::function<void(float)> then) {
  audioManager.PlaySpeakerAudio(std::string(sound.localPath), false, {*this, [then](const ClipRef& clip) {
                                                                        if (then) then(clip ? clip->length() : 0);
                                                                      }});
}

// Sets up a letter bridge, and returns false when there are too few letters or an animation is
// missing, upon which OnStart quits the level. FillPool has to come before the count.
bool MainGameBirdge::Inits() {
  bgparent->rotation = {};
  raycast = FindNode("RayCastMask");
  if (raycast) raycast->SetActive(false);
  glabalindex = globalletter->trueindex;
  FillPool();
  // Hub bridges take their answers from globalletter and the wrong letters from the pool, so the
  // count is given both; a level-pool bridge draws everything from the pool and passes null.
  const bool hubLetters = !kind->levelPool;
  if (!bridge::EnoughPlanks(pool, hubLetters ? globalletter : nullptr)) {
    LogError("搭桥题目数量不足: {}", pool.size());
    return false;
  }
  tip->delay = kRemindAfter;
  tip->speech = [this] { return Timu2Sound(); };
  tip->speechRunsApart = kind->tipRunsApart;
  return LoadSkeletons();
}

// Replaces the pool instead of adding to it, so a refill brings back the letters drawn or removed
// since the last one. kind->sounds is a member pointer that picks which sound list is paired with
// the pictures.
void MainGameBirdge::FillPool() {
  const QuesContent& content = testDetail().quesContents;
  pool = bridge::PairedPool::Of(content.bridgeLetterList, content.*(kind->sounds));
  for (size_t i = 0; i < pool.pictures.size(); ++i) Log("字母列表==================={}", i + 1);
}

// Gives the views their data and their places, and stops with false at the first one that has
// none. It needs shuicaoY, and the places given here are offsets inside the slots, which were
// shifted the opposite way.
bool MainGameBirdge::LoadSkeletons() {
  struct Load {
    Handle<SkeletonView> view;
    std::string_view bundle, asset;
    Vec2 at;
  };
  const Load loads[] = {
      {Skeleton_transition, "action_transition", "zhuan_SkeletonData", {}},
      {Skeleton_bridgetitle, "action_bridgetitle", "daqiao_SkeletonData", {}},
      {Skeleton_longbg, "action_blongbg", "huacong_SkeletonData", {15, 26}},
      {Skeleton_interbg, "action_binterbg", "beijing_SkeletonData", {}},
      {Skeleton_qiche, "action_bcar", "che_SkeletonData", {}},
      {Skeleton_mama, "action_bmomwave", "mama_SkeletonData", {}},
      {Skeleton_fish, "action_bfish", "yu_SkeletonData", kFishGiven},
      {Skeleton_paopao, "action_bbubble", "paopap_SkeletonData", kBubblesGiven},
      {Skeleton_shuicao, "action_bplants", "shuicao_SkeletonData", {40, static_cast<float>(shuicaoY)}},
      {Skeleton_jizhang, "action_bhighfive", "jizhang_SkeletonData", {0, 145}},
  };
  for (const Load& load : loads) {
    // The course has neither the transition nor the title, and keeps its bundles with its first question.
    if (kind->course && (load.view == Skeleton_transition || load.view == Skeleton_bridgetitle)) continue;
    SkeletonView& view = *load.view;
    view.SetData(kind->course ? QuestionSkeleton(0, load.bundle, load.asset) : LevelSkeleton(load.bundle, load.asset));
    view.node().position = load.at;
    if (!view.data()) return false;
    // The views lie across the play area; without this they could take taps meant for the planks.
    view.hitTarget = false;
  }
  Skeleton_longbg->Loop("animation");
  Skeleton_interbg->Loop("idle");
  Skeleton_qiche->Loop("run");
  Skeleton_shuicao->Loop("idle");
  return true;
}

void MainGameBirdge::PlayMusic() {
  const QuesContent& content = kind->course ? testDetail_res->quesContents : testDetail().quesContents;
  if (content.bridgeAudioList.empty()) return;
  // The callback belongs to the music's own source, and loop is set before Play so that the track
  // repeats through the stages.
  const Callback<const ClipRef&> play{*bgaudio, [this](const ClipRef& clip) {
                                        bgaudio->loop = true;
                                        bgaudio->Play(clip);
                                      }};
  const std::string path(content.bridgeAudioList[0].localPath);
  if (kind->course) return audioManager.GetAudioClip(path, play);
  letteraudios->GetAudioClip(path, play);
}

// The drive-home line waits for the transition and the title to finish. It runs beside the scroll,
// which does not wait for it.
Routine MainGameBirdge::Opening() {
  co_await PlayOpening(Skeleton_transition, Skeleton_bridgetitle, titlemask);
  letteraudios->PlayAudio(SoundEnum::Birdge_gohome);
}

// The road has scrolled to the bridge: the planks show and the first letter is asked.
void MainGameBirdge::Arrive() {
  // Comes from the end of the scroll tween, in both kinds. The group must be shown before the
  // prompt starts, since the prompt asks for planks the child can see.
  optionAndtarget->SetActive(true);
  stopGlabalJieDuan = StartRoutine(GlabalJieDuan());
  Skeleton_paopao->node().SetActive(true);
  Skeleton_paopao->Loop("idle");
  Skeleton_fish->node().SetActive(true);
  Skeleton_fish->Play("back").OnComplete(*this, [this] { Skeleton_fish->Loop("idle"); });
  Skeleton_qiche->Play("stop");
  // From here on the music has to be ended by hand, which OnDestroy, EndMusic and GameFinish do.
  bgaudio->node().KeepAcrossScenes();
}

void MainGameBirdge::OnUpdate() {
  // The two strips stay one width apart: when one has gone a full width to the left the other
  // covers the middle, and the first jumps to a full width on the right. The movement is in world
  // units, the wrap in local ones.
  const float reset = yunwidth * ratio;
  for (Handle<Image> cloud : {yunimg, yunimg2}) {
    Node& strip = cloud->node();
    strip.SetWorldPosition(strip.worldPosition() - Vec2{yunspeed * DeltaTime(), 0});
    if (strip.position.x <= -reset) strip.position = {reset, kCloudY * ratio};
  }
  // The water's creatures live under the bridge and go with the scenery, mirrored with it.
  const float side = bgparent->rotation.y == 0 ? 1 : -1;
  shuimianxia->position = {bgparent->position.x + side * kBridgeX * ratio, bgparent->position.y};
}

// Speaks a stage's prompt and then arms the reminder. The first stage has a longer introduction;
// later ones go straight to the question. The routine is kept in stopGlabalJieDuan so that a tap
// can end it before it arms the reminder.
Routine MainGameBirdge::GlabalJieDuan() {
  if (kind->course) {
    if (glabalindex == 0) {
      PlaySpeech(testDetail_res->quesContents->subAudio, [this](float seconds) {
        // The lambda captures nothing and gets its values as parameters, since a coroutine copies
        // its parameters into its own frame, whereas captures would be gone with the lambda once
        // it is suspended. The name lets StopSpeech end the wait when the child answers during the
        // introduction.
        audioOver = RestartRoutine(
            [](MainGameBirdge* self, float seconds) -> Routine {
              co_await Seconds(seconds);
              self->StartTimu2Sound();
            }(this, seconds),
            "audioOver");
      });
      co_await NextFrame();
    } else {
      co_await Seconds(kCourseAskAgain);
      StartTimu2Sound();
    }
    // In the first stage this comes one frame after the speech was asked for, so the reminder's 20
    // s run alongside the introduction, not after it.
    tip->Arm();
    co_return;
  }
  if (glabalindex == 0) {
    letteraudios->PlayAudio(SoundEnum::Bridge_timu1);
    co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_timu1));
    // The introduction can be over before the letter's clip has come; playing then would sound
    // nothing, or the wrong letter.
    co_await Until([this] { return letterReady; });
    letteraudio->Play();
  } else {
    StartTimu2Sound();
  }
  tip->Arm();
}

// Stops the running question before starting another, so that two prompts started here do not talk
// over each other. The reminder runs Timu2Sound by itself and is held back through tip instead.
void MainGameBirdge::StartTimu2Sound() {
  timu2.Stop();
  timu2 = StartRoutine(Timu2Sound());
}

Routine MainGameBirdge::Timu2Sound() {
  if (kind->course) {
    co_await Until([this] { return letterReady; });
    letteraudio->Play();
    // letterReady says that the request was answered, not that a clip is there, so an empty one
    // counts as 0 seconds.
    co_await Seconds(letteraudio->clip ? letteraudio->clip->length() : 0);
    co_return;
  }
  letteraudios->PlayAudio(kind->askBefore);
  co_await Seconds(LetterAudio::GetAudioPlayTime(kind->askBefore));
  // The stage's letter is asked, never the one before it.
  co_await Until([this] { return letterReady; });
  letteraudio->Play();
  co_await Seconds(letteraudio->clip ? letteraudio->clip->length() : 0);
  letteraudios->PlayAudio(kind->askAfter);
  co_await Seconds(LetterAudio::GetAudioPlayTime(kind->askAfter));
}

void MainGameBirdge::StopSpeech() {
  StopRoutine("audioOver");
  audioOver.Stop();
}

// Called first on a tap, before the plank plays its own sound. Disarming the reminder is not
// enough: GlabalJieDuan, left running, would arm it again.
void MainGameBirdge::StopSoundIE() {
  tip->Disarm();
  stopGlabalJieDuan.Stop();
  // The prompt that a stage or a wrong plank's shake started stops with the tap too. Left to run, only the sound it
  // was playing stops and it goes on with the next: its closing line is said over the plank's flight or shake, to a
  // child who has already answered.
  timu2.Stop();
  StopSpeech();
  // The row would pull a flying or shaking plank back to its place. It stays off after a wrong
  // answer, so the other planks keep theirs, and ChoiceAnsw turns it on for the next stage.
  optionRow->SetEnabled(false);
  // The mask keeps further taps away while the plank moves. ChoiceFalseAnsw lowers it after the
  // shake, and after a right answer the next stage or DriveHome does.
  raycast->SetActive(true);
}

// Gives the stage's right letter, or nothing when there is none left. A hub letter does not come
// from the pool, so it is removed there too; otherwise the same letter could also turn up on a
// wrong plank.
std::optional<LetterPick> MainGameBirdge::DrawAnswer() {
  if (kind->levelPool) return pool.Draw();
  Log("未学习的数量=========={}", globalletter->airnoletterlist.size());
  // Noted before the draw, so that the log tells of the list as it was then.
  const bool said = globalletter->airnoletterlist.empty();
  auto pick = TakeLetter(*globalletter);
  if (!pick) return std::nullopt;
  if (said) {
    Log("正确答案====={}", std::string_view(pick->picture.localPath));
    Log("移除正确答案====={}", std::string_view(pick->picture.localPath));
  }
  pool.Remove(*pick);
  return pick;
}

// Asks for the stage's letter and makes its planks one by one. The answer must be drawn before the
// wrong letters, as DrawAnswer keeps it out of their draw.
Routine MainGameBirdge::InsOptions() {
  co_await Seconds(kFirstPlankWait);
  // A level-pool bridge keeps its pool from stage to stage and refills it only when it runs low; a
  // hub bridge got a fresh one in ChoiceAnsw.
  if (kind->levelPool && pool.size() <= bridge::kRefillAt) {
    LogError("数据异常");
    FillPool();
  }
  const auto asked = DrawAnswer();
  if (!asked) co_return QuitLevel(*this, "网络数据异常");
  // Lowered before the request, because the callback raises it again and the prompts wait on it.
  letterReady = false;
  letteraudios->GetAudioClip(asked->sound, {*letteraudio, [this](const ClipRef& clip) {
                                              letteraudio->clip = clip;
                                              letterReady = true;
                                            }});
  // Kept in a local because the loop pauses between planks, and the slot and the scale must belong
  // to the same stage throughout.
  const int stage = glabalindex;
  for (int k = 0; k < bridge::kPlanks; ++k) {
    if (k > 0) co_await Seconds(kPlankEvery);
    Node* made = Instantiate(kind->optionTemplate, *optionParent);
    if (!made) co_return QuitLevel(*this, "网络数据异常");
    // ChoiceAnsw of the plank uses this as a target in the row's space, which holds because the
    // new plank still stands at the row's origin. For the same reason entry k serves whichever
    // plank is tapped. It must also come before the scale is set to zero, as nothing can be
    // converted into a space of zero size.
    OptionBirdge& plank = *made->Get<OptionBirdge>();
    // The gap as the new plank sees it, before the row moves the plank to its place.
    optionMovePos[k] = made->ToLocal(targetpos[k]->worldPosition());
    if (k == bridge::kRightSlots[stage]) {
      made->name = kind->rightName;
      ShowQuestionPicture(plank.option, asked->picture);
      // The right plank speaks through the question's own source, so it has the letter as soon as
      // the prompt does. A wrong plank keeps its own source and gets its clip separately.
      plank.optionaudio = letteraudio;
    } else if (const auto wrong = pool.Draw()) {
      ShowQuestionPicture(plank.option, wrong->picture);
      const Handle<SoundSource> voice = plank.optionaudio;
      letteraudios->GetAudioClip(wrong->sound, {*voice, [voice](const ClipRef& clip) { voice->clip = clip; }});
    }
    // First-stage planks are made at full size out of sight; later ones appear before the child's
    // eyes and grow from nothing.
    if (stage > 0) made->scale = {};
    optionlist.push_back(*made);
  }
  co_await Seconds(kGrowWait);
  for (Handle<Node> plank : optionlist) tween::Scale(plank, 1, kGrowSeconds);
}

// The course's counterpart of InsOptions. It makes the planks first, then fills them in order,
// waiting for one picture before asking for the next, and lowers the tap mask last.
Routine MainGameBirdge::InsCourseOptions() {
  QuesContent& content = testDetail().quesContents;
  // An answer that is not a number becomes 0.
  answer = ParseInt(content.answer).value_or(0);
  bridge::ShuffleChoices(content.choiceList, answer);
  letterReady = false;
  audioManager.GetAudioClip(std::string(content.subAudio2.localPath), {*letteraudio, [this](const ClipRef& clip) {
                                                                         letteraudio->clip = clip;
                                                                         letterReady = true;
                                                                       }});
  const int stage = glabalindex;
  std::array<OptionBirdge*, bridge::kPlanks> planks{};
  for (int j = 0; j < bridge::kPlanks; ++j) {
    Node* made = Instantiate(kind->optionTemplate, *optionParent);
    if (!made) co_return QuitLevel(*this, "网络数据异常");
    planks[j] = made->Get<OptionBirdge>();
    if (stage > 0) made->scale = {};
    optionlist.push_back(*made);
  }
  // After this wait a plank may be gone, which is why the handles are checked again below.
  co_await NextFrame();
  for (int j = 0; j < bridge::kPlanks; ++j) {
    const Handle<Node> plank = optionlist[j];
    // The targets are taken in the first stage alone and reused later. In later stages the planks
    // have scale zero at this point and could not give them.
    if (!plank) co_return;
    // The planks of the first stage are hidden while the road scrolls, so the row has not moved them yet.
    if (stage == 0) optionMovePos[j] = plank->ToLocal(targetpos[j]->worldPosition());
    const model::ChoiceObj& choice = content.choiceList[j];
    Log("选项路径======={}", std::string_view(choice.localPath));
    const Handle<Image> picture = planks[j]->option;
    // Compared by key and not by place, since the choices have just been shuffled.
    const bool right = choice.key == answer;
    HttpRequest::Instance().GetLocalTexture2D(choice.localPath, choice.size,
                                              {*plank, [this, plank, picture, right, j](const TextureRef& texture) {
                                                 picture->SetSprite(Sprite(texture));
                                                 picture->node().size = texture->size();
                                                 // OptionBirdge::right goes by this name, so until
                                                 // the picture is there even the right plank would
                                                 // count as wrong; the mask keeps taps away for that
                                                 // long.
                                                 if (right) plank->name = kind->rightName;
                                                 isResOption[j] = true;
                                               }});
    co_await Until([this, j] { return isResOption[j]; });
  }
  co_await Seconds(kGrowWait);
  for (Handle<Node> plank : optionlist) tween::Scale(plank, 1, kGrowSeconds);
  co_await Seconds(kGrowSeconds);
  raycast->SetActive(false);
}

void MainGameBirdge::ExecuteUIEvent(UIEventCode code, const EventData&) {
  // Started as a routine because the follow-up lasts for seconds, through the end of the drive
  // home after the last stage.
  if (code == UIEventCode::BirdgeChoice) StartRoutine(ChoiceAnsw());
}

void MainGameBirdge::SendAnswer() {
  const UIEventCode code = main.isSpecialTheme == "4" ? UIEventCode::AnswerOver_2309 : UIEventCode::AnswerOver;
  // The record says true because it is sent once a right plank has landed; a wrong tap sends
  // nothing.
  DispatchUIEvent(code, AnswerRecord{testDetail().fieldValue, testDetail().fieldName, true});
}

// Follows the right plank's landing: it swaps the flown plank for the one laid in the gap, then
// sets up the next stage or goes home.
Routine MainGameBirdge::ChoiceAnsw() {
  // Must come before CurrQuesIndex moves on, or the answer would be reported for the next
  // question.
  if (kind->course) SendAnswer();
  Soundaudio->Play(answright);
  Skeleton_fish->Play("escape");
  for (Handle<Node> plank : optionlist) {
    if (!plank) continue;
    if (plank->name == kind->rightName) {
      plank->SetActive(false);
    } else {
      tween::Scale(plank, 0, kShrinkSeconds);
    }
  }
  targetpos[glabalindex]->SetActive(false);
  targetfin[glabalindex]->SetActive(true);
  // After the last gap nothing below may run: the index would point past the gaps.
  if (glabalindex == bridge::kStages - 1) co_return co_await DriveHome();

  if (kind->course) {
    ++glabalindex;
    ++levelProgress.CurrQuesIndex;
    GetMainInfo();
  } else {
    // The hub's counter and glabalindex move together, as Inits takes the one from the other.
    glabalindex = ++globalletter->trueindex;
  }
  // The next stage's prompt waits for the next stage's letter, even when its first words are too short to cover it.
  letterReady = false;
  // As long as kShrinkSeconds, so the wrong planks have shrunk away before they are destroyed
  // below.
  co_await Seconds(kNextStageWait);
  if (kind->course) {
    StopSpeech();
    // Cleared for the new stage; flags left from the last one would let InsCourseOptions pass its
    // waits before the pictures are there.
    isResOption = {};
  } else if (!kind->levelPool) {
    FillPool();
  }
  optionlist.clear();
  optionParent->DestroyChildren();
  Log("glabalindex{}", glabalindex);
  // The course's planks keep taps away until they have grown.
  if (!kind->course) raycast->SetActive(false);
  optionRow->SetEnabled(true);
  StartRoutine(InitializationGame());
}

Routine MainGameBirdge::InitializationGame() {
  bgparent->position = {moveX, 0};
  optionAndtarget->SetActive(true);
  Skeleton_fish->node().SetActive(true);
  Skeleton_fish->Play("back").OnComplete(*this, [this] { Skeleton_fish->Loop("idle"); });
  Skeleton_qiche->Play("stop");
  Log("glabalindex========={}", glabalindex);
  stopGlabalJieDuan = StartRoutine(GlabalJieDuan());
  // The prompt starts first. In a letter bridge the letter is then asked for after 0.2 + 0.5 = 0.7
  // s, and the prompt waits for it through letterReady.
  co_await Seconds(kPlanksAfterPrompt);
  StartRoutine(kind->course ? InsCourseOptions() : InsOptions());
}

// The same scroll is played again with the scenery turned round by 180 degrees, so a thing at x
// shows at the road's place minus x. At the end the house is at 1500 - 800 = 700 and the mother at
// 1500 - 725 = 775, times the ratio.
Routine MainGameBirdge::DriveHome() {
  raycast->SetActive(false);
  if (kind->course) {
    PlaySpeech(testDetail_res->quesContents->successAudioList[0]);
  } else {
    letteraudios->PlayAudio(SoundEnum::Bridge_dahao);
  }
  Skeleton_qiche->Loop("stopxiao");
  co_await Seconds(kCheerWait);
  Skeleton_qiche->Loop("run");
  bgparent->position = {ScrollStart(), 0};
  bgparent->rotation = {0, 180, 0};
  endjia->SetActive(true);
  optionAndtarget->SetActive(false);
  // The planks in the gaps belong to the group hidden just above. These are their doubles inside
  // the scenery, which move along with the road.
  bgxiangzi->SetActive(true);
  movebggg->rotation = {};
  Skeleton_paopao->node().SetActive(false);
  bridge::HomeTimes times{.car = kCarSeconds, .wait = kCarLead, .road = kHomeSeconds};
  if (kind->course) {
    Skeleton_fish->node().SetActive(false);
    times = bridge::CourseHomeTimes(bgmoveTime);
  }
  tween::MoveX(Skeleton_qiche->node(), kCarHome * ratio, times.car);
  // Waits for the lead and not for the whole car move, so the road sets off while the car is still
  // moving.
  co_await Seconds(times.wait);
  if (kind->course) Log("移动速度==={}", times.road);
  co_await tween::MoveX(bgparent, moveX, times.road).Ease(Ease::Linear);
  Skeleton_qiche->Play("stop1");
  StartRoutine(GameEndAnim());
}

// Closing speeches, high five, results, then the scene change. The course's list holds the cheer
// at 0, the see-you at 1 and, if there is one, the high-five speech at 2.
Routine MainGameBirdge::GameEndAnim() {
  if (kind->course) {
    const auto& speeches = testDetail_res->quesContents->successAudioList;
    // A see-you speech that cannot be played counts as over at once, so the high five still comes.
    std::optional<float> seeYou;
    PlaySpeech(speeches[1], [&seeYou](float seconds) { seeYou = seconds; });
    co_await Until([&seeYou] { return seeYou.has_value(); });
    co_await Seconds(*seeYou);
    if (speeches.size() > 2) PlaySpeech(speeches[2]);
  } else {
    letteraudios->PlayAudio(SoundEnum::Bridge_Seeyou);
    co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_Seeyou));
    letteraudios->PlayAudio(SoundEnum::Bridge_Highfive);
  }
  co_await Seconds(kHighFiveWait);
  Skeleton_qiche->node().SetActive(false);
  jizhangmask->SetActive(true);
  co_await Skeleton_jizhang->Play("high five");
  co_await Skeleton_jizhang->Play("idle");
  // Comes before the scene change, since it ends the music that would otherwise be carried across.
  GameFinish();
  jizhangmask->SetActive(false);
  if (kind->course) {
    LoadScene("EndScene");
  } else {
    StartRoutine(level_end::ChangeScene());
  }
}

// Looks the music up by its node's name, so it also works when the node is already gone. The check
// on letteraudios covers a game that has none.
void MainGameBirdge::EndMusic() {
  if (Node* music = FindNode("bgaudio")) music->Destroy();
  if (letteraudios) letteraudios->StopAllClips();
}

void MainGameBirdge::GameFinish() {
  if (kind->course) {
    if (Node* music = FindNode("bgaudio")) music->Destroy();
    audioManager.StopAllClips();
    return;
  }
  EndMusic();
  // Reset so that the next bridge starts from the first gap.
  globalletter->trueindex = 0;
  globalletter->isglobalendgame = true;
  globalletter->Globalnum = 0;
  level_end::ReportFinish("2");
  level_end::ReportActivity();
  letteraudios->StopAllClips();
  level_end::TumboPos();
  level_end::CalculateResults(*this);
}

// The music outlives the scene only for the bridge's own reloads, which it has none of; whatever way the child
// leaves, it goes.
void MainGameBirdge::OnDestroy() {
  // The handle is checked because EndMusic or GameFinish may already have destroyed the node.
  if (bgaudio) bgaudio->node().Destroy();
  ScreenBase::OnDestroy();
}

// What makes a plank right is its node's name, given by InsOptions or InsCourseOptions; without a
// game it counts as wrong.
bool OptionBirdge::right() const { return maingame && node().name == maingame->kind->rightName; }

void OptionBirdge::OnCreate() {
  GetMainInfo();
  maingame = MainGameBirdge::Instance();
  optionsBirdge->onClick.Connect(*this, [this] { Tapped(); });
  // The course's plank gets its face from the question, in OnStart, and not from the shared art.
  if (maingame && maingame->kind->course) return;
  StartRoutine([](OptionBirdge* self) -> Routine {
    auto& art = LoadResources::ins();
    co_await Loaded(art.xiang);
    self->plank->SetSprite(art.xiang);
  }(this));
}

void OptionBirdge::OnStart() {
  if (!maingame || !maingame->kind->course || !maingame->testDetail_res) return;
  const model::ImageFile& back = maingame->testDetail_res->quesContents->optionBackPic;
  const Handle<Image> face = plank;
  HttpRequest::Instance().GetLocalTexture2D(back.localPath, back.size, {*face, [face](const TextureRef& texture) {
                                                                          face->SetSprite(Sprite(texture));
                                                                          face->node().size = texture->size();
                                                                        }});
}

// The order matters: StopSoundIE ends the routines that would start the next sound, then the clips
// still playing are stopped, and only then may the answer play its own.
void OptionBirdge::Tapped() {
  if (!maingame) return;
  maingame->StopSoundIE();
  if (maingame->kind->course) {
    AudioManager::Instance().StopClipsWithoutBGM();
  } else if (const auto player = LetterAudio::Instances()) {
    player->StopClipsWithoutBGM();
  }
  if (right()) return ChoiceAnsw();
  ChoiceFalseAnsw();
}

void OptionBirdge::ChoiceAnsw() {
  Log("正确");
  targetPos = maingame->optionMovePos;
  if (maingame->kind->course) {
    const Vec2 to = targetPos.at(maingame->glabalindex);
    Log("移动的位置========{}======={},{}", maingame->glabalindex, to.x, to.y);
  }
  // Puts the plank in front of its neighbours for the flight. This changes its order in the row,
  // which does no harm as StopSoundIE has turned the row off.
  node().BringToFront();
  optionaudio->Play();
  // The game moves on when the plank lands, not at the tap, so the laid plank appears just as the
  // flown one reaches the gap.
  tween::MoveLocal(node(), targetPos.at(maingame->glabalindex), kFlySeconds).OnComplete(*this, [] {
    DispatchUIEvent(UIEventCode::BirdgeChoice);
  });
}

void OptionBirdge::ChoiceFalseAnsw() {
  Log("错误");
  maingame->Soundaudio->Play(maingame->answwrong);
  optionaudio->Play();
  tween::PunchPosition(node(), kShake, kShakeSeconds, kShakeVibrato, 1).OnComplete(*this, [this] {
    maingame->StartTimu2Sound();
    // The plank is shrunk and not destroyed: it stays in optionlist until ChoiceAnsw clears the
    // row. The question is asked again, and with the mask down the child can choose among the
    // others.
    node().scale = {};
    maingame->raycast->SetActive(false);
    maingame->tip->Arm();
  });
}

namespace {

// Builds the plank for the three kinds. The node itself is face and button, and the letter's
// picture is a child, so a tap on the face reaches Tapped. Picture, name and letter sound are
// added later by the game.
template <class Option, bool course = false>
void BuildPlank(Node& root) {
  Builder(root).Put({.size = kPlankSize});
  auto& face = root.Add<Image>();
  face.hitTarget = true;
  auto& option = root.Add<Option>();
  option.plank = face;
  option.optionsBirdge = root.Add<Button>();
  option.option = Builder(root).Image("option", {.size = {170, 150}});
  option.optionaudio = root.Add<SoundSource>();
  // The course's plank sounds the same whichever it is; the letter planks say their letters.
  if (course) option.optionaudio->clip = PackagedClip("letterbridge/tap");
}

// The view is empty until LoadSkeletons gives it data.
Handle<SkeletonView> View(Builder parent, std::string name, bool hidden = false) {
  return parent.With<SkeletonView>(std::move(name), {.hidden = hidden});
}

// The ground repeats along the road: grass on top, the earth under it, as deep as its picture.
Handle<Image> Ground(Builder parent, std::string name, float left, float right) {
  // For "Right" the edges are -1100 and 431, which gives a width of 1531 and a centre at -334.5;
  // the centre's height is -132 - 400 = -532.
  const float width = right - left;
  return parent.Image(std::move(name),
                      {.at = {(left + right) / 2, kRoadTop - kGroundDepth / 2}, .size = {width, kGroundDepth}},
                      {.art = "bridge/ground", .mode = ImageMode::Tiled});
}

}  // namespace

// Builds the nodes and hands them to the game. Some are looked up by name later, "Right",
// "RayCastMask" and "bgaudio", so these names must stay as they are in the code that finds them.
void BuildBridgeScene(Builder scene, const BridgeKind& kind) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  if (!kind.course) canvas.Add<LetterAudio>();
  const auto holder = canvas.Child(std::string(kind.gameObject), kFill);
  // The pinyin bridge is told by its address, so a copy of kPinyinBridge would get a different
  // class.
  MainGameBirdge& game = &kind == &kPinyinBridge ? holder.Add<PhoneticBirdgeGame>()
                         : kind.course           ? holder.Add<MainGameBirdgeCourse>()
                                                 : holder.Add<MainGameBirdge>();
  game.kind = &kind;
  game.tip = holder.Add<GameTipSound>();

  game.changtian = holder.Image("changtian", kFill, {.mode = ImageMode::Cover});
  game.shanimg = holder.Image("shanimg", {.anchor = Anchor::BottomEdge});
  game.yunimg = holder.Image("yunimg", {.anchor = Anchor::Top, .size = {2650, 530}});
  game.yunimg2 = holder.Image("yunimg2", {.anchor = Anchor::Top, .size = {2650, 530}});

  const auto scenery = holder.Child("bgparent", {.size = {2 * kScrollFrom, 1284}});
  game.bgparent = scenery;
  const auto back = scenery.Child("movebggg");
  game.movebggg = back;
  game.Skeleton_longbg =
      View(back.Child("longbgSlot", {.at = Vec2{-3300, kRoadTop} - Vec2{15, 26}}), "Skeleton_longbg");
  game.Skeleton_interbg = View(back.Child("interbgSlot", {.at = {kBridgeX + 1050, kRoadTop}}), "Skeleton_interbg");
  game.xiashui = scenery.Image("xiashui", {.at = {kBridgeX, kRoadTop - 430}, .size = {2 * kBankGap, 640}});
  // The banks hold the river, and the roads go on from under them. The drive home's ground starts under the right
  // bank's, tile for tile, so the earth runs on past the bank's end instead of starting its creatures again there.
  Ground(scenery, "Left", -2 * kScrollFrom, kBridgeX - kBankGap);
  // Its width decides where the road stops, so it must not be drawn longer to cover more ground;
  // "Home" does that.
  Ground(scenery, "Right", kBridgeX + kBankGap, kBridgeX + kBankGap + kRightWidth);
  Ground(scenery, "Home", kBridgeX + kBankGap, 2 * kScrollFrom);
  game.dimianimg = scenery.Image("dimianimg", {.at = {kBridgeX, kRoadTop - 192}, .size = {1800, 384}});
  // Its foot a little into the grass, as the road's things stand.
  game.fangzi =
      scenery.Image("fangzi", {.at = {kHouseX, kRoadTop + kHouseSize / 2 - 10}, .size = {kHouseSize, kHouseSize}});
  const auto home = scenery.Child("endjia", {.hidden = true});
  game.endjia = home;
  game.Skeleton_mama = View(home.Child("mamaSlot", {.at = {kMotherX, kRoadTop}}), "Skeleton_mama");
  const auto laid = scenery.Child("bgxiangzi", {.at = {kBridgeX, kRoadTop - kPlankSize.y / 2}, .hidden = true});
  game.bgxiangzi = laid;
  // Plank k stands at (k - 1) * 260, so 0, 1 and 2 give -260, 0 and 260. The gaps below use the
  // same steps, so the planks of the drive home lie as the child laid them.
  for (int k = 0; k < bridge::kStages; ++k) {
    laid.Image(fmt::format("xiangzi{}", k), {.at = {(k - 1) * kPlankSize.x, 0}, .size = kPlankSize});
  }

  const auto water = holder.Child("shuimianxia");
  game.shuimianxia = water;
  game.plantSlot = water.Child("plantSlot");
  game.Skeleton_shuicao = View(*game.plantSlot, "Skeleton_shuicao");
  game.fishSlot = water.Child("fishSlot");
  game.Skeleton_fish = View(*game.fishSlot, "Skeleton_fish", true);
  game.bubbleSlot = water.Child("bubbleSlot");
  game.Skeleton_paopao = View(*game.bubbleSlot, "Skeleton_paopao", true);

  const auto group = holder.Child("optionAndtarget", kFill);
  game.optionAndtarget = group;
  const auto gaps = group.Child("targetPosParent", {.size = {3 * kPlankSize.x, kPlankSize.y}});
  game.targetPosParent = gaps;
  for (int k = 0; k < bridge::kStages; ++k) {
    const Place at{.at = kGapsAt + Vec2{(k - 1) * kPlankSize.x, 0}, .size = kPlankSize};
    game.targetpos[k] = gaps.Image(fmt::format("targetpos{}", k), at);
    // The laid plank takes the gap's exact place and waits hidden; ChoiceAnsw shows it as it hides
    // the gap.
    Place laidAt = at;
    laidAt.hidden = true;
    game.targetfin[k] = gaps.Image(fmt::format("targetfin{}", k), laidAt);
  }
  const auto row = group.Row("optionParent", {.size = {3 * kPlankSize.x + 2 * kPlankGap, kPlankSize.y}},
                             {.spacing = {kPlankGap, 0}});
  game.optionParent = row;
  game.optionRow = row;

  game.Skeleton_qiche = View(holder, "Skeleton_qiche");
  game.titlemask = holder.Blocker("titlemask", kFillHidden, palette::kDim);
  game.Skeleton_bridgetitle = View(holder, "Skeleton_bridgetitle", true);
  // The high five is the child's moment: the scene behind it only warms a little and keeps its colours.
  const auto cheer = holder.Blocker("jizhangmask", kFillHidden, palette::kStarGlow);
  game.jizhangmask = cheer;
  game.Skeleton_jizhang = View(cheer, "Skeleton_jizhang");
  // Found by its name, as the plank template cannot be handed it; the set-up hides it.
  holder.Blocker("RayCastMask", kFill);
  game.Skeleton_transition = View(holder, "Skeleton_transition", true);

  game.Soundaudio = holder.With<SoundSource>("Soundaudio");
  game.letteraudio = holder.With<SoundSource>("letteraudio");
  game.bgaudio = holder.With<SoundSource>("bgaudio");
  game.answright = PackagedClip("letterbridge/answright");
  game.answwrong = PackagedClip("letterbridge/answwrong");

  if (kind.course) {
    game.ReturnBtn = canvas.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {140, 140}});
    if (Node* panel = Instantiate("AlertPanel", canvas)) game.alertPanel = panel->Get<AlertPanel>();
    return;
  }
  AddLetterReturnButton(canvas);
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

// Must run before a bridge makes its planks: Instantiate finds them by these names, and the game
// quits the level when it gets nothing back.
void RegisterBridgeTemplates() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate(std::string(kLetterBridge.optionTemplate), BuildPlank<OptionBirdge>);
  registry.AddTemplate(std::string(kPinyinBridge.optionTemplate), BuildPlank<PhoneticBirdgeOption>);
  registry.AddTemplate(std::string(kCourseBridge.optionTemplate), BuildPlank<OptionBirdgeCourse, true>);
}

}  // namespace tumbo
