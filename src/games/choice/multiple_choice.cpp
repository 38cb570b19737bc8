#include "games/choice/multiple_choice.h"

#include <numeric>

#include "assets/load_resources.h"
#include "core/defines.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "games/choice/main_picture.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

constexpr char kSmallTile[] = "MultipleChoice/Prefab/New/SmallMultipleOption";
constexpr char kOldTile[] = "MultipleChoice/Prefab/New/OldMultipleOption";

constexpr Vec2 kStageAnchor{0.5f, 0.4f};
constexpr Place kMainPicture{.at = {-480, 0}, .size = {1100, 760}};
constexpr Vec2 kBesideMainPicture{500, 0};

void BuildMultipleChoice(Builder scene) {
  auto board = BuildCourseScene(scene);
  auto& manager = board.Add<MultipleChoiceManager>();
  auto stage = board.Child("Stage");
  manager.stage = stage;
  manager.content = stage.Grid("Content", {}, {.spacing = {60, 60}});
  manager.confirmBtn = BuildConfirmButton(stage, "ConfirmBtn", {.at = {1080, 0}, .hidden = true});
}

}  // namespace

void MultipleChoiceManager::OnCreate() {
  GetMainInfo();
  firstPlay = !Prefs().Has(Defines::MultipleGame);
  grid = MultipleChoiceGrid(testDetail().subType, isSmallAge);
}

void MultipleChoiceManager::OnStart() {
  stage->anchorMin = stage->anchorMax = kStageAnchor;
  stage->scale = Vec2(Tools::BoardScale());
  StartRoutine(Play());
}

Routine MultipleChoiceManager::Play() {
  if (!ReadAnswer()) co_return RefuseQuestion();
  auto& shell = CourseShell::Instance();
  // A younger child hears the second question and the later ones at once, and may touch while the board comes.
  const bool asksAtOnce = isSmallAge && levelProgress.CurrQuesIndex != 1;
  shell.BlockTouches(!asksAtOnce);
  const RoutineHandle opening = StartRoutine(shell.Open(SceneIndex::MultipleChoiceNew));
  if (asksAtOnce) DispatchUIEvent(UIEventCode::GameStartPlayAudio);

  co_await Loaded(LoadResources::ins().rightstar);
  if (levelProgress.CurrQuesIndex == 1 && main.isSpecialTheme == "0") {
    co_await Until([&] { return shell.alertPanel->introIsOver(); });
  }
  LoadGameMould();
  co_await Until([&] { return opening.IsDone(); });
  if (!isSmallAge) co_return co_await Ask();
  if (asksAtOnce) co_return;
  shell.BlockTouches(false);
  DispatchUIEvent(UIEventCode::GameStartPlayAudio);
}

// An animated picture asks the question again as it starts, on the first question after the curtain has asked it too.
Routine MultipleChoiceManager::Ask() {
  auto& shell = CourseShell::Instance();
  if (!mainPicture || !mainPicture->isAnimated() || levelProgress.CurrQuesIndex == 1 || firstPlay) {
    // Not behind the error dialog of a bundle that failed, where the question would go on talking and reminding.
    if (mainPicture) co_await Until([&] { return mainPicture->bundleSettled(); });
    if (mainPicture && mainPicture->bundleFailed()) co_return;
    co_return co_await shell.Ask(Defines::MultipleGame, "Multiple");
  }
  shell.BlockTouches(false);
}

void MultipleChoiceManager::OnAnimationReady() {
  CourseShell::Instance().BlockTouches(false);
  audioManager.StopClipsWithoutBGM();
  if (!firstPlay) DispatchUIEvent(UIEventCode::GameStartPlayAudio);
}

// A short list gives fewer tiles, but there must be enough of them to end the question: all the right ones where
// finding them is what ends it, as many as the answer has keys where that many on are judged, and otherwise enough
// to confirm. A question that no selection gets right is still played, and judged wrong.
bool MultipleChoiceManager::ReadAnswer() {
  const QuesContent& question = testDetail().quesContents;
  answerList = ParseAnswerList(question.answer).value_or(std::vector<int>());
  // Without keys that can be read, tiles that judge themselves could never be done with, and a confirmation would
  // never be right.
  if (answerList.empty()) return false;
  if (grid.tiles == 0) return true;
  grid.tiles = std::min<int>(grid.tiles, question.choiceList.size());
  if (!isSmallAge) return grid.tiles >= (grid.judgesItself ? std::ssize(answerList) : kFewestToConfirm);
  std::set<int> shown;
  for (int index = 0; index < grid.tiles; ++index) shown.insert(question.choiceList[index].key);
  return std::ranges::all_of(answerList, [&](int key) { return shown.erase(key) > 0; });
}

void MultipleChoiceManager::LoadGameMould() {
  if (grid.hasMainPicture) AddMainPicture();
  AddTiles();
  AddJudge();
}

void MultipleChoiceManager::AddMainPicture() {
  content->node().position = kBesideMainPicture;
  stage->Assemble("Content_Main", [&](Node& holder) {
    mainPicture = BuildMainPicture(holder, kMainPicture, "资源加载错误004");
    mainPicture->onAnimationReady.Connect(*this, [this] { OnAnimationReady(); });
  });
}

void MultipleChoiceManager::AddTiles() {
  std::vector<int> order(grid.tiles);
  std::iota(order.begin(), order.end(), 0);
  for (const int index : isSmallAge ? order : GetDisorderArray(order)) {
    Instantiate(isSmallAge ? kSmallTile : kOldTile, content->node())->Get<MultipleOption>()->Init(index, answerList);
  }
  content->cell = grid.cell;
  content->rows = grid.rows;
  content->Arrange();
  // From here on the tiles keep their places, however they bounce and overtake each other.
  content->SetEnabled(false);
}

void MultipleChoiceManager::AddJudge() {
  // The tiles are read out for the first subType as the question writes it, not for one that is only taken for it.
  const bool readsOut = grid.readsOut && testDetail().subType == "1";
  const OptionPrompter::Style style{
      .younger = isSmallAge, .loadsSounds = readsOut, .readsOut = readsOut, .remindsOnReplay = true};
  auto& prompter = node().Add<OptionPrompter>(style, content->node());
  if (isSmallAge) {
    node().Add<SmallMultipleControl>(answerList, prompter);
  } else {
    confirmBtn->node().SetActive(!grid.judgesItself);
    node().Add<OldMultipleControl>(answerList, grid.judgesItself ? nullptr : confirmBtn);
  }
}

void RegisterMultipleChoice() {
  Get<Scenes>().Register("MultipleChoiceNew", BuildMultipleChoice);
  Get<Registry>().AddTemplate(kSmallTile, [](Node& tile) { tile.Add<SmallMultipleOptions>(); });
  Get<Registry>().AddTemplate(kOldTile, [](Node& tile) { tile.Add<OldMultipleOptions>(); });
}

}  // namespace tumbo
