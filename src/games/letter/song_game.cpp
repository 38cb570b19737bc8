/*
 * Runs the song level: the child picks an avatar, records a song to a video beside the camera
 * picture, and can then replay, share, repeat or leave. BuildSongCanvas makes the nodes and hands
 * them to the screen, OnStart loads the question's content and plays the title, and completetitle
 * connects the main buttons. ChooseAvatar creates RecordScr and leads through timed steps to the
 * record page; recording and replay both come back through ReturnGameendPage. A named routine must
 * be stopped or tested under the same name it was started with.
 */
#include "games/letter/song_game.h"

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_theme.h"
#include "games/letter/level_end.h"
#include "games/letter/song_recorder.h"
#include "reporting/up_load_bi_log.h"
#include "ui/hand_back.h"
#include "ui/letter_audio.h"
#include "ui/mic_permission.h"
#include "ui/palette.h"
#include "ui/theme_map_exits.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

// One length serves the shrinking, the growing and the move in ChooseAvatar, which starts the
// second step when the first has run out.
constexpr float kShrinkSeconds = 1, kGrowTo = 1.5f, kBanjwIdleAfter = 1, kRecordPageWait = 1.5f;
// kShareDown is also where BuildSongCanvas places the share sheet, so a closed sheet returns to
// where it began.
constexpr float kReplayVideoDelay = 1.2f, kLeaveDelay = 0.3f, kSlideSeconds = 1, kShareUp = 120, kShareDown = -200;
constexpr float kHandDelay = 2, kBlinkSeconds = 0.5f, kRecordVolume = 0.5f, kReadTimeout = 5;
constexpr Vec2 kChosenAt{0, 160};
constexpr const char* kSongLevel = "6";

std::string VideoPath(const std::string& localPath) {
  constexpr std::string_view kScheme = "file://";
  return localPath.starts_with(kScheme) ? localPath.substr(kScheme.size()) : localPath;
}

}  // namespace

// Each call adds a handler to the button and does not replace one, so a button bound twice acts
// twice on one tap. Bind in code that runs once, or guard it as Share does.
void MainGameLetterSong::Tap(Handle<Button> button, std::function<void()> action) {
  button->onClick.Connect(*this, std::move(action));
}

// Works on fields that BuildSongCanvas fills after it has added this component, so they must be
// set before this is called. The small player's end leads to the end page, the large player's end
// only back to the record page.
void MainGameLetterSong::OnCreate() {
  letteraudio = LetterAudio::Instances();
  AdaptationPhoneAndPad();
  StartRoutine(LoadSource());
  StartRoutine(CreatSpine());
  GetMainInfo();
  VideoplayRawImg->onEnd.Connect(*this, [this] { BackFromVideo(); });
  VideoRawImg->onEnd.Connect(*this, [this] { ReturnGameendPage(); });
}

// The screen is drawn for the reference height and scaled to the real one; the background covers the screen whatever
// its shape.
void MainGameLetterSong::AdaptationPhoneAndPad() {
  ratio = FrameRatio();
  const bool phone = Tools::IsPhone();
  Cameraicon->position = phone ? Vec2{0, 510} : Vec2{0, 380};
  const Vec2 mascotAt = phone ? Vec2{0.32f, 0.52f} : Vec2{0.32f, 0.42f};
  Skeleton_banjw->node().anchorMin = Skeleton_banjw->node().anchorMax = mascotAt;
  ratiowidth = Tools::ScreenWidth() / Tools::PhoneScreenWidth_Reference;
  ratioheight = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  // The larger factor wins so that no edge stays bare: with a width factor of 1.2 and a height
  // factor of 0.9 the background grows by 1.2 and overflows in height.
  ratiobg = std::max(ratiowidth, ratioheight);
  Log("ratio======={}", ratio);
  bgparent->scale = Vec2(ratiobg);
  node().scale = Vec2(ratio);
  // The screen's own rectangle shrinks by as much as it is scaled, so that it still covers the screen.
  node().anchorMin = node().anchorMax = {0.5f, 0.5f};
  node().size = Vec2{Tools::ScreenWidth(), Tools::ScreenHeight()} / ratio;
  // These three hang from the canvas and not from this screen's node, so the node's scale does not
  // reach them.
  for (Node* scaled : {&Skeleton_banjw->node(), &Skeleton_quanjw->node(), &Skeleton_title->node()}) {
    scaled->scale = Vec2(ratio);
  }
  for (auto cover : {titlemask, sharemask}) {
    cover->anchorMin = cover->anchorMax = {0.5f, 0.5f};
    // A cover inside this node is scaled with it, so its size is divided first: at a ratio of 0.5
    // it is made twice the screen's size and shows at exactly that size. The title's cover hangs
    // from the canvas and keeps the plain screen size.
    cover->size = Vec2{Tools::ScreenWidth(), Tools::ScreenHeight()} / (cover->parent() == &node() ? ratio : 1.f);
  }
}

