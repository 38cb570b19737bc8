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

constexpr float kShrinkSeconds = 1, kGrowTo = 1.5f, kBanjwIdleAfter = 1, kRecordPageWait = 1.5f;
constexpr float kReplayVideoDelay = 1.2f, kLeaveDelay = 0.3f, kSlideSeconds = 1, kShareUp = 120, kShareDown = -200;
constexpr float kHandDelay = 2, kBlinkSeconds = 0.5f, kRecordVolume = 0.5f, kReadTimeout = 5;
constexpr Vec2 kChosenAt{0, 160};
constexpr const char* kSongLevel = "6";

std::string VideoPath(const std::string& localPath) {
  constexpr std::string_view kScheme = "file://";
  return localPath.starts_with(kScheme) ? localPath.substr(kScheme.size()) : localPath;
}

}  // namespace

void MainGameLetterSong::Tap(Handle<Button> button, std::function<void()> action) {
  button->onClick.Connect(*this, std::move(action));
}

void MainGameLetterSong::OnCreate() {
  GetMainInfo();
  letteraudio = LetterAudio::Instances();
  ratio = FrameRatio();
  Log("ratio======={}", ratio);
  for (Node* scaled : {&Skeleton_banjw->node(), &Skeleton_quanjw->node(), &Skeleton_title->node()}) {
    scaled->scale = Vec2(ratio);
  }
  StartRoutine(LoadSource());
  VideoplayRawImg->onEnd.Connect(*this, [this] { BackFromVideo(); });
  VideoRawImg->onEnd.Connect(*this, [this] { ReturnGameendPage(); });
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
    return QuitWithError("网络数据异常");
  }
  NetworkResLoad();
  bganimparent->SetActive(false);
  Skeleton_title->Play("appear").OnComplete(*this, [this] { completetitle(); });
  letteraudio->PlayAudio(SoundEnum::song_title);
  Log("显示视频按钮-安卓设备,非小米手机");
  StartRoutine(Getvideoframe());
}

// The record page opens for a moment, too small to see and without sound, so that the song's first picture is there.
Routine MainGameLetterSong::Getvideoframe() {
  constexpr float kPrimeSeconds = 1.5f;
  RecordPage->scale = {};
  RecordPage->SetActive(true);
  VideoRawImg->SetVolume(0);
  co_await Seconds(kPrimeSeconds);
  Log("视频时长==={}", VideoRawImg->frameCount() / std::max(VideoRawImg->frameRate(), 1.f));
  if (!RecordScr) RecordPage->SetActive(false);
  RecordPage->scale = {1, 1};
  VideoRawImg->SetVolume(1);
}

void MainGameLetterSong::NetworkResLoad() {
  const QuesContent& content = testDetail().quesContents;
  const auto load = [](const model::ImageFile& file, Handle<Image> image) {
    HttpRequest::Instance().GetLocalTexture2D(
        file.localPath, file.size,
        {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture, true)); }});
  };
  load(content.backgroundList[0], bg);
  for (int k = 0; k < kAvatars; ++k) load(content.persionchoise[k], icons[k]->node().Get<Image>());
  const std::string video = VideoPath(content.video.localPath);
  Log("视频路径{}", video);
  for (auto player : {VideoRawImg, VideoplayRawImg}) (void)player->Prepare(video);
  ShowLevelSkeleton(*Skeleton_title, "action_alphabettitle", "biaoti_SkeletonData", Skeleton_title->node().position);
  ShowLevelSkeleton(*Skeleton_banjw, "action_banjw", "jwban_SkeletonData", Skeleton_banjw->node().position);
  ShowLevelSkeleton(*Skeleton_quanjw, "action_quanjw", "jwquan_SkeletonData", Skeleton_quanjw->node().position);
  ShowLevelSkeleton(*Skeleton_bghua, "action_videohua", "bg5_SkeletonData", {});
}

