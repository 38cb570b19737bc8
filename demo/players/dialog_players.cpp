#include "assets/load_resources.h"
#include "demo/players/players.h"
#include "ui/alert_panel.h"
#include "ui/pause_window.h"

namespace tumbo::demo {
namespace {

// A dialog that offers no way back into the game: an error, or the demand for an update. Scenes of theme games
// without the alert panel say their errors in the pause window.
Handle<DialogBoard> DeadEnd() {
  const Sprite& update = LoadResources::ins().alertUpdate;
  const auto atDeadEnd = [&update](const DialogBoard* board) {
    if (!board || !board->isShown()) return false;
    const Node& cancel = board->cancelBtn->node();
    return !cancel.active() || (update && cancel.Get<Image>()->sprite() == update);
  };
  if (const auto panel = AlertPanel::Instance(); atDeadEnd(panel.get())) return panel;
  if (const auto window = PauseWindow::Instance(); !AlertPanel::Instance() && atDeadEnd(window.get())) return window;
  return nullptr;
}

bool IsAtDeadEnd() { return static_cast<bool>(DeadEnd()); }

Routine ConfirmErrors(Turn) {
  constexpr float kReadingSeconds = 1.2f;
  while (true) {
    co_await Until(IsAtDeadEnd);
    co_await RealSeconds(kReadingSeconds);
    const Handle<DialogBoard> board = DeadEnd();
    if (!board) continue;
    LogWarning("the error dialog says {}", board->quitTtext->text);
    co_await Tap(board->confirmBtn->node());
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

void AddDialogPlayers(Players& players) {
  players.push_back({"", ConfirmErrors});
  players.push_back({"", AcceptDownloads});
}

}  // namespace tumbo::demo
