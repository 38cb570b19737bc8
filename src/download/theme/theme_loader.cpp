#include "core/game_type_collection.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/theme_state.h"
#include "download/checkpoint/checkpoint_loaders.h"
#include "download/theme/theme_loaders.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"

namespace tumbo::download {
namespace {

Routine SavePlayerPictures(std::string url) {
  const auto body = co_await GetUserIconRequest(url);
  if (!body) co_return;
  const auto reply = ReadJson<model::LogicFourIconAndSkin>(*body);
  if (!reply) co_return;
  const auto& player = reply->data;
  if (!player.userAvatar.empty()) DownloadFile(player.userAvatar, Tools::path("") + "logicfour_user_icon.png");

  const auto skin = Json::Parse(player.gameSkin);
  if (!skin) co_return;
  const std::string size = (*skin)["size"].text(), picture = (*skin)["url"].text();
  if (!size.empty()) Prefs().SetString("logicfour_skin_size", size);
  if (!picture.empty()) DownloadFile(picture, Tools::path("") + "logicfour_user_skin.png");
}

}  // namespace

void ThemeLoader::ErrorQuit(const std::string& error) {
  startedAhead ? Log("ErrorQuit = {}", error) : Loader::ErrorQuit(error);
}

bool ThemeLoader::Refuse(const std::string& error) {
  LogError("{}", error);
  if (!main.isautomaticskip) DispatchUIEvent(UIEventCode::NetErrorQuit, error);
  return false;
}

bool ThemeLoader::TakeQuestion(int position) {
  if (!main.HasQuestion(position)) return Refuse(kBadData);
  main.currentgamedown = main.testDetails[position];
  return true;
}

Task<bool> ThemeLoader::TakeThinkingTopic(bool needsList) {
  const int topic = Get<TinkingControl>().GlobalnumNext;
  if (topic == 0 && needsList && !co_await ThinkRequest()) co_return false;
  co_return TakeQuestion(topic);
}

Task<bool> ThemeLoader::ThinkRequest() {
  Log("Emvo思维游戏获取题库信息====");
  co_await WaitForToken();
  const std::vector<std::string>& themes = Get<TinkingControl>().ThinkThemeId;
  if (themes.size() < 3) co_return Refuse(kBadData);
  const std::string query =
      "?" +
      FormEncode(
          {{"version", main.versionName}, {"themeId1", themes[0]}, {"themeId2", themes[1]}, {"themeId3", themes[2]}});
  const std::string url = Defines::BaseUrl() + Defines::ThinkToyGame + query;
  Log("题库传给服务端的参数==========={}", query);
  Log("接口地址==========={}", url);
  const HttpReply answer = co_await HttpRequest::Get(url, main.TestToken);
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常039");
    co_return false;
  }

  Log("Emvo思维游戏返回的参数\n{}", answer.body);
  const auto reply = ReadReply(answer.body);
  if (!reply) co_return Refuse(reply.failure().reason);
  const auto& questions = reply->data.gameDetailsVOList;
  if (questions.empty()) co_return Refuse("网络数据异常(Content)");
  const auto hasType = [](const TestDetails& question) { return ParseInt(question.quesType).has_value(); };
  if (!std::ranges::all_of(questions, hasType)) co_return Refuse(kBadData);
  main.SpecialThemeTwodata = reply->data;
  main.testDetails = questions;
  Log("题目数量===={}", questions.size());
  co_return true;
}

bool ThemeLoader::ReadQuestion(bool hasScene) {
  TestDetails& question = main.currentgamedown;
  // The gate goes first: a template that is newer than the app has no scene either, and there an update helps.
  const std::string codes[] = {question.quesType + "_" + question.subType};
  const bool gated = main.SpecialThemeTwodata.isUpdate == "1";
  if (gated && !CheckGameType(codes, GameTypeCollection::gameTypeListToy, kThemeTooNew)) return false;
  if (!ParseInt(question.quesType) || !ReadContent(question)) return Refuse(kBadData);
  if (hasScene || startedAhead) return true;
  ErrorQuit(kBadData);
  return false;
}

bool ThemeLoader::PublishQuestion(bool safe) {
  if (!safe) {
    ErrorQuit(kBadData);
    return false;
  }
  const TestDetails& question = main.currentgamedown;
  for (TestDetails& listed : main.testDetails) {
    if (listed.id == question.id && listed.quesContent == question.quesContent) {
      listed.quesContents = question.quesContents;
    }
  }
  return true;
}

void ThemeLoader::FetchPlayerPictures() {
  if (!IsTheme(ThemeFamily::logicFourGame)) return;
  const std::string url = fmt::format("{}{}/{}/{}/{}", Defines::BaseUrl(), Defines::UserIconUrl,
                                      PercentEncode(main.versionName), PercentEncode(main.themeId), main.curr_skinID);
  Log("逻辑four获取用户头像url = {}", url);
  HttpRequest::Instance().StartRoutine(SavePlayerPictures(url));
}

void ThemeLoader::StartCorout(const char* scene, bool held) {
  if (!scene || (held && startedAhead)) return;
  async = held ? LoadScene(scene).Hold() : LoadScene(scene);
}

bool ThemeLoader::ReleaseHeldScene() {
  if (!async) return false;
  async->Release();
  return true;
}

Task<bool> ThemeLoader::Download(Order order, std::function<void()> fetched) {
  order.texts.counted = "下载题目数量:  ";
  order.onProgress = [this](Progress progress) { bar.Show(progress); };
  Log("testDetails=={}", main.testDetails.size());
  Job job(std::move(order));
  co_await job.Fetch();
  Log("题目下载完成======True");
  // What follows the files starts once their packages are unpacked. Unpacking comes again after verifying, for a
  // package that verifying has fetched anew.
  if (fetched) {
    co_await job.Unpack();
    fetched();
  }
  bar.ceiling < 1 ? bar.SetValue(bar.ceiling) : bar.Complete();

  // The park's word games also need their scenery, which a loader beside this one fetches.
  const bool isworddown = main.isSpecialTheme == "2" && IsWordGame();
  if (isworddown) {
    // The one added with this loader, not any that has set the flag: one that died with its scene may have.
    const Handle<CheckpointLoader> scenery = node().Get<CheckpointLoader>();
    if (scenery) {
      co_await Until([&scenery] { return !scenery || scenery->ended(); });
      if (!scenery || !scenery->endedWell()) co_return false;
    } else {
      co_await Until([this] { return main.isdownloadWordres0; });
    }
    main.isdownloadWordres0 = main.isdownloadWordres = false;
  }
  main.isdownloadSucceed = false;
  if (!co_await job.Finish()) {
    ErrorQuit("文件损坏067");
    co_return false;
  }
  // The games' ready flags follow the unpacking rather than the last counted file: a game that fetched its next
  // question while it played opens that question's bundles on the flag, and before the unpacking they are not there.
  if (TinkingControl* thinking = TinkingControl::Instance()) thinking->isdownloadThink = true;
  if (isworddown) CNData::Instance().isdownloadfinsh = main.isdownloadWordres1 = true;
  // A running game that stands still does so behind its pause window, and has to stay that way.
  if (!startedAhead) SetTimeScale(1);
  co_return true;
}

std::string ThemeLoader::ClassicFolder() const {
  const std::string& type = main.currentgamedown.quesType;
  return type == "20" ? "thinkgame/" : type == "15" ? "lettergame/" : type == "29" ? "phoneticgame/" : "";
}

}  // namespace tumbo::download
