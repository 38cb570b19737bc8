/*
 * Plays one tutorial clip out of a video bundle on a panel above the game. The event shows the
 * panel and starts Init, which awaits Prepare, plays the clip and waits for its end. The end, a
 * failure and the skip button all lead to CloseEvent, which hides the panel and sends
 * NoviceVideoEnd, so a waiting game can go on in each case.
 */
#include "ui/novice_tutorial_video.h"

#include "core/host.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "ui/hand_back.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr Vec2 kVideoSize{960, 540};
constexpr float kShareOfScreen = 0.75f;

std::string BundleAddress() {
  // Every platform but iOS, editors included, reads the Android bundle.
  const char* platform = host::platform() == Platform::IOS ? "iOS" : "Android";
  return Tools::StreamingAssetsPath(fmt::format("Video/VideoAssetBundle/{}/novicetutorial.video", platform));
}

}  // namespace

Handle<Node> NoviceTutorialVideo::Build(Builder canvas, Handle<Node> raycast) {
  constexpr Vec2 kFrame{36, 36};
  // A phone is fitted by height and a pad by width. At 2400 by 1080 fit.y is 1.5 and the video
  // 1440 by 810; at 2048 by 1536 fit.x is 1.6 and the video 1536 by 864.
  const Vec2 fit = ScreenSize() / kVideoSize * kShareOfScreen;
  const bool isPhone = Tools::IsPhone();

  const auto panel = canvas.Blocker("NovicePanel", kFillHidden, palette::kDim);
  panel.Add<Canvas>().sortingOrder = overlay::kTutorial;
  const auto tutorial =
      panel.With<NoviceTutorialVideo>("Video", {.size = kVideoSize, .scale = isPhone ? fit.y : fit.x});
  tutorial.Image("Frame", {.anchor = Anchor::Fill, .size = kFrame},
                 {.art = "ui/rounded", .border = 40, .pixelScale = 0.6f, .color = palette::kCream});
  tutorial->player = tutorial.Image("Display", kFill, {.mode = ImageMode::Fit}).Add<VideoPlayer>();
  tutorial->skip = panel.Button(
      "Skip", {.anchor = Anchor::TopRight, .at = {-50, -50}, .size = {160, 160}, .scale = Tools::BoardScale()},
      {.art = "ui/close"});
  tutorial->raycast = std::move(raycast);
  return panel;
}

void NoviceTutorialVideo::OnCreate() {
  BindUIEvent({UIEventCode::PlayNoviceTutorial});
  skip->onClick.Connect(*this, [this] { CloseEvent(); });
}

void NoviceTutorialVideo::ExecuteUIEvent(UIEventCode, const EventData& data) {
  node().parent()->SetActive(true);
  // Restarting drops an Init that is still under way, so a second request replaces the first.
  RestartRoutine(Init(data.Or<std::string>({})), "Init");
}

Routine NoviceTutorialVideo::Init(std::string templateName) {
  raycast->SetActive(false);
  Log("显示视频按钮-安卓设备,非小米手机{}", main.deviceBrand);
  // On an Android device there is no skip button, so the panel stays until the video ends or
  // fails.
  skip->node().SetActive(!main.isAndroidDevice());

  // Set only while Prepare runs, which lets CloseEvent tell an early close from one after loading.
  loading = true;
  const auto prepared = co_await Prepare(templateName);
  loading = false;
  if (prepared) {
    Log("视频原始分辨率为:  {}+{}", player->texture()->size().x, player->texture()->size().y);
    Log("准备完毕,开始播放");
    player->Play();
    co_await Until([this] { return !player->isPlaying(); });
    Log("播放完毕");
  } else {
    Log("视频文件错误{}", prepared.failure().reason);
  }
  CloseEvent();
}

Task<Result<>> NoviceTutorialVideo::Prepare(std::string templateName) {
  Log("视频ab包url = {}", BundleAddress());
  const auto bundle = co_await HttpRequest::GetAssetBundle(BundleAddress());
  // A bundle that fails and a clip missing from it both become a Failure here, and Init logs its
  // reason and closes.
  auto clip = bundle ? bundle->ReadAsset(templateName, {".mp4"}) : Failure{"the bundle cannot be read"};
  if (!clip) co_return clip.failure();
  Log("准备播放");
  co_return player->PrepareBytes(*std::move(clip));
}

void NoviceTutorialVideo::CloseEvent() {
  if (std::exchange(loading, false)) Log("提前关闭视频清除AB包");
  raycast->SetActive(true);
  // Hiding the parent disables this component too, and OnDisable then stops the player.
  node().parent()->SetActive(false);
  DispatchUIEvent(UIEventCode::NoviceVideoEnd);
}

void NoviceTutorialVideo::Release() { player->Stop(); }

}  // namespace tumbo