void MainGameLetterSong::OnStart() {
  RecordRequest->SetActive(false);
  RayCastMask->SetActive(false);
  GlobalControlLetter::Instance().Globalnum = 0;
  const QuesContent& content = testDetail().quesContents;
  // The screen reads these by position.
  if (content.backgroundList.size() < 2 || content.persionchoise.size() < kAvatars ||
      content.persionavatar.size() < kAvatars || content.persionbackground.size() < kAvatars ||
      content.screen.size() < 2) {
    // Leaving here keeps the later indices in range: NetworkResLoad, ChooseAvatar, WatchVideo and
    // ReturnGameendPage read these lists without testing their sizes again.
    return QuitLevel(*this, "网络数据异常");
  }
  CameraScr = node().Get<LetterSongCamera>();
  // Gives the title its skeleton, so it has to run before the title is played below.
  NetworkResLoad();
  bganimparent->SetActive(false);
  Skeleton_title->Play("appear").OnComplete(*this, [this] { completetitle(); });
  letteraudio->PlayAudio(SoundEnum::song_title);
  Log("显示视频按钮-安卓设备,非小米手机{}", main.deviceBrand);
  if (main.isAndroidDevice()) {
    StartRoutine(Getvideoframe());
  } else {
    StartRoutine(Getvideoframe2());
  }
}

// The record page opens for a moment, too small to see and without sound, so that the song's first picture is there.
Routine MainGameLetterSong::Getvideoframe() {
  constexpr float kPrimeSeconds = 1.5f;
  // Zero scale hides the page while it stays active, so the player can work. Scale and volume are
  // put back once the moment has passed.
  RecordPage->scale = {};
  RecordPage->SetActive(true);
  VideoRawImg->SetVolume(0);
  co_await Seconds(kPrimeSeconds);
  // A frame rate below 1 counts as 1 here, so the division stays defined for a rate of 0.
  Log("视频时长==={}", VideoRawImg->frameCount() / std::max(VideoRawImg->frameRate(), 1.f));
  // RecordScr exists once an avatar has been chosen. From then on the page is left open, since the
  // choice may already have brought it up for recording.
  if (!RecordScr) RecordPage->SetActive(false);
  RecordPage->scale = {1, 1};
  VideoRawImg->SetVolume(1);
}

// Where the player does not show its first picture until it plays, it plays that moment without sound.
Routine MainGameLetterSong::Getvideoframe2() {
  constexpr float kPrimeSeconds = 1.5f;
  RecordPage->scale = {};
  RecordPage->SetActive(true);
  VideoRawImg->SetVolume(0);
  VideoRawImg->Play();
  co_await Seconds(kPrimeSeconds);
  Log("视频时长==={}", VideoRawImg->frameCount() / std::max(VideoRawImg->frameRate(), 1.f));
  if (!RecordScr) RecordPage->SetActive(false);
  RecordPage->scale = {1, 1};
  // Paused and not stopped, to keep the picture it has reached; RecordTap stops the player before
  // it plays the song for a recording.
  VideoRawImg->Pause();
  VideoRawImg->SetVolume(1);
}

// Asks for the pictures, each of which is set when its own request answers, and gives the
// skeletons their data. The same video file goes to both players, the small one on the record page
// and the large one on the video page.
void MainGameLetterSong::NetworkResLoad() {
  const QuesContent& content = testDetail().quesContents;
  const auto load = [](const model::ImageFile& file, Handle<Image> image) {
    HttpRequest::Instance().GetLocalTexture2D(
        file.localPath, file.size,
        {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture, true)); }});
  };
  load(content.backgroundList[0], bg);
  load(content.screen[0], pingmu1);
  load(content.screen[1], pingmu2);
  for (int k = 0; k < kAvatars; ++k) load(content.persionchoise[k], icons[k]->node().Get<Image>());
  const std::string video = VideoPath(content.video.localPath);
  for (auto player : {VideoRawImg, VideoplayRawImg}) (void)player->Prepare(video);
  Log("视频路径{}", video);
  const auto getABPack = [](std::string_view bundle, std::string_view asset, Handle<SkeletonView> target) {
    target->SetData(LevelSkeleton(bundle, asset));
    // These figures take no taps, so they cannot get in the way of a button they stand over.
    target->hitTarget = false;
  };
  getABPack("action_alphabettitle", "biaoti_SkeletonData", Skeleton_title);
  getABPack("action_banjw", "jwban_SkeletonData", Skeleton_banjw);
  getABPack("action_quanjw", "jwquan_SkeletonData", Skeleton_quanjw);
  getABPack("action_alphabetgirlbg", "bg2qian_SkeletonData", Skeleton_girlbg);
  getABPack("action_alphabetcatbgfront", "bg3qian_SkeletonData", Skeleton_catbg2);
  getABPack("action_alphabetcatbgback", "houceng_SkeletonData", Skeleton_catbg1);
  getABPack("action_alphabetrobotbg", "bg4qian_SkeletonData", Skeleton_robotbg);
  getABPack("action_videohua", "bg5_SkeletonData", Skeleton_bghua);
  getABPack("action_personclap", "guzhang_SkeletonData", Skeleton_guzhang);
  // The backgrounds and the applause move as the scene has them: their first animation, without end.
  for (auto figure : {Skeleton_girlbg, Skeleton_catbg1, Skeleton_catbg2, Skeleton_robotbg, Skeleton_guzhang}) {
    if (figure->data()) figure->Loop(0);
  }
}

