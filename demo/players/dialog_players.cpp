#include "assets/load_resources.h"
#include "demo/players/players.h"
#include "ui/alert_panel.h"

namespace tumbo::demo {
namespace {

// A dialog that offers no way back into the game: an error, or the demand for an update.
bool IsAtDeadEnd() {
  const auto panel = AlertPanel::Instance();
  if (!panel || !panel->isShown()) return false;
  const Node& cancel = panel->cancelBtn->node();
  const Sprite& update = LoadResources::ins().alertUpdate;
  return !cancel.active() || (update && cancel.Get<Image>()->sprite() == update);
}

Routine ConfirmErrors(Turn) {
  constexpr float kReadingSeconds = 1.2f;
  while (true) {
    co_await Until(IsAtDeadEnd);
    co_await RealSeconds(kReadingSeconds);
    if (!IsAtDeadEnd()) continue;
    LogWarning("the error dialog says {}", AlertPanel::Instance()->quitTtext->text);
    co_await Tap(AlertPanel::Instance()->confirmBtn->node());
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
