#include "core/screen.h"

#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/video/video_player.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr std::string_view kWordGameType = "18";
constexpr float kDownloadStartDelay = 0.2f;
constexpr float kDownloadSettleDelay = 0.2f;
constexpr float kDownloadErrorDelay = 1;

struct FirstPlayKey {
  std::string_view quesType;
  const char* key;
  std::optional<std::string_view> exceptSubType;
};

constexpr FirstPlayKey kFirstPlayKeys[] = {
    {"1", Defines::DragGame},  {"2", Defines::SingleGame},          {"3", Defines::MultipleGame},
    {"4", Defines::AudioGame}, {"5", Defines::ArithmeticGame, "1"}, {"6", Defines::FlopGame},
    {"11", Defines::LineGame}, {"12", Defines::RecordGame, "2"},    {"13", Defines::PuzzleGame},
};

// Marks a node whose screen has started the download of the next question.
struct FetchesNextQuestion : Component {};

struct NoQuestion {
  TestDetails blank;
};

// What the scene plays of its own: its sounds, its videos and its looping figures stand still.
void HoldTheScene() {
  for (const auto& top : SceneRoot().children()) {
    if (top->keptAcrossScenes()) continue;
    for (SoundSource* sound : top->AllBelow<SoundSource>()) {
      if (sound->isPlaying() || sound->isPaused()) sound->Stop();
    }
    for (VideoPlayer* video : top->AllBelow<VideoPlayer>()) {
      if (video->isPlaying()) video->Pause();
    }
    for (SkeletonView* skeleton : top->AllBelow<SkeletonView>()) {
      if (skeleton->loops()) skeleton->timeScale = 0;
    }
  }
}

// Lives as long as the scene whose error dialog is up: what a piece of the scene still starts behind the dialog, a
// figure that its bundle brings late or a video that was waiting for its file, stands still as it starts. So does a
// voice that the game starts through the app's sounds: an error that a shared loader raised, over a picture that
// could not be read, leaves the game running, and it would go on talking behind the dialog. The music plays on, and
// the board's own click is heard.
struct SceneHeldByError : Component {
  void OnUpdate() override {
    HoldTheScene();
    AudioManager& audio = AudioManager::Instance();
    const ClipRef click = audio.BuiltInClip(SoundEnum::ClickAudio);
    for (SoundSource* sound : audio.node().AllBelow<SoundSource>()) {
      if (sound != audio.audioBGM.get() && sound->isPlaying() && sound->clip != click) sound->StopAndDestroy();
    }
  }
};

}  // namespace

void StopSceneMedia() {
  AudioManager::Instance().StopAllButMusic();
  HoldTheScene();
  if (!SceneRoot().GetBelow<SceneHeldByError>()) SceneRoot().AddChild("SceneHeldByError").Add<SceneHeldByError>();
}

void QuitAsTooOld() { DispatchUIEvent(NetErrorQuit, "网络异常或APP版本过低"); }

Component* AddLoader(std::string_view name, Node& node) {
  Component* loader = Get<Registry>().Attach(name, node);
  if (!loader) QuitAsTooOld();
  return loader;
}

void ScreenBase::GetMainInfo() {
  isSmallAge = main.period == "1";
  const int position = levelProgress.CurrQuesIndex - (main.currentgamedown.quesType == kWordGameType ? 0 : 1);
  if (main.HasQuestion(position)) questionPosition = position;
  UpdateBIData();
}

TestDetails& ScreenBase::testDetail() const {
  return main.HasQuestion(questionPosition) ? main.testDetails[questionPosition] : Get<NoQuestion>().blank;
}

void ScreenBase::BindUIEvent(std::vector<UIEventCode> codes) {
  if (!list.empty()) return;
  list = std::move(codes);
  EventMgr::Instance().AddHandlers(list, *this);
}

void ScreenBase::RemoveUIEvent(const std::vector<UIEventCode>& codes) {
  if (list.empty()) return;
  EventMgr::Instance().RemoveHandlers(codes, *this);
  for (const UIEventCode code : codes) std::erase(list, code);
}

void ScreenBase::OnDestroy() { EventMgr::Instance().RemoveHandlers(std::exchange(list, {}), *this); }

void ScreenBase::Adapt() {
  const bool isTop = node().parent() == &SceneRoot();
  if (Node* canvas = isTop ? FindNode("GameCanvas") : node().parent()) Tools::CanvasAdapt(*canvas);
  for (const char* path : {"SafeArea/ReturnBtn", "SafeArea/ConfirmBtn"}) {
    if (Node* button = node().Find(path)) Tools::RectAndPositionAdapt(*button, true);
  }
  if (Node* progress = node().Find("SafeArea/SliderRect")) {
    Tools::RectAndPositionAdapt(*progress);
    if (Node* content = progress->Find("ScrollView/Viewport/Content")) Tools::LayoutAdapt(*content);
  }
}

void ScreenBase::UpdateBIData() {
  main.upLoadBI.gameId = std::to_string(main.curr_testId);
  main.upLoadBI.gameNo = std::to_string(levelProgress.CurrQuesIndex);
  main.upLoadBI.subType = main.curr_subType;
  main.upLoadBI.subId = main.curr_quesType;
}