// Each preloaded picture goes onto the screen as soon as it has arrived, in this order.
Routine MainGameLetterSong::LoadSource() {
  auto& art = LoadResources::ins();
  const auto dress = [](Handle<Button> button, const Sprite& sprite) {
    button->node().Get<Image>()->SetSprite(sprite);
  };
  co_await Loaded(art.frame_mask);
  maskcamImg->SetSprite(art.frame_mask);
  maskcamImg2->SetSprite(art.frame_mask);
  co_await Loaded(art.sharegame);
  dress(btn_share, art.sharegame);
  co_await Loaded(art.shareFriends);
  dress(btn_sharefri, art.shareFriends);
  co_await Loaded(art.sharecircle);
  dress(btn_circle, art.sharecircle);
  co_await Loaded(art.playvideo);
  dress(btn_recordplay, art.playvideo);
  co_await Loaded(art.playagain);
  dress(btn_playagain, art.playagain);
  co_await Loaded(art.closegame);
  for (auto button : {btn_close, btn_playclose, btn_recordclose}) dress(button, art.closegame);
  co_await Loaded(art.playback);
  dress(btn_backplay, art.playback);
  co_await Loaded(art.gongzhu2);
  frames[0] = art.gongzhu2;
  co_await Loaded(art.xiaomao2);
  frames[1] = art.xiaomao2;
  co_await Loaded(art.jiqiren2);
  frames[2] = art.jiqiren2;
}

// The record button is off until its skeleton has arrived.
Routine MainGameLetterSong::CreatSpine() {
  Skeleton_record->SetEnabled(false);
  auto& art = LoadResources::ins();
  co_await Loaded(art.yellow);
  Skeleton_record->SetData(art.yellow);
  Skeleton_record->SetEnabled(true);
}

// The buttons are connected only when the title has gone, so a tap before that has no effect. This
// must run once, as a further call would connect the handlers again.
void MainGameLetterSong::completetitle() {
  Skeleton_title->Play("disappear").OnComplete(*this, [this] {
    Skeleton_title->node().SetActive(false);
    titlemask->SetActive(false);
    for (int k = 0; k < kAvatars; ++k) Tap(icons[k], [this, k] { ChooseAvatar(k); });
    Tap(recordButton, [this] { RecordTap(); });
    Tap(btn_recordplay, [this] { WatchVideo(); });
    Tap(btn_recordclose, [this] {
      letteraudio->PlayAudio(SoundEnum::song_dianji);
      ReturnGameendPage();
    });
    Tap(btn_playclose, [this] {
      letteraudio->PlayAudio(SoundEnum::song_dianji);
      // Closing by hand takes the same way back as a video that plays to its end, which reaches
      // BackFromVideo through onEnd.
      VideoplayRawImg->Stop();
      BackFromVideo();
    });
    // A control of the end page that waits for the take to be saved holds every other one, and itself: once the take
    // is saved they would all act, playing the take twice or as the song leaves.
    const auto endPageTap = [this](Handle<Button> button, std::function<void()> action) {
      Tap(button, [this, action = std::move(action)] {
        if (!IsRoutineRunning("Replay") && !IsRoutineRunning("Leave")) action();
      });
    };
    endPageTap(btn_backplay, [this] { StartRoutine(Replay(), "Replay"); });
    endPageTap(btn_playagain, [this] {
      Log("重玩{}", CurrentLetterTheme().gameScene);
      StartRoutine(Leave(std::string(CurrentLetterTheme().gameScene)), "Leave");
    });
    endPageTap(btn_close, [this] {
      Log("关闭");
      StartRoutine(Leave(std::string(CurrentLetterTheme().map.scene)), "Leave");
    });
    endPageTap(btn_share, [this] { Share(); });
    Tap(sharemaskButton, [this] { CloseShare(); });
    StartRoutine(BanJWSound(), "BanJWSound");
  });
}

// The mascot asks for a choice and goes when the voice has finished. ChooseAvatar can stop this
// routine by name at any point before that, and so hides the mascot itself, as the last step may
// not be reached.
Routine MainGameLetterSong::BanJWSound() {
  Skeleton_banjw->node().SetActive(true);
  Skeleton_banjw->Play("appear");
  co_await Seconds(kBanjwIdleAfter);
  Skeleton_banjw->Loop("idle2");
  letteraudio->PlayAudio(SoundEnum::song_choiceicon);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::song_choiceicon));
  Skeleton_banjw->Play("disappear");
}

