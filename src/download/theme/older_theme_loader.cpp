/*
 * Downloads one question of an older theme in two stages, so that its scene can open once the
 * first stage is in. Load splits the files and archives between two orders and awaits the first.
 * The second runs in DownLoadsecond, a free routine started on HttpRequest, which reports its end
 * through flags in Main.
 */
#include "core/http_request.h"
#include "core/paths.h"
#include "download/theme/theme_files.h"
#include "download/theme/theme_loaders.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"

namespace tumbo {

using namespace download;

namespace {

constexpr std::pair<std::string_view, const char*> kScenes[] = {
    {"15", "LetterBiscuitsMain1"}, {"16", "LogicFourGame"}, {"18", "ThreeWordGame1"}, {"20", "ThinkingGame"}};

const char* GameScene(std::string_view quesType) {
  const auto* row = std::ranges::find_if(kScenes, [&](const auto& each) { return each.first == quesType; });
  return row == std::end(kScenes) ? nullptr : row->second;
}

// Outlives the loader and its scene.
Routine DownLoadsecond(Order order) {
  // One of two flags in Main is raised at the end, depending on the job's result, and the other is
  // left as it was.
  Main& main = Main::Instance();
  const bool ready = co_await Job(std::move(order)).Run();
  Log("资源下载完成----{}", ready ? "True" : "False");
  (ready ? main.isdownloadSucceed : main.isFilecorruption) = true;
}

}  // namespace

Routine NetWorkLoadToy::Load() {
  FetchPlayerPictures();
  if (IsTheme(ThemeFamily::ThinkingGame) && !co_await TakeThinkingTopic(true)) co_return;
  TestDetails& question = main.currentgamedown;
  const char* scene = GameScene(question.quesType);
  // The scene loads while its files come.
  if (!IsWordGame()) StartCorout(scene, true);
  if (!ReadQuestion(scene != nullptr)) co_return;

  Order first{.manifest = Manifest(Tools::path(ClassicFolder())), .width = Width::AllAtOnce};
  // Copied while the manifest is still empty, so both stages share the folder and the width but no
  // files.
  Order second = first;
  ExpandOlderTheme(question.quesContents, levelProgress.CurrQuesIndex, first.manifest, second.manifest);
  if (!PublishQuestion(first.manifest.isSafe() && second.manifest.isSafe())) co_return;
  for (Package& package : OlderThemePackages(main.testDetails)) {
    // An archive must be unpacked by the stage that fetches it. Its path without the folder is the
    // name to look up in the second manifest; what is not found there goes to the first.
    const bool later = second.manifest.Has(std::string(WithoutPrefix(package.archive, second.manifest.folder())));
    (later ? second : first).packages.push_back(std::move(package));
  }

  if (co_await CompareVersion(main.SpecialThemeTwodata.version)) {
    first.retryOnArrival = true;
  } else {
    first.questionList = second.questionList = Lazily(question);
  }
  // The second stage follows as soon as the first stage's files have come and are unpacked.
  const auto startSecond = [&second] {
    // The order is moved into the routine's own parameter, so it no longer depends on this frame.
    // An empty second stage starts nothing, and then neither flag is raised.
    if (!second.manifest.files().empty()) HttpRequest::Instance().StartRoutine(DownLoadsecond(std::move(second)));
  };
  if (!co_await Download(std::move(first), startSecond)) co_return;
  // A held scene is released rather than loaded again. The load below serves a question that had
  // none held, such as a word game.
  if (!OpensScene() || ReleaseHeldScene()) co_return;
  StartCorout(scene, false);
}

}  // namespace tumbo
