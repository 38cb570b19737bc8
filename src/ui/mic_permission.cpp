/*
 * Gets the system to ask for the microphone by starting a short recording early, with a notice
 * shown beforehand on Android and in the Mac editor. RecordIE runs that sequence, and MayRecord is
 * the later check that a game makes before it really records.
 */
#include "ui/mic_permission.h"

#include "core/event_bus.h"
#include "core/host.h"
#include "ui/palette.h"
#include "ui/widgets.h"
#include "util/kiv_record.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr float kSettleSeconds = 0.1f;

}  // namespace

std::string_view PlatformName() {
  switch (host::platform()) {
    case Platform::Android:
      return "Android";
    case Platform::IOS:
      return "Iphone";
    default:
      return "Windows";
  }
}

namespace {

void ShowNoticeOnce(Handle<Node> notice, const PermissionPlan& plan) {
  // The key is stored only when the notice is really shown. If the permission is already there,
  // the key stays unset, and the notice can still appear later should the permission be withdrawn.
  if (KivTool::LoadInt(plan.noticeKey) != 0) return;
  Log("RecordRequest2");
  if (host::HasPermission(kRecordPermission)) return;
  Log("录音权限未授权，显示弹窗");
  notice->SetActive(true);
  KivTool::SaveInt(plan.noticeKey, 1);
  // RecordIE does not wait for this timer. With the default times the recording starts 0.5 s after
  // the notice appears, and the notice stays up for another 1.5 s.
  notice->Get<Image>()->After(plan.noticeSeconds, [notice] {
    Log("RecordRequest3");
    notice->SetActive(false);
  });
}

}  // namespace

Node& BuildRecordRequest(Builder parent) {
  const auto notice =
      parent.Image("RecordRequest",
                   {.anchor = Anchor::Top, .at = {0, -30}, .size = {1500, 220}, .scale = DesignScale(), .hidden = true},
                   {.art = "ui/panel", .border = 50});
  notice.Add<Canvas>().sortingOrder = 1;
  notice.Text(
      "Text", kFill,
      {.text = "麦克风权限使用说明\n用于录下宝贝的声音，请在弹窗中选择允许", .size = 60, .color = palette::kInk});
  return notice;
}

Routine RecordIE(Handle<Node> RecordRequest, PermissionPlan plan) {
  co_await Seconds(kSettleSeconds);
  if (plan.logsSteps) {
    Log("准备申请权限1");
    Log("platform = {}", PlatformName());
  }
  if (host::platform() == Platform::Android || host::platform() == Platform::MacEditor) {
    ShowNoticeOnce(RecordRequest, plan);
    // Runs whether or not a notice was shown, so the delay is the same on later starts.
    co_await Seconds(plan.probeDelay);
  }
  if (plan.logsSteps) Log("准备申请权限2");
  KivTool::StartRecordAudio01s();
}

bool MayRecord() {
  if (host::IsEditor() || host::HasPermission(kRecordPermission)) return true;
  Log("再次获取权限,被拒绝");
  DispatchUIEvent(UIEventCode::NetErrorQuit, "录音权限未授权，请在设置画面开启录音权限");
  return false;
}

}  // namespace tumbo