// The tap sets off a timeline of two seconds: the other icons shrink during the first, the chosen
// one grows to 1.5 and moves to its place during the second, and then choiceiconEnd takes over.
// The recorder, the camera and the avatar's pictures are started at once, so they have this time
// to get ready.
void MainGameLetterSong::ChooseAvatar(int k) {
  Log("点击===");
  for (int other = 0; other < kAvatars; ++other) {
    if (other != k) tween::Scale(icons[other]->node(), 0, kShrinkSeconds);
  }
  const Handle<Node> chosen = icons[k]->node();
  After(kShrinkSeconds, [this, chosen, k] {
    tween::Scale(chosen, kGrowTo, kShrinkSeconds);
    tween::MoveLocal(chosen, kChosenAt, kShrinkSeconds).OnComplete(*this, [this, chosen, k] {
      chosen->SetActive(false);
      iconkuangimg->SetSprite(frames[k]);
      avatarBackgrounds[k]->SetActive(true);
      StartRoutine(choiceiconEnd());
    });
  });
  // RecordAgain and RecordTap use RecordScr without testing it. That holds because the record page
  // opens for recording only after this step.
  if (!RecordScr) {
    RecordScr = node().GetOrAdd<LetterSongRecord>();
    RecordScr->RecordRequest = RecordRequest;
  }
  CameraScr->OpenWebCamDevice();
  // Stays up until choiceiconEnd takes it away, so that a second avatar cannot be tapped during
  // the animation and the voice.
  RayCastMask->SetActive(true);
  StopRoutine("BanJWSound");
  letteraudio->StopClipsWithoutBGM();
  Skeleton_banjw->node().SetActive(false);
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  const QuesContent& content = testDetail().quesContents;
  const auto load = [](const model::ImageFile& file, Handle<Image> image) {
    HttpRequest::Instance().GetLocalTexture2D(
        file.localPath, file.size,
        {*image, [image](const TextureRef& texture) { image->SetSprite(Sprite(texture, {40, 40, 40, 42})); }});
  };
  load(content.persionavatar[k], iconimg);
  load(content.persionbackground[k], personbg);
}

Routine MainGameLetterSong::choiceiconEnd() {
  Cameraiconkuang->SetActive(true);
  Skeleton_quanjw->node().SetActive(true);
  Skeleton_quanjw->Loop("idle2");
  letteraudio->PlayAudio(SoundEnum::song_iconend);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::song_iconend));
  // Started without waiting for it: the page opens at once, while RecordAgain lets 1.5 s pass
  // before it sees to the permission.
  StartRoutine(RecordAgain());
  RayCastMask->SetActive(false);
  Skeleton_quanjw->node().SetActive(false);
  bganimparent->SetActive(true);
  OpenRecordPage();
  StartRoutine(YindaoHand());
}

// On Android the recorder's own routine deals with the permission; elsewhere isRecord is set
// directly, and the wait at the end is over at once.
Routine MainGameLetterSong::RecordAgain() {
  co_await Seconds(kRecordPageWait);
  Log("isRecord========{}", RecordScr->isRecord ? "True" : "False");
  if (host::platform() == Platform::Android) {
    Log("Android================");
    StartRoutine(RecordScr->PermissionRecord());
  } else {
    RecordScr->isRecord = true;
  }
  co_await Until([this] { return RecordScr->isRecord; });
}

// Shows the hand hint until it has been heard through once. The key is written only after the
// voice has finished, so a child who leaves before that gets the hint again.
Routine MainGameLetterSong::YindaoHand() {
  const std::string key = level_end::Key("songtipfinish");
  if (Prefs().GetInt(key) == 1) co_return;
  handHandle->SetActive(true);
  // The hand stays solid for 2 s, then fades out and back in, half a second each way, until its
  // parent node is hidden.
  tween::Sequence(*handSprite).Wait(kHandDelay).Append(tween::Fade(handSprite, 0, kBlinkSeconds).Loops(kForever, Yoyo));
  letteraudio->PlayAudio(SoundEnum::song_clickrecord);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::song_clickrecord));
  handHandle->SetActive(false);
  Prefs().SetInt(key, 1);
}

// Turns the other pages off itself, so it can be called from any of them, and swaps the common
// background for the avatar's.
void MainGameLetterSong::OpenRecordPage() {
  bg->node().SetActive(false);
  personbg->node().SetActive(true);
  for (auto page : {headportraitChoice, gameEndPage, VideoPlayPage}) page->SetActive(false);
  RecordPage->SetActive(true);
}

// Leaves VideoPlayPage as it is and opens no page, so the caller has to show the next one
// afterwards.
void MainGameLetterSong::CloseRecordPage() {
  for (auto player : {VideoRawImg, VideoplayRawImg}) player->Stop();
  bg->node().SetActive(true);
  personbg->node().SetActive(false);
  for (auto page : {headportraitChoice, gameEndPage, RecordPage}) page->SetActive(false);
}

