#include "assets/load_resources.h"
#include "core/paths.h"
#include "download/checkpoint/checkpoint_loaders.h"
#include "download/theme/theme_files.h"
#include "download/theme/theme_loaders.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"

namespace tumbo {

using namespace download;

namespace {

// The character test's bar leaves this much for the loader of its scenery.
constexpr float kSliderValue = 0.9f;
constexpr float kFullBarDelay = 0.2f;
constexpr int64_t kMegabyte = 1 << 20;

// What is left empty fits everything. The first row that fits holds.
struct SceneRow {
  std::string_view quesType, family, restype;
  const char* scene;
};

constexpr SceneRow kScenes[] = {
    {"16", "", "", "LogicFourGame"},
    {"", ThemeFamily::phoneticGame, "", "PhoneticGame"},
    {"15", "", "", "LetterBiscuitsMain1"},
    {"18", ThemeFamily::ChineseCharacterNew, "", "ThreeWordGameV2"},
    {"18", "", "", "ThreeWordGame1"},
    {"20", "", "", "ThinkingGame"},
    {"22", "", "", "NewRecordGameVLK"},
    {"27", "", "5", "ChineseCharacterTestGame"},
    {"27", "", "6", "ChineseCharacterTestGame2"},
    {"", ThemeFamily::ThinkingGameV2, "", "ThinkingGameV2"},
};

// Null when no scene plays the current question.
const char* GameScene(const Main& main) {
  const auto fits = [&](const SceneRow& row) {
    return IsOneOf(row.quesType, "", main.currentgamedown.quesType) && IsOneOf(row.restype, "", main.restype) &&
           (row.family.empty() || IsTheme(row.family));
  };
  const auto* row = std::ranges::find_if(kScenes, fits);
  return row == std::end(kScenes) ? nullptr : row->scene;
}

}  // namespace

Routine NetWorkLoadToyFixed::Load() {
  Log("进入下载资源=======");
  const std::string folder = Tools::path(CacheFolder());
  if (!IsOneOf(main.currentgamedown.quesType, "18", "22")) bar.Attach(node());
  FetchPlayerPictures();
  if (!co_await ChooseQuestion()) co_return;

  auto order = DataHandle(folder);
  if (!order || !co_await Download(*std::move(order))) co_return;
  Log("解压成功,进入场景1");
  if (IsTheme(ThemeFamily::ChineseCharacterTest)) co_await AwaitCharacterTest();
  if (!OpensScene()) co_return;
  if (ReleaseHeldScene()) co_return Log("解压成功,进入场景3");
  // The character test's scene is known only now, and a word game asks for its scene once its files are there.
  if (!GameScene(main)) co_return ErrorQuit(kBadData);
  if (!IsWordGame()) co_return StartCorout(GameScene(main), false);
  Log("进入游戏33333333333");
  AsyncLoading(false);
}

void NetWorkLoadToyFixed::AsyncLoading(bool held) {
  const std::string_view type = main.currentgamedown.quesType;
  Log("准备进入游戏{}", type);
  if (held && startedAhead) return;
  Log("进入哪个游戏===={}", type);
  StartCorout(held && type == "27" ? nullptr : GameScene(main), held);
}

std::string NetWorkLoadToyFixed::CacheFolder() const {
  if (!ClassicFolder().empty()) return ClassicFolder();
  if (main.currentgamedown.quesType == "22") return "recordgamevlk/";
  if (main.currentgamedown.quesType == "27") return "ChineseCharactertest/";
  if (IsTheme(ThemeFamily::ChineseCharacterNew)) return "ChineseCharacterNewGmaesubject/";
  if (IsTheme(ThemeFamily::ThinkingGameV2)) return fmt::format("ThinkingGameV2/{}/", levelProgress.CurrQuesIndex);
  return "";
}

Task<bool> NetWorkLoadToyFixed::ChooseQuestion() {
  if (IsTheme(ThemeFamily::ThinkingGame)) co_return co_await TakeThinkingTopic(true);
  if (IsTheme(ThemeFamily::LogicThinkingGame)) co_return co_await TakeThinkingTopic(levelProgress.CurrQuesIndex == 1);
  co_return !IsTheme(ThemeFamily::ThinkingGameV2) || TakeQuestion(levelProgress.CurrQuesIndex - 1);
}

std::optional<Order> NetWorkLoadToyFixed::DataHandle(std::string folder) {
  TestDetails& question = main.currentgamedown;
  // The scene loads while its files come.
  if (!IsWordGame()) {
    Log("进入游戏11111111111111111");
    AsyncLoading(true);
  }
  // The character test's scene is known only once the loader of its scenery has set Main::restype.
  if (!ReadQuestion(GameScene(main) || question.quesType == "27")) return {};

  Order order{.manifest = Manifest(folder), .resume = ThemeResumeKey()};
  ExpandTheme(question.quesContents, levelProgress.CurrQuesIndex, order.manifest);
  if (!PublishQuestion(order.manifest.isSafe())) return {};
  // The loader of the test's pages comes only after the template check, here: added before it, it would go on
  // fetching behind the update dialog for a test that this app cannot play.
  if (IsTheme(ThemeFamily::ChineseCharacterTest)) {
    bar.ceiling = kSliderValue;
    bar.Show({});
    main.ChineseCharacter_pageList = question.quesContents->pageList;
    if (!node().Get<CheckpointLoader>() && !AddLoader("NetWorkLoadSceneResFixed", node())) return {};
  }
  SetCurrentQuestion(question);
  Log("文件总大小约为{}Ms", order.manifest.totalSize() / kMegabyte);
  Log("{}", ResumeJsonPath(folder));
  order.packages = ThemePackages(main.testDetails);
  return order;
}

Routine NetWorkLoadToyFixed::AwaitCharacterTest() {
  co_await Until([this] { return main.downloadNextSucceedAndRight; });
  bar.SetValue(1);
  co_await Seconds(kFullBarDelay);
  Log("进入汉字大测试");
  if (main.restype == "6") {
    LoadResources& art = LoadResources::ins();
    co_await art.LoadChineseCharacterRes();
    co_await Until([&art] { return art.ChineseCharacter_loadres; });
  }
  Log("解压成功,进入场景2");
}

}  // namespace tumbo
