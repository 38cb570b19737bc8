/*
 * Records one take of the child's singing, keeps it as a WAV file and posts it, and puts the front
 * camera's picture on two images. StartRecord holds `recording` up from its start to its end, and
 * PlayRecordAudio waits for it to fall before it looks at the take; the take itself ends when
 * other code sets isMicRecordFinished. The camera has to be opened before OnUpdate has a texture
 * to share, and closing it twice does nothing more.
 */
#include "games/letter/song_recorder.h"

#include <filesystem>

#include "core/defines.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "engine/base/strings.h"
#include "engine/video/camera_feed.h"
#include "games/letter/letter_frame.h"
#include "games/letter/letter_theme.h"
#include "games/letter/song_game.h"
#include "ui/mic_permission.h"
#include "util/recorder.h"
#include "util/wav.h"

namespace tumbo {
namespace {

constexpr char kRefusal[] = "录音权限未授权，请在设置画面开启录音权限";
constexpr char kCameraPermission[] = "android.permission.CAMERA";
constexpr float kTurnedRight = 180;

bool CameraAllowed() { return host::HasPermission(kCameraPermission); }

}  // namespace

void LetterSongRecord::OnStart() {
  Log("=======获取录音权限");
  if (RecordRequest) {
    StartRoutine(RecordIE(RecordRequest, {.noticeKey = CurrentLetterTheme().songNoticeKey.data()}));
  }
}

Routine LetterSongRecord::PermissionRecord() {
  co_await Seconds(0.5f);
  Log("再次获取权限==============");
  if (host::HasPermission(kRecordPermission)) {
    isRecord = true;
  } else {
    Log("再次获取权限,被拒绝");
    // The song on this screen runs the record page and its guide: they stop with the recorder behind the dialog.
    StopAllRoutines();
    auto* song = node().Get<MainGameLetterSong>();
    // The level is quit through the song when it sits on the same node, otherwise through the
    // recorder.
    QuitLevel(song ? static_cast<Component&>(*song) : *this, kRefusal);
  }
}

Routine LetterSongRecord::StartRecord() {
  if (waitPlayAudio) {
    Log("清除上一次音频");
    audioLength = 0;
    waitPlayAudio = {};
  }
  recording = true;
  // Cleared before RecordTake polls it: left set by the last take, it would end the new one at
  // once.
  isMicRecordFinished = false;
  ClipRef take = co_await RecordTake({.shouldStop = [this] { return isMicRecordFinished; }, .silentLeadIn = true});
  Log("录音结束");
  waitPlayAudio = take;
  // Whole seconds, with halves going to the even side in the default rounding mode: 2.5 gives 2
  // and 3.5 gives 4. A null take counts as 0.
  audioLength = take ? std::nearbyint(take->length()) : 0;
  const std::filesystem::path file = std::filesystem::path(Tools::PersistentDataFolder()) / "soundRec.wav";
  filePath = file.string();
  Log("{}", filePath);
  if (take && SaveWav(*take, file)) {
    // The bytes sent are read back from the saved file, so a take that could not be written is not
    // uploaded either.
    if (const auto bytes = ReadFile(file)) {
      Log("音频上传====================");
      Upload(*bytes);
    }
  }
  // Lowered after a failed save as well, because TakeSettled waits for it.
  recording = false;
}

void LetterSongRecord::Upload(std::string bytes) {
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  Log("verison={},themeId={}", main.versionName, main.themeId);
  if (!version || !themeId) return LogError("文件上传失败: 版本或主题不是数字");
  std::vector<FormPart> parts{
      {.name = "file", .data = std::move(bytes), .fileName = "music.mp3", .contentType = "multipart/form-data"},
      {.name = "version", .data = std::to_string(*version)},
      {.name = "themeId", .data = std::to_string(*themeId)}};
  HttpCall call{.method = "POST", .url = Defines::BaseUrl() + Defines::LetterUpload, .parts = std::move(parts)};
  // The upload outlives the screen, so its answer goes to a service of the run.
  Send(WithHeaders(Headers::Referer, WithHeaders(Headers::Authorised, std::move(call))),
       {HttpRequest::Instance(), [](const HttpReply& reply) {
          // Captures nothing of the recorder, which may be gone when the answer comes.
          if (reply.ok()) return Log("文件上传结果==================:    {}", reply.body);
          LogError("文件上传失败: {}", reply.error);
          DispatchUIEvent(UIEventCode::ShowErrorText, fmt::format("文件上传失败[{}]", reply.status));
        }});
}

Routine LetterSongRecord::PlayRecordAudio() {
  co_await TakeSettled();
  if (!waitPlayAudio) co_return;
  Log("播放录制完成的音频,时长={}", waitPlayAudio->length());
  // Waits out the take's length; the method starts no clip itself.
  co_await Seconds(waitPlayAudio->length());
  Log("播放完音频.打开射线");
}

void LetterSongCamera::OpenWebCamDevice() {
  Log("打开摄像头");
  // Without the camera the song goes on without a face; the camera is not asked for here.
  if (!CameraAllowed()) return;
  CameraFeed& feed = Get<CameraFeed>();
  Log("摄像机权限授权成功==============");
  for (const CameraDevice& device : feed.Devices()) {
    if (!device.frontFacing) continue;
    deviceName = device.name;
    camTexture = feed.Start(device.name, useCameraImg);
    // A front camera that gives no texture ends the search, and cameraIsOpen stays false, so
    // closing later does nothing.
    if (!camTexture) return;
    cameraIsOpen = true;
    // A device rotation of 90 puts the pictures at -90, which cancels it.
    for (auto image : {useCameraImg, useCameraImg1}) image->node().rotation.z = -device.rotation;
    Log("=====旋转角度{}", device.rotation);
    return;
  }
}

void LetterSongCamera::OnUpdate() {
  if (Main::Instance().isHongmengsys) {
    Log("鸿蒙系统不时时刷新屏幕角度");
  } else if (CameraAllowed() && std::ranges::any_of(Get<CameraFeed>().Devices(), &CameraDevice::frontFacing)) {
    // The face stays upright whichever way the device is turned.
    const DeviceTurn turn = host::Turn();
    for (auto image : {useCameraImg, useCameraImg1}) {
      if (!image) continue;
      // Other turns match neither line and keep the last angle.
      if (turn == DeviceTurn::LandscapeLeft) image->node().rotation.z = 0;
      if (turn == DeviceTurn::LandscapeRight) image->node().rotation.z = kTurnedRight;
    }
  }
  // The second picture shows the same texture once the first one has it.
  if (cameraIsOpen && camTexture && useCameraImg1 && useCameraImg1->sprite().texture != camTexture &&
      camTexture->size().x > 0) {
    useCameraImg1->SetSprite(Sprite(camTexture));
  }
}

void LetterSongCamera::CloseWebCamDevice() {
  Log("关闭摄像头");
  if (!cameraIsOpen) return;
  cameraIsOpen = false;
  Get<CameraFeed>().Stop();
}

}  // namespace tumbo