// One button starts and ends the recording, and isrecord tells which of the two a tap means.
// Ending goes through ReturnGameendPage, which clears the flag once the background has arrived.
void MainGameLetterSong::RecordTap() {
  GlobalControlLetter::Instance().Globalnum = 1;
  UpLoadBILog::LetterAutoJumpModule_Word_Levelend_Click(kSongLevel, "1");
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  if (isrecord) return ReturnGameendPage();
  audioManager.StopAllClips();
  ReturnBtn->SetActive(false);
  VideoRawImg->Stop();
  // The button stays in place until its animation ends. Then Videobtn hides it on Android and
  // leaves it elsewhere for the tap that stops the recording.
  Skeleton_record->Play("animation").OnComplete(*this, [this] { Videobtn(recordButton->node()); });
  // Watching the video would stop the player that the recording follows, so the way to it is
  // closed while the song is recorded.
  btn_recordplay->node().SetActive(false);
  Log("开始录音");
  VideoRawImg->SetVolume(kRecordVolume);
  VideoRawImg->Play();
  StartRoutine(RecordScr->StartRecord());
  isrecord = true;
}

// The page changes only in the callback, when the second background has arrived; until then the
// record page stays up.
void MainGameLetterSong::WatchVideo() {
  ReturnBtn->SetActive(false);
  GlobalControlLetter::Instance().Globalnum = 1;
  UpLoadBILog::LetterAutoJumpModule_Word_Levelend_Click(kSongLevel, "0");
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  Videobtn(btn_playclose->node());
  const model::ImageFile& backdrop = testDetail().quesContents->backgroundList[1];
  HttpRequest::Instance().GetLocalTexture2D(backdrop.localPath, backdrop.size,
                                            {*this, [this](const TextureRef& t) {
                                               bg->SetSprite(Tools::CreateSprite(t, true));
                                               Skeleton_bghua->node().SetActive(true);
                                               Skeleton_bghua->Loop(0);
                                               // This call stops both players, so it has to come
                                               // before the large one is played; the other way
                                               // round it would stop the video that has just begun.
                                               CloseRecordPage();
                                               VideoPlayPage->SetActive(true);
                                               VideoplayRawImg->Stop();
                                               VideoplayRawImg->Play();
                                               bganimparent->SetActive(false);
                                             }});
}

// The device's own controls take over on Android: the control and the way back go while the video plays.
void MainGameLetterSong::Videobtn(Node& control) {
  Log("显示视频按钮-安卓设备,非小米手机{}", main.deviceBrand);
  const bool shown = !main.isAndroidDevice();
  control.SetActive(shown);
  ReturnBtn->SetActive(shown);
}

// Reached from the close button and from the large player's end. The first background is not put
// back here, as OpenRecordPage hides the picture anyway; ReturnGameendPage loads it again before
// it is shown.
void MainGameLetterSong::BackFromVideo() {
  btn_recordplay->node().SetActive(true);
  OpenRecordPage();
  bganimparent->SetActive(true);
  Skeleton_bghua->node().SetActive(false);
}

// The way to the end page, taken by a second tap on the record button, by the close button, at the
// small player's end and at the end of a replay. The recorder is told to finish straight away,
// while the page itself changes when the background has arrived.
void MainGameLetterSong::ReturnGameendPage() {
  if (RecordScr) RecordScr->isMicRecordFinished = true;
  // The song's end or the close button can end a replay before the take's time is up. Without this
  // the routine would wake later and open the end page a second time.
  StopRoutine("recordvideoplay");
  audioManager.StopAllClips();
  // The record button goes because Replay opens the record page once more, where a tap on it would
  // start a new recording.
  Skeleton_record->node().SetActive(false);
  recordButton->node().SetActive(false);
  const model::ImageFile& backdrop = testDetail().quesContents->backgroundList[0];
  HttpRequest::Instance().GetLocalTexture2D(backdrop.localPath, backdrop.size,
                                            {*this, [this](const TextureRef& t) {
                                               bg->SetSprite(Tools::CreateSprite(t, true));
                                               Log("停止录音111");
                                               CloseRecordPage();
                                               gameEndPage->SetActive(true);
                                               bganimparent->SetActive(false);
                                               isrecord = false;
                                               letteraudio->PlayAudio(SoundEnum::song_songend);
                                               Skeleton_banjw->node().SetActive(true);
                                               Skeleton_banjw->Loop("idle2");
                                               After(LetterAudio::GetAudioPlayTime(SoundEnum::song_songend),
                                                     [this] { Skeleton_banjw->Play("disappear"); });
                                               GameFinish();
                                             }});
}

// Globalnum goes back to the 0 that OnStart gave it, after RecordTap or WatchVideo has set it to
// 1. It runs on each arrival at the end page, a finished replay included.
void MainGameLetterSong::GameFinish() {
  auto& letters = GlobalControlLetter::Instance();
  letters.Globalnum = 0;
  letters.isglobalendgame = true;
  level_end::ReportFinish(kSongLevel);
  level_end::ReportActivity();
  level_end::TumboPos();
  level_end::CalculateResults(*this, true);
}