void ScreenBase::UploadBI() {
  if (main.isSpecialTheme == "0") {
    main.upLoadBI.result = main.curr_answerRight;
    main.upLoadBI.onEachQuesDone.Emit();
  }
  for (const auto& [quesType, key, exceptSubType] : kFirstPlayKeys) {
    if (main.curr_quesType == quesType && exceptSubType != main.curr_subType) Prefs().SetInt(key, 1);
  }
}

void ScreenBase::ChangeRemindTime() {
  const SoundEnum reminder = testDetail().quesType == "1" ? SoundEnum::ChoiceRemind : SoundEnum::ClickRemind;
  audioDurationTime = audioManager.GetAudioPlayTime(reminder) + static_cast<float>(Defines::RemindTime());
}

void ScreenBase::GameEndOrNextScene() {
  if (!main.isEveryLevelDownload) return CheckLoadNextScene();
  StartRoutine(GameEndHandle([this] { CheckLoadNextScene(); }));
}

void ScreenBase::CheckLoadNextScene() {
  DispatchUIEvent(CloseRemind);
  // An error that a shared loader raised as the question ended, over an answer's picture that could not be read, has
  // its dialog up: the next scene would sweep that dialog away and the child would play on past the failure.
  if (SceneRoot().GetBelow<SceneHeldByError>()) return LogError("the next question waits behind the error dialog");
  levelProgress.CurrQuesIndex >= std::ssize(main.testDetails) ? EndLesson() : OpenNextQuestion();
}

void ScreenBase::EndLesson() {
  Log("游戏结束");
  if (main.isEveryLevelDownload) {
    DownLoadEveryLevelInit();
    main.isNextload = false;
    main.downloadNum = 1;
    DispatchUIEvent(NextLevelLoadClose);
  }
  DispatchUIEvent(HideLineInLineGame);
  if (main.isSpecialTheme == "0") {
    DispatchUIEvent(GameOverUIShow);
  } else {
    LoadScene("EndScene");
  }
}

void ScreenBase::OpenNextQuestion() {
  const TestDetails& next = main.testDetails.at(levelProgress.CurrQuesIndex++);
  LogError("切换场景,释放一下资源");
  audioManager.StopClipsWithoutBGM();
  audioManager.StopRoutines();
  const auto type = ParseInt(next.quesType);
  // A type that no scene plays would only be logged and leave the child on a finished question with nothing to do
  // but leave: the too-old dialog says why and leads back to the host.
  if (!type) {
    LogError("the next question's type is not a number");
    return QuitAsTooOld();
  }
  Log("下一关{}", *type);
  if (main.isEveryLevelDownload) {
    DownLoadEveryLevelInit();
    SetTimeScale(1);
  }
  StartRoutine(LoadNextScene(*type));
}

Routine ScreenBase::LoadNextScene(int sceneIndex) {
  co_await EndOfFrame();
  Log("sceneIndex=={}", sceneIndex);
  if (main.sceneName.contains(sceneIndex)) {
    LoadScene(main.sceneName[sceneIndex]);
  } else {
    LogError("no scene plays the question type {}", sceneIndex);
    QuitAsTooOld();
  }
}

Routine ScreenBase::NextLevelResLoad() {
  const bool oneByOne = main.isEveryLevelDownload;
  DispatchUIEvent(NextLevelLoadClose);
  if (!oneByOne) co_return;

  main.isNextload = main.downloadNum < std::ssize(main.testDetails);
  if (!main.isNextload) {
    main.downloadNextSucceedAndRight = true;
    co_return;
  }
  Log("下一关下载第几题的资源 = {}", ++main.downloadNum);
  co_await Seconds(kDownloadStartDelay);
  if (node().Get<FetchesNextQuestion>()) co_return;
  node().Add<FetchesNextQuestion>();
  AddLoader("NetWorkLoadEveryLevel", node());
}

Routine ScreenBase::GameEndHandle(std::function<void()> action) {
  if (!main.isEveryLevelDownload) co_return;
  if (!main.downloadNextSucceedAndRight) {
    Log("GameEndHandle 关卡数据加载Loading动画显示");
    for (const UIEventCode code : {HideLineInLineGame, NextLevelLoadShow, GameShowEndPanel, CloseRemind}) {
      DispatchUIEvent(code);
    }
    audioManager.StopAllClips();
  }

  // A download that fails while the child waits ends the wait too: watching only for the files, the loading view
  // would stay up for ever over a question that is done.
  co_await Until([this] { return main.downloadNextSucceedAndRight || main.isNextDownloadError; });
  if (main.isNextDownloadError) {
    Log("关卡数据加载异常");
    DispatchUIEvent(HideLineInLineGame);
    co_await Seconds(kDownloadErrorDelay);
    DispatchUIEvent(ErrorForceQuit, "关卡数据加载异常");
    co_return;
  }
  co_await Seconds(kDownloadSettleDelay);
  action();
}

void ScreenBase::DownLoadEveryLevelInit() {
  main.isNextDownloadError = false;
  main.downloadNextSucceed = false;
  main.downloadNextSucceedAndRight = false;
  main.downloadNextHaveZip = false;
}

}  // namespace tumbo
