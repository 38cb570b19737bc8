#include "assets/load_resources.h"
#include "demo/players/players.h"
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

Routine ConfirmErrors(Turn) {
  constexpr float kReadingSeconds = 1.2f;
  while (true) {
    co_await Until(IsAtDeadEnd);
    co_await RealSeconds(kReadingSeconds);
    const auto found = FindDeadEnd();
    if (!found) continue;
    LogWarning("the error dialog says {}", found->board->quitTtext->text);
    ++Get<Script>().errorsAnswered;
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