// A replay right after a stop waits for that take; with no take there is nothing to hear.
Routine MainGameLetterSong::Replay() {
  // RecordScr is missing as long as no avatar has been chosen, so it is tested before the wait and
  // again after it. The clip is tested only after the wait, because the take may not be there any
  // earlier.
  if (RecordScr) co_await RecordScr->TakeSettled();
  if (!RecordScr || !RecordScr->waitPlayAudio) co_return;
  StartRoutine(RecordScr->PlayRecordAudio());
  Skeleton_banjw->node().SetActive(false);
  Log("回放");
  VideoRawImg->Stop();
  OpenRecordPage();
  StartRoutine(recordvideoplay(), "recordvideoplay");
  Skeleton_record->ClearTrack();
  bganimparent->SetActive(true);
  letteraudio->StopClipsWithoutBGM();
  letteraudio->PlayAudio(SoundEnum::song_dianji);
}

Routine MainGameLetterSong::recordvideoplay() {
  // The video is silent, so that the take is heard and not the song from the video.
  VideoRawImg->SetVolume(0);
  VideoRawImg->Stop();
  // Held in a local, so that the length waited for below belongs to the clip that was played.
  const ClipRef take = RecordScr->waitPlayAudio;
  audioManager.PlayAssetBundleAudio(take);
  co_await Seconds(kReplayVideoDelay);
  VideoRawImg->Play();
  Log("播放回放视频==============");
  // The video waits 1.2 s after the take's sound has begun, and the end page as long again after it has ended: the
  // take's length is counted from the video's start.
  co_await Seconds(take->length());
  ReturnGameendPage();
}

// Leaving right after a stop would lose the take, so the scene waits until it is saved and sent.
Routine MainGameLetterSong::Leave(std::string scene) {
  Skeleton_banjw->node().SetActive(false);
  letteraudio->StopAllClips();
  audioManager.StopAllClips();
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  if (RecordScr) co_await RecordScr->TakeSettled();
  // The way to the map waits 0.3 s more; playing again loads its scene as soon as the take is
  // settled.
  if (scene == CurrentLetterTheme().map.scene) co_await Seconds(kLeaveDelay);
  LoadScene(std::move(scene));
}

// The request starts together with the slide, so its answer may be there by the time a share
// button can be tapped. The cover has to be active before the slide, because the sheet is its
// child and would not be seen otherwise.
void MainGameLetterSong::Share() {
  Skeleton_banjw->node().SetActive(false);
  letteraudio->StopClipsWithoutBGM();
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  StartRoutine(ShareSubmitResult());
  sharemask->SetActive(true);
  tween::MoveY(sharePage, kShareUp, kSlideSeconds).OnComplete(*this, [this] {
    // One tap must hand back one message, however often the panel opened.
    if (std::exchange(sharesBound, true)) return;
    Tap(btn_sharefri, [this] {
      Log("分享好友");
      ToApp("sharefriend");
    });
    Tap(btn_circle, [this] {
      Log("分享朋友圈");
      ToApp("sharemoments");
    });
  });
}

void MainGameLetterSong::CloseShare() {
  // The cover is hidden only when the sheet is down. Hiding it first would take the sheet away
  // with it, and the slide would not be seen.
  tween::MoveY(sharePage, kShareDown, kSlideSeconds).OnComplete(*this, [this] { sharemask->SetActive(false); });
}

// An early return leaves userecord as it was, so ToApp then sends an earlier value or none. A
// failed request shows a message, while an answer without text under "data" ends quietly.
Routine MainGameLetterSong::ShareSubmitResult() {
  const Pairs form{{"version", main.versionName}, {"themeId", main.themeId}};
  Log("verison={},themeId={}", main.versionName, main.themeId);
  // This object serves the log only; the request is built from the pairs.
  Json logged = Json::Object{};
  for (const auto& [key, value] : form) logged.Set(key, value);
  Log("游戏结束,表单提交信息:\n{}", logged.Dump());
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::LetterRead, form);
  call.timeout = kReadTimeout;
  const HttpReply reply =
      co_await Send(WithHeaders(Headers::Referer, WithHeaders(Headers::Authorised, std::move(call))));
  if (!reply.ok()) {
    DispatchUIEvent(UIEventCode::ShowErrorText, fmt::format("数据发送失败[{}]", reply.status));
    co_return;
  }
  Log("消息返回 :{}", reply.body);
  const auto json = Json::Parse(reply.body);
  // The order of the tests matters: a body that cannot be parsed gives an empty json, which the
  // later tests would dereference.
  if (!json || !json->Has("data") || !(*json)["data"].isText()) co_return;
  Log("json========={}", reply.body);
  userecord = (*json)["data"].text();
  Log("userecord========={}", *userecord);
}

// The app gets an array with one record, for example share "sharefriend", info "songshare" and the
// url that ShareSubmitResult stored.
void MainGameLetterSong::ToApp(std::string kind) {
  Json record = Json::Object{{"share", kind}, {"info", "songshare"}};
  // The key is sent even when no url has come from the server, and then holds an empty Json value.
  record.Set("url", userecord ? Json(*userecord) : Json());
  messageToApp = Json(Json::Array{record}).Dump();
  Log("{}", messageToApp);
  ToShopApp(messageToApp);
}

