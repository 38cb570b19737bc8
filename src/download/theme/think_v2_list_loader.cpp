#include "download/theme/think_v2_list_loader.h"

#include "core/paths.h"
#include "core/theme_state.h"
#include "download/job.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/alert_panel.h"

namespace tumbo {

using namespace download;

namespace {

constexpr int64_t kMegabyte = 1 << 20;
constexpr float kListDelay = 0.2f;

// All page backgrounds come before all icons.
constexpr FileRow kIconRows[] = {{"iconList"}};
constexpr FileRow kListRows[] = {
    {"backPicList"},
    {"backAudioList levelTipAudioListOne levelTipAudioListTwo", Take::Named},
    {"thinkV2pageList.backImg", Take::WithUrl},
    {.fields = "thinkV2pageList", .eachItem = kIconRows},
};

}  // namespace

std::string NetWorkLoadThinkGameV2Fixed::Folder() { return Tools::path("ThinkingGameV2list/"); }

void NetWorkLoadThinkGameV2Fixed::ErrorQuit(const std::string& error) {
  // A list fetched while a game runs keeps its failures to the log.
  main.isautomaticskip ? Log("ErrorQuit = {}", error) : Loader::ErrorQuit(error);
}

Routine NetWorkLoadThinkGameV2Fixed::Load() {
  Log("进入下载资源=======");
  TestDetails& question = main.currentgamedown;
  question.resourceContents = {};
  if (!question.resourceContent.empty() &&
      !ReadDocument(question.resourceContent, &question.resourceContents, JsonReader::Typed)) {
    co_return ErrorQuit(kBadData);
  }
  Log("图片的路径====={}", std::string_view(question.resourceContent));
  Order order{.manifest = Manifest(Folder()), .resume = ThemeResumeKey()};
  Expansion(question.resourceContents, levelProgress.CurrQuesIndex, order.manifest).Add(kListRows);
  if (!order.manifest.isSafe()) co_return ErrorQuit(kBadData);
  if (!main.testDetails_ThinkV2List.empty())
    main.testDetails_ThinkV2List.front().resourceContents = question.resourceContents;
  Log("文件总大小约为{}Ms", order.manifest.totalSize() / kMegabyte);
  Log("{}", ResumeJsonPath(Folder()));
  order.texts.counted = "下载题目数量:  ";
  if (!co_await Job(std::move(order)).Run()) {
    // A list fetched while a game runs says nothing of a file that came wrong twice.
    if (main.isautomaticskip) co_return Log("文件第二次损坏22222222==============================");
    co_return ErrorQuit("文件损坏067");
  }
  if (TinkingControl* thinking = TinkingControl::Instance()) thinking->isdownloadThink = true;
  SetTimeScale(1);
  Log("所有资源加载成功");
  Log("解压成功,进入场景1");
  if (!main.themefromapp) {
    main.themefromapp = true;
    UpLoadBILog::ThinkingGameBI_Firstlist();
    Log("进入思维游戏V2列表统计========");
    UpLoadCRM::CRMRequestNow({.CRMoperaName = "36",
                              .CRMblockName = "玩具课",
                              .CRMoperaElement = "新版思维游戏关卡列表界面",
                              .CRMBehavior = "浏览思维游戏列表CRM统计"});
  }
  co_await Seconds(kListDelay);
  // The router asks for the question list beside this one, and the map is no use without it. When that failed, its
  // dialog stays, with the way out.
  co_await Until([] { return !TinkingV2Control::Instance().askingForQuestions; });
  if (const auto alert = AlertPanel::Instance(); alert && alert->offersOnlyTheWayOut()) co_return;
  LoadScene("ThinkingGameListV2");
  Log("解压成功,进入场景2");
}

}  // namespace tumbo