Routine MainGameLetterSong::LoadSource() {
  auto& art = LoadResources::ins();
  co_await Loaded(art.sharegame, art.shareFriends, art.sharecircle, art.playvideo, art.playagain, art.closegame,
                  art.playback, art.yellow);
  const auto dress = [](Handle<Button> button, const Sprite& sprite) {
    button->node().Get<Image>()->SetSprite(sprite);
  };
  dress(btn_share, art.sharegame);
  dress(btn_sharefri, art.shareFriends);
  dress(btn_circle, art.sharecircle);
  dress(btn_recordplay, art.playvideo);
  dress(btn_playagain, art.playagain);
  for (auto button : {btn_close, btn_playclose, btn_recordclose}) dress(button, art.closegame);
  dress(btn_backplay, art.playback);
  Skeleton_record->SetData(art.yellow);
  Skeleton_record->Loop(0);
}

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
      VideoplayRawImg->Stop();
      BackFromVideo();
    });
    Tap(btn_backplay, [this] { StartRoutine(Replay(), "Replay"); });
    Tap(btn_playagain, [this] {
      Log("重玩{}", CurrentLetterTheme().gameScene);
      StartRoutine(Leave(std::string(CurrentLetterTheme().gameScene)));
    });
    Tap(btn_close, [this] {
      Log("关闭");
      StartRoutine(Leave(std::string(CurrentLetterTheme().map.scene)));
    });
    Tap(btn_share, [this] { Share(); });
    Tap(sharemaskButton, [this] { CloseShare(); });
    StartRoutine(BanJWSound(), "BanJWSound");
  });
}

Routine MainGameLetterSong::BanJWSound() {
  Skeleton_banjw->node().SetActive(true);
  Skeleton_banjw->Play("appear");
  co_await Seconds(kBanjwIdleAfter);
  Skeleton_banjw->Loop("idle2");
  letteraudio->PlayAudio(SoundEnum::song_choiceicon);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::song_choiceicon));
  Skeleton_banjw->Play("disappear");
}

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
      iconkuangimg->SetSprite(icons[k]->node().Get<Image>()->sprite());
      avatarBackgrounds[k]->SetActive(true);
      StartRoutine(choiceiconEnd());
    });
  });
  if (!RecordScr) {
    RecordScr = node().GetOrAdd<LetterSongRecord>();
    RecordScr->RecordRequest = RecordRequest;
  }
  CameraScr->OpenWebCamDevice();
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
  StartRoutine(RecordAgain());
  RayCastMask->SetActive(false);
  Skeleton_quanjw->node().SetActive(false);
  bganimparent->SetActive(true);
  OpenRecordPage();
  StartRoutine(YindaoHand());
}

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

Routine MainGameLetterSong::YindaoHand() {
  const std::string key = level_end::Key("songtipfinish");
  if (Prefs().GetInt(key) == 1) co_return;
  handHandle->SetActive(true);
  tween::Sequence(*handSprite).Wait(kHandDelay).Append(tween::Fade(handSprite, 0, kBlinkSeconds).Loops(kForever, Yoyo));
  letteraudio->PlayAudio(SoundEnum::song_clickrecord);
  co_await Seconds(LetterAudio::GetAudioPlayTime(SoundEnum::song_clickrecord));
  handHandle->SetActive(false);
  Prefs().SetInt(key, 1);
}

void MainGameLetterSong::OpenRecordPage() {
  bg->node().SetActive(false);
  personbg->node().SetActive(true);
  for (auto page : {headportraitChoice, gameEndPage, VideoPlayPage}) page->SetActive(false);
  RecordPage->SetActive(true);
}

void MainGameLetterSong::CloseRecordPage() {
  for (auto player : {VideoRawImg, VideoplayRawImg}) player->Stop();
  bg->node().SetActive(true);
  personbg->node().SetActive(false);
  for (auto page : {headportraitChoice, gameEndPage, RecordPage}) page->SetActive(false);
}