// Builds the whole tree hidden and returns its top node. Nodes made later under the same parent
// stand in front of earlier ones, so moving a block changes what covers what.
Node& BuildSongCanvas(Builder parent) {
  const auto canvas = parent.Child("GameCanvas_lettersong", kFillHidden);
  // The background is drawn for the phone's reference screen and scaled until it covers the real one.
  const auto backdrop =
      canvas.Child("bgparent", {.size = {Tools::PhoneScreenWidth_Reference, Tools::PhoneScreenHeight_Reference}});
  // The theme is recognised by its address, so CurrentLetterTheme has to return the kPinyin object
  // itself; an equal copy would not match.
  const bool pinyin = &CurrentLetterTheme() == &kPinyin;
  const auto root = canvas.Child(pinyin ? "PhoneticSongRecord" : "LetterSongRecord", kFill);
  MainGameLetterSong& song = AddTwin<MainGameLetterSong, PhoneticSongGame>(root);
  root.Add<LetterSongCamera>();
  song.bgparent = backdrop;
  song.bg = backdrop.Image("bg", kFill, {.mode = ImageMode::Cover});
  song.personbg = backdrop.Image("personbg", kFillHidden, {.mode = ImageMode::Cover});
  song.bganimparent = backdrop.Child("bganimparent", kFill);
  const Builder backgrounds(*song.bganimparent);
  // Each avatar's world moves behind the child: a crown and stars, fish on the line, turning gears.
  const auto girl = backgrounds.Child("girlbg", kFillHidden);
  song.Skeleton_girlbg = girl.With<SkeletonView>("Skeleton_girlbg", {.at = {-1180, -120}});
  const auto cat = backgrounds.Child("catbg", kFillHidden);
  song.Skeleton_catbg1 = cat.With<SkeletonView>("Skeleton_catbg1", {.at = {-1180, -120}});
  song.Skeleton_catbg2 = cat.With<SkeletonView>("Skeleton_catbg2", {.at = {1180, -380}});
  const auto robot = backgrounds.Child("robotbg", kFillHidden);
  song.Skeleton_robotbg = robot.With<SkeletonView>("Skeleton_robotbg", {.at = {1180, 380}});
  // The order is the avatar's index. ChooseAvatar uses the same number here, for the frames and
  // for the question's lists, so a change to one of them has to be made in all.
  song.avatarBackgrounds = {girl, cat, robot};

  // The avatar choice: the mascot asks on the left, the three avatars wait in a row on the right.
  const auto choice = root.Child("headportraitChoice", kFill);
  song.headportraitChoice = choice;
  // One column for each avatar, as fractions of the page's width 0.17 apart. The loop reads
  // kAvatars entries, so the table must hold at least that many.
  constexpr float kAvatarColumns[] = {0.55f, 0.72f, 0.89f};
  for (int k = 0; k < MainGameLetterSong::kAvatars; ++k) {
    const auto icon = choice.Button(fmt::format("iconimg{}", k + 1), {.at = {0, -60}, .size = {300, 300}});
    icon.node().anchorMin = icon.node().anchorMax = {kAvatarColumns[k], 0.5f};
    song.icons[k] = icon;
  }

  // The record page: the child's face on the left screen, the song on the right, the buttons below.
  const auto record = root.Child("RecordPage", kFillHidden);
  song.RecordPage = record;
  // The picture is 80 smaller than its screen both ways, which leaves a rim of 40 on each side.
  // With centres 430 to the left and right and a half width of 380, each screen ends 50 short of
  // the middle.
  constexpr Vec2 kScreen{760, 570}, kPicture{680, 490};
  const auto faceScreen = record.Child("CameraScreen", {.at = {-430, -20}, .size = kScreen});
  // The screens' glass is pale, as the pictures' own grounds are, so that what a picture leaves of it reads as
  // the screen's light and not as dark bars.
  faceScreen.Image("screenGlass", {.size = kPicture}, {.color = palette::kCream});
  song.maskcamImg = faceScreen.Image("maskcamImg", {.size = kPicture});
  // Clips the camera picture, which is added below as a child of this node, to the shape of the
  // mask's sprite.
  song.maskcamImg->node().Add<Mask>();
  auto& camera = *root.node().Get<LetterSongCamera>();
  camera.useCameraImg = Builder(song.maskcamImg->node()).Image("useCameraImg", kFill, {.mode = ImageMode::Cover});
  // Comes after the glass and the camera picture, so that it is drawn over both.
  song.pingmu1 = faceScreen.Image("pingmu1", kFill);
  const auto songScreen = record.Child("VideoScreen", {.at = {430, -20}, .size = kScreen});
  songScreen.Image("screenGlass", {.size = kPicture}, {.color = palette::kCream});
  const auto video = songScreen.Image("VideoRawImg", {.size = kPicture}, {.mode = ImageMode::Fit});
  song.VideoRawImg = video.Add<VideoPlayer>();
  song.pingmu2 = songScreen.Image("pingmu2", kFill);
  const auto recordButton = record.With<SkeletonView>("Skeleton_record", {.at = {0, -470}, .size = {220, 220}});
  // NetworkResLoad turns taps off for its figures; this skeleton is a button and has to take them.
  recordButton->hitTarget = true;
  song.Skeleton_record = recordButton;
  // The button sits on the skeleton's own node, so hiding one hides the other.
  song.recordButton = recordButton.Add<Button>();
  song.btn_recordplay = record.Button("btn_recordplay", {.at = {300, -470}, .size = {170, 170}});
  song.btn_recordclose =
      record.Button("btn_recordclose", {.anchor = Anchor::TopRight, .at = {-90, -80}, .size = {140, 140}});
  const auto hand = record.Child("handHandle", {.at = {80, -560}, .hidden = true});
  song.handHandle = hand;
  song.handSprite = hand.Image("handSprite", {.size = {170, 170}}, {.art = "ui/hand"});

  // The chosen avatar's frame over the child's face, above the screens.
  const auto frame = root.Child("Cameraiconkuang", {.hidden = true});
  song.Cameraiconkuang = frame;
  const auto icon = frame.Child("Cameraicon", {.size = {220, 220}});
  song.Cameraicon = icon;
  song.maskcamImg2 = icon.Image("maskcamImg2", {.at = {0, -13}, .size = {154, 154}});
  song.maskcamImg2->node().Add<Mask>();
  // The same camera component also feeds this smaller picture, which is cut by a mask of its own.
  camera.useCameraImg1 = Builder(song.maskcamImg2->node()).Image("useCameraImg1", kFill, {.mode = ImageMode::Cover});
  song.iconkuangimg = icon.Image("iconkuangimg", kFill);
  song.iconimg = icon.Image("iconimg", {.anchor = Anchor::BottomRight, .at = {26, -8}, .size = {90, 90}});

  // The video page.
  const auto videoPage = root.Child("VideoPlayPage", kFillHidden);
  song.VideoPlayPage = videoPage;
  const auto big = videoPage.Image("VideoplayRawImg", {.size = {1600, 900}}, {.mode = ImageMode::Fit});
  song.VideoplayRawImg = big.Add<VideoPlayer>();
  song.btn_playclose =
      videoPage.Button("btn_playclose", {.anchor = Anchor::TopRight, .at = {-90, -80}, .size = {140, 140}});

  // Hangs from the screen and not from the video page, so switching that page does not touch it:
  // WatchVideo shows it and BackFromVideo hides it.
  song.Skeleton_bghua = root.With<SkeletonView>("Skeleton_bghua", {.at = {-820, 300}, .hidden = true});

  // The end page.
  const auto end = root.Child("gameEndPage", kFillHidden);
  song.gameEndPage = end;
  song.Skeleton_guzhang = end.With<SkeletonView>("Skeleton_guzhang", {.at = {560, 120}});
  const auto buttons = end.Row("Buttons", {.at = {200, -440}, .size = {1200, 200}}, {.spacing = {40, 0}});
  song.btn_backplay = buttons.Button("btn_backplay", {.size = {400, 140}});
  song.btn_playagain = buttons.Button("btn_playagain", {.size = {460, 140}});
  song.btn_share = buttons.Button("btn_share", {.size = {160, 160}});
  song.btn_close = end.Button("btn_close", {.anchor = Anchor::TopRight, .at = {-90, -80}, .size = {140, 140}});

  // The share panel slides up over a dim cover.
  const auto mask = root.Button("sharemask", kFill, {.color = palette::kInk.WithAlpha(0.5f)});
  mask.node().SetActive(false);
  song.sharemask = mask;
  // The cover is itself the button that closes the sheet, so a tap beside the sheet is enough.
  song.sharemaskButton = mask;
  const auto sheet = mask.Image("sharePage", {.anchor = Anchor::Bottom, .at = {0, -200}, .size = {900, 320}},
                                {.art = "ui/panel", .border = 50});
  song.sharePage = sheet;
  song.btn_sharefri = sheet.Button("btn_sharefri", {.at = {-180, 0}, .size = {180, 180}});
  song.btn_circle = sheet.Button("btn_circle", {.at = {180, 0}, .size = {180, 180}});

  // Comes after the pages, so that it lies over their buttons while it is active.
  song.RayCastMask = root.Blocker("RayCastMask", kFillHidden);
  // OnStart hides this, and ChooseAvatar hands it to the recorder.
  song.RecordRequest = BuildRecordRequest(root);
  // The mascots and the title stand over the pages, each scaled to the screen as the screen itself is.
  song.Skeleton_banjw = canvas.With<SkeletonView>("Skeleton_banjw", {.hidden = true});
  song.Skeleton_quanjw = canvas.With<SkeletonView>("Skeleton_quanjw", {.at = {-560, -180}, .hidden = true});
  song.titlemask = canvas.Image("titlemask", kFill, {.color = palette::kInk.WithAlpha(0.4f)});
  song.Skeleton_title = canvas.With<SkeletonView>("Skeleton_title");
  return canvas;
}

}  // namespace tumbo
