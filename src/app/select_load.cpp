#include "app/select_load.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "engine/base/strings.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

constexpr float kLongestPopup = 3;

// What the banner between two steps of a course flow says and shows.
struct FlowBanner {
  const char* voice;
  Sprite PreloadedArt::* title;
};

FlowBanner BannerFor(const Main& main) {
  if (main.gameType == "1") return {"loading/flow2", &PreloadedArt::practice};
  if (main.courseVersion == "4") return {"loading/yyflow3", &PreloadedArt::expand};
  return {"loading/zari3", &PreloadedArt::challengetask};
}

bool HostShowsPopup(const Main& main) {
  if (main.isSpecialTheme == "4") return IsOneOf(main.gameType, "1", "2");
  return main.isSpecialTheme == "2" && IsOneOf(main.gameType, "0", "2") && IsTheme(ThemeFamily::bookGame);
}

}  // namespace

void SelectLoad::OnCreate() {
  GetMainInfo();
  main.currentScene = SceneIndex::LoadScene;
}

void SelectLoad::OnStart() { StartRoutine(Prepare()); }

void SelectLoad::OnMessage(std::string_view method, const std::string& text) {
  if (method != "messageFromApp") return;
  Log("开始弹窗已经结束,接收到的信息为   {}", WithoutTokens(text));
  isPopupEnd = true;
}

Routine SelectLoad::Prepare() {
  co_await FirstLaunchAppRefreshToken();
  Log("每次进入游戏刷新一次token");
  // Side by side: on later visits the configuration is known, and the decision does not wait for it again.
  StartRoutine(LoadGameConfig());
  StartRoutine(LoadGame());
}

Routine SelectLoad::LoadGameConfig() {
  const HttpReply reply = co_await HttpRequest::Get(Defines::BaseUrl() + Defines::QueryConfigure, main.TestToken);
  const auto envelope = Json::Parse(reply.body);
  const Json switches = envelope && reply.ok() ? (*envelope)["data"] : Json();

  main.tokenRefreshed = true;
  // The loader is under way, and a lesson that changed its way of downloading now would never fetch its other
  // questions.
  if (isDecided) co_return;
  main.isQueryConfigure = true;
  main.isEveryLevelDownload = main.everyLevelDownloadConfigured = switches["everyLevelDownloadFixed"].text() == "1";
  main.isThemeGameDownloadFixed =
      switches["isThemeGameDownloadFixed"].text() == "1" || main.isThemeGameDownloadFixedTest;
  if (switches.isObject()) {
    Log("main.isThemeGameDownloadFixed = {}", main.isThemeGameDownloadFixed);
  } else if (!reply.body.empty()) {
    Log("获取失败，错误日志 = {}", envelope ? "the reply has no data" : envelope.failure().reason);
    Log("获取失败，main.isThemeGameDownloadFixed = {}", main.isThemeGameDownloadFixed);
  }
}

Routine SelectLoad::LoadGame() {
  co_await Until([this] { return main.isQueryConfigure; });
  if (HostShowsPopup(main)) co_await WaitForHostPopup();
  isDecided = true;
  // A course flow before this start may have fetched its questions one by one against the configuration.
  main.isEveryLevelDownload = main.everyLevelDownloadConfigured;
  co_await ChooseLoader();
}

Routine SelectLoad::WaitForHostPopup() {
  Log("连跳的参数为  {}, inSelectNumber = {}", main.gameTogether2309, main.inSelectNumber);
  const bool isLaterStep = !IsOneOf(main.gameTogether2309, "", "6") && main.inSelectNumber != 0;
  if (isLaterStep) StartRoutine(tryPanel());

  Log("等待APP通知");
  if (!co_await Until([this] { return isPopupEnd; }, kLongestPopup)) Log("等待三秒结束");
  Log("开始loading");
  ++main.inSelectNumber;
}

Routine SelectLoad::tryPanel() {
  // A picture book can be a step too, and has no banner of its own.
  const auto banner = IsOneOf(main.gameType, "1", "2") ? std::optional(BannerFor(main)) : std::nullopt;
  if (banner) audioManager.PlayAudio(PackagedClip(banner->voice));

  co_await AlertPanel::Instance()->ShowTryOrTestView(banner ? &(LoadResources::ins().*banner->title) : nullptr);
  isPopupEnd = true;
}

}  // namespace tumbo