void MainGameLetterSong::RecordTap() {
  GlobalControlLetter::Instance().Globalnum = 1;
  UpLoadBILog::LetterAutoJumpModule_Word_Levelend_Click(kSongLevel, "1");
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  if (isrecord) return ReturnGameendPage();
  audioManager.StopAllClips();
  ReturnBtn->SetActive(false);
  VideoRawImg->Stop();
  Skeleton_record->Play("animation");
  btn_recordplay->node().SetActive(false);
  Log("开始录音");
  VideoRawImg->SetVolume(kRecordVolume);
  VideoRawImg->Play();
  StartRoutine(RecordScr->StartRecord());
  isrecord = true;
}

void MainGameLetterSong::WatchVideo() {
  ReturnBtn->SetActive(false);
  GlobalControlLetter::Instance().Globalnum = 1;
  UpLoadBILog::LetterAutoJumpModule_Word_Levelend_Click(kSongLevel, "0");
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  const model::ImageFile& backdrop = testDetail().quesContents.backgroundList[1];
  HttpRequest::Instance().GetLocalTexture2D(backdrop.localPath, backdrop.size,
                                            {*this, [this](const TextureRef& t) {
                                               bg->SetSprite(Tools::CreateSprite(t, true));
                                               Skeleton_bghua->node().SetActive(true);
                                               Skeleton_bghua->Loop(0);
                                               CloseRecordPage();
                                               VideoPlayPage->SetActive(true);
                                               VideoplayRawImg->Stop();
                                               VideoplayRawImg->Play();
                                               bganimparent->SetActive(false);
                                             }});
}

void MainGameLetterSong::BackFromVideo() {
  btn_recordplay->node().SetActive(true);
  OpenRecordPage();
  bganimparent->SetActive(true);
  Skeleton_bghua->node().SetActive(false);
}

void MainGameLetterSong::ReturnGameendPage() {
  if (RecordScr) RecordScr->isMicRecordFinished = true;
  StopRoutine("recordvideoplay");
  audioManager.StopAllClips();
  Skeleton_record->node().SetActive(false);
  recordButton->node().SetActive(false);
  const model::ImageFile& backdrop = testDetail().quesContents.backgroundList[0];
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

void MainGameLetterSong::GameFinish() {
  auto& letters = GlobalControlLetter::Instance();
  letters.Globalnum = 0;
  letters.isglobalendgame = true;
  level_end::ReportFinish(kSongLevel);
  level_end::ReportActivity();
  level_end::TumboPos();
  level_end::CalculateResults(*this);
}

// A replay right after a stop waits for that take; with no take there is nothing to hear.
Routine MainGameLetterSong::Replay() {
  if (RecordScr) co_await RecordScr->TakeSettled();
  if (!RecordScr || !RecordScr->waitPlayAudio) co_return;
  StartRoutine(RecordScr->PlayRecordAudio());
  Skeleton_banjw->node().SetActive(false);
  Log("回放");
  VideoRawImg->Stop();
  OpenRecordPage();
  StartRoutine(recordvideoplay(), "recordvideoplay");
  bganimparent->SetActive(true);
  letteraudio->StopClipsWithoutBGM();
  letteraudio->PlayAudio(SoundEnum::song_dianji);
}

Routine MainGameLetterSong::recordvideoplay() {
  VideoRawImg->SetVolume(0);
  VideoRawImg->Stop();
  const ClipRef take = RecordScr->waitPlayAudio;
  audioManager.PlayAssetBundleAudio(take);
  co_await Seconds(kReplayVideoDelay);
  VideoRawImg->Play();
  Log("播放回放视频==============");
  co_await Seconds(take->length() - kReplayVideoDelay);
  ReturnGameendPage();
}

// Leaving right after a stop would lose the take, so the scene waits until it is saved and sent.
Routine MainGameLetterSong::Leave(std::string scene) {
  Skeleton_banjw->node().SetActive(false);
  letteraudio->StopAllClips();
  audioManager.StopAllClips();
  letteraudio->PlayAudio(SoundEnum::song_dianji);
  if (RecordScr) co_await RecordScr->TakeSettled();
  if (scene == CurrentLetterTheme().map.scene) co_await Seconds(kLeaveDelay);
  LoadScene(std::move(scene));
}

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
  tween::MoveY(sharePage, kShareDown, kSlideSeconds).OnComplete(*this, [this] { sharemask->SetActive(false); });
}

