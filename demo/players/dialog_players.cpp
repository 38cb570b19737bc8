#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "demo/players/players.h"
#include "engine/base/strings.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/video/video_player.h"
#include "games/phone/tumbo_exit_panel.h"
#include "ui/alert_panel.h"
#include "ui/common_ui_control.h"
#include "ui/exit_panel.h"
#include "ui/pause_window.h"

namespace tumbo::demo {
namespace {

// A dialog that offers no way back into the game, and its one button: an error, or the demand for an update. Scenes
// of theme games without the alert panel say their errors in the pause window, the character park in its own, the
// shelves and the books in the exit panel, and the phone in its hang-up panel, whose one button is then its right.
struct DeadEnd {
  Handle<DialogBoard> board;
  Handle<Button> button;
};

std::optional<DeadEnd> FindDeadEnd() {
  const Sprite& update = LoadResources::ins().alertUpdate;
  const auto atDeadEnd = [&update](Handle<DialogBoard> board) -> std::optional<DeadEnd> {
    if (!board || !board->isShown()) return {};
    const Node& cancel = board->cancelBtn->node();
    if (!cancel.active() || (update && cancel.Get<Image>()->sprite() == update))
      return DeadEnd{board, board->confirmBtn};
    if (!board->confirmBtn->node().active()) return DeadEnd{board, board->cancelBtn};
    return {};
  };
  const auto alert = AlertPanel::Instance();
  std::vector<Handle<DialogBoard>> boards{alert, WordPauseWindow::Instance(), ExitPanel::Instance(),
                                          TumboExitPanel::Instance()};
  if (!alert) boards.push_back(PauseWindow::Instance());
  for (const Handle<DialogBoard>& board : boards) {
    if (auto found = atDeadEnd(board)) return found;
  }
  return {};
}

bool IsAtDeadEnd() { return FindDeadEnd().has_value(); }

// Where the scene's videos and looping figures stand, to see whether they move on behind a dialog.
struct Motion {
  std::vector<std::pair<Handle<VideoPlayer>, double>> videos;
  std::vector<std::pair<Handle<SkeletonView>, float>> figures;
};

// Of what the scene itself shows: the music and whatever outlives scenes play on by right, and the dialog is its own.
template <class T>
std::vector<Handle<T>> OfTheScene(const DialogBoard& board) {
  std::vector<Handle<T>> found;
  for (const auto& top : SceneRoot().children()) {
    if (top->keptAcrossScenes()) continue;
    for (T* each : top->AllBelow<T>()) {
      if (each->node().activeInTree() && !each->node().IsWithin(board.node())) found.emplace_back(*each);
    }
  }
  return found;
}

Motion MotionOf(const DialogBoard& board) {
  Motion motion;
  for (const auto& video : OfTheScene<VideoPlayer>(board)) motion.videos.emplace_back(video, video->time());
  for (const auto& figure : OfTheScene<SkeletonView>(board)) {
    if (figure->loops()) motion.figures.emplace_back(figure, figure->Current().time());
  }
  return motion;
}

// What a child hears and sees go on behind the dialog since `before`.
std::vector<std::string> GoingOnBehind(const DialogBoard& board, const Motion& before) {
  std::vector<std::string> going;
  const auto music = AudioManager::Instance().audioBGM;
  std::vector<Handle<SoundSource>> sounds = OfTheScene<SoundSource>(board);
  for (SoundSource* sound : AudioManager::Instance().node().AllBelow<SoundSource>()) sounds.emplace_back(*sound);
  for (const auto& sound : sounds) {
    if (sound != music && sound->isPlaying() && sound->clip) going.push_back("the sound " + sound->clip->name);
  }
  for (const auto& [video, time] : before.videos) {
    if (video && video->time() != time) going.push_back("the video on " + video->node().name);
  }
  for (const auto& [figure, time] : before.figures) {
    if (figure && figure->loops() && figure->Current().time() != time)
      going.push_back("the figure " + figure->node().name);
  }
  return going;
}

Routine ConfirmErrors(Turn) {
  // The board is in after its slide, and the child reads it for a moment while it looks at what is behind it.
  constexpr float kReadingSeconds = 1.2f, kLookingSeconds = 0.3f;
  while (true) {
    co_await Until(IsAtDeadEnd);
    co_await RealSeconds(kReadingSeconds);
    const auto seen = FindDeadEnd();
    const Motion before = seen ? MotionOf(*seen->board) : Motion{};
    co_await RealSeconds(kLookingSeconds);
    const auto found = FindDeadEnd();
    if (!found) continue;
    if (const auto going = GoingOnBehind(*found->board, before); !going.empty() && Get<Script>().errorRaised) {
      LogWarning("behind the error dialog go on {}", Join(going, ", "));
    }
    LogWarning("the error dialog says {}", found->board->quitTtext->text);
    ++Get<Script>().errorsAnswered;
    Get<Script>().errorRaised = false;
    co_await Tap(found->button->node());
    co_await Until([] { return !IsAtDeadEnd(); });
  }
}

// Off Wi-Fi a new book asks first, and a child who wants the book says yes.
Routine AcceptDownloads(Turn) {
  const auto confirm = [] {
    const auto panel = AlertPanel::Instance();
    return panel ? panel->shownDownloadConfirm() : Handle<Button>();
  };
  const auto isAsking = [&] { return confirm() && CanTouch(confirm()->node()); };
  while (true) {
    co_await Until(isAsking);
    LogWarning("the download tip asks first");
    co_await Tap(confirm()->node());
    co_await Until([&] { return !isAsking(); });
  }
}

}  // namespace

Routine LeaveTheEmptyQuestion() {
  const auto controls = co_await See<CommonUIControl>("the return button");
  co_await Tap(controls->returnBtn->node());
  co_await WaitFor("the question whether to leave", [] {
    const auto alert = AlertPanel::Instance();
    return alert && alert->isShown() && CanTouch(alert->confirmBtn->node());
  });
  co_await Tap(AlertPanel::Instance()->confirmBtn->node());
}

void AddDialogPlayers(Players& players) {
  players.push_back({"", ConfirmErrors});
  players.push_back({"", AcceptDownloads});
}

}  // namespace tumbo::demo