Routine MainGameLetterSong::ShareSubmitResult() {
  const Pairs form{{"version", main.versionName}, {"themeId", main.themeId}};
  Log("verison={},themeId={}", main.versionName, main.themeId);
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
  if (!json || !json->Has("data") || !(*json)["data"].isText()) co_return;
  Log("json========={}", reply.body);
  userecord = (*json)["data"].text();
  Log("userecord========={}", *userecord);
}

void MainGameLetterSong::ToApp(std::string kind) {
  Json record = Json::Object{{"share", kind}, {"info", "songshare"}};
  record.Set("url", userecord ? Json(*userecord) : Json());
  messageToApp = Json(Json::Array{record}).Dump();
  Log("{}", messageToApp);
  ToShopApp(messageToApp);
}

Node& BuildSongCanvas(Builder parent) {
  const auto canvas = parent.Child("GameCanvas_lettersong", kFillHidden);
  const auto root = canvas.Child("LetterSongRecord", kFill);
  MainGameLetterSong& song = AddTwin<MainGameLetterSong, PhoneticSongGame>(root);
  auto& camera = root.Add<LetterSongCamera>();
  song.CameraScr = camera;
  song.bg = root.Image("bg", kFill, {.mode = ImageMode::Cover});
  song.personbg = root.Image("personbg", kFillHidden, {.mode = ImageMode::Cover});
  song.bganimparent = root.Child("bganimparent", kFill);
  const Builder backgrounds(*song.bganimparent);
  const char* names[] = {"girlbg", "catbg", "robotbg"};
  for (int k = 0; k < MainGameLetterSong::kAvatars; ++k) {
    song.avatarBackgrounds[k] = backgrounds.Child(names[k], {.anchor = Anchor::Fill, .hidden = true});
  }

  const float scale = DesignScale();
  // The avatar choice: three pictures in a row under the mascot's prompt.
  const auto choice = root.Child("headportraitChoice", kFill);
  song.headportraitChoice = choice;
  for (int k = 0; k < MainGameLetterSong::kAvatars; ++k) {
    song.icons[k] = choice.Button(fmt::format("iconimg{}", k + 1),
                                  {.at = Vec2{-600.f + 600 * k, -120} * scale, .size = {460, 460}, .scale = scale});
  }
  song.Skeleton_banjw = root.With<SkeletonView>("Skeleton_banjw", {.at = {-700, 250}, .hidden = true});
  song.Skeleton_quanjw = root.With<SkeletonView>("Skeleton_quanjw", {.at = {-700, -150}, .hidden = true});

  // The record page: the child's face in the screen frame, the song video beside it, and the buttons.
  const auto record = root.Child("RecordPage", kFillHidden);
  song.RecordPage = record;
  const Vec2 screenSize = Vec2{760, 560} * scale;
  const auto face =
      record.Image("maskcamImg", {.at = Vec2{-440, 80} * scale, .size = screenSize}, {.color = palette::kInk});
  camera.useCameraImg = face.Image("useCameraImg", kFill, {.mode = ImageMode::Cover});
  const auto frame =
      root.Child("Cameraiconkuang", {.at = Vec2{0, 380} * scale, .size = Vec2{260, 260} * scale, .hidden = true});
  song.Cameraiconkuang = frame;
  song.iconkuangimg = frame.Image("iconkuangimg", kFill);
  // The face is cut round, so that no corner of the camera's picture stands out of the avatar's disc.
  const Vec2 faceSize = Vec2{200, 200} * scale;
  const auto faceMask = frame.With<Mask>("faceMask", {.size = faceSize});
  faceMask->cornerRadius = faceSize.x / 2;
  camera.useCameraImg1 = faceMask.Image("useCameraImg1", kFill, {.mode = ImageMode::Cover});
  song.iconimg = frame.Image("iconimg", {.anchor = Anchor::BottomRight, .size = Vec2{110, 110} * scale});
  const auto video =
      record.Image("VideoRawImg", {.at = Vec2{440, 80} * scale, .size = screenSize}, {.mode = ImageMode::Fit});
  song.VideoRawImg = video.Add<VideoPlayer>();
  const auto recordButton =
      record.With<SkeletonView>("Skeleton_record", {.at = Vec2{0, -390} * scale, .size = {240, 240}, .scale = scale});
  recordButton->hitTarget = true;
  song.Skeleton_record = recordButton;
  song.recordButton = recordButton.Add<Button>();
  song.btn_recordplay =
      record.Button("btn_recordplay", {.at = Vec2{330, -390} * scale, .size = {180, 180}, .scale = scale});
  song.btn_recordclose = record.Button(
      "btn_recordclose", {.anchor = Anchor::TopRight, .at = Vec2{-80, -70}, .size = {140, 140}, .scale = scale});
  const auto hand = record.Child("handHandle", {.at = Vec2{90, -470} * scale, .hidden = true});
  song.handHandle = hand;
  song.handSprite = hand.Image("handSprite", {.size = {180, 180}, .scale = scale}, {.art = "ui/hand"});

  // The video page.
  const auto videoPage = root.Child("VideoPlayPage", kFillHidden);
  song.VideoPlayPage = videoPage;
  song.Skeleton_bghua = root.With<SkeletonView>("Skeleton_bghua", {.hidden = true});
  const auto big = videoPage.Image("VideoplayRawImg", {.size = Vec2{1500, 844} * scale}, {.mode = ImageMode::Fit});
  song.VideoplayRawImg = big.Add<VideoPlayer>();
  song.btn_playclose = videoPage.Button(
      "btn_playclose", {.anchor = Anchor::TopRight, .at = {-80, -70}, .size = {140, 140}, .scale = scale});

  // The end page.
  const auto end = root.Child("gameEndPage", kFillHidden);
  song.gameEndPage = end;
  const auto buttons =
      end.Row("Buttons", {.at = Vec2{180, -330} * scale, .size = {1500, 200}, .scale = scale}, {.spacing = {40, 0}});
  song.btn_backplay = buttons.Button("btn_backplay", {.size = {400, 140}});
  song.btn_playagain = buttons.Button("btn_playagain", {.size = {460, 140}});
  song.btn_share = buttons.Button("btn_share", {.size = {160, 160}});
  song.btn_close =
      end.Button("btn_close", {.anchor = Anchor::TopRight, .at = {-80, -70}, .size = {140, 140}, .scale = scale});

  // The share panel slides up over a dim cover.
  const auto mask = root.Button("sharemask", kFill, {.color = palette::kInk.WithAlpha(0.5f)});
  mask.node().SetActive(false);
  song.sharemask = mask;
  song.sharemaskButton = mask;
  const auto sheet =
      mask.Image("sharePage", {.anchor = Anchor::Bottom, .at = {0, -200}, .size = {900, 320}, .scale = scale},
                 {.art = "ui/panel", .border = 50});
  song.sharePage = sheet;
  song.btn_sharefri = sheet.Button("btn_sharefri", {.at = {-180, 0}, .size = {180, 180}});
  song.btn_circle = sheet.Button("btn_circle", {.at = {180, 0}, .size = {180, 180}});

  song.titlemask = root.Image("titlemask", kFill, {.color = palette::kInk.WithAlpha(0.4f)});
  song.Skeleton_title = root.With<SkeletonView>("Skeleton_title");
  song.RayCastMask = root.Blocker("RayCastMask", kFillHidden);
  song.RecordRequest = BuildRecordRequest(root);
  return canvas;
}

}  // namespace tumbo
