#include "books/shelf/down_panel.h"

#include "ui/widgets.h"

namespace tumbo {

void DownPanel::Build(Builder root) {
  const Handle<DownPanel> panel = root.Add<DownPanel>();
  panel->BuildBoard(root);
}

void DownPanel::OnCreate() {
  InstanceSlot<DownPanel>() = *this;
  board->scale = Vec2(DesignScale());
  DialogBoard::OnCreate();
}

// A confirmed book starts where it waits; the others keep waiting. Answering while the board still slides in leaves
// the game running, since closing cuts the slide short.
void DownPanel::DownTipsShow(const std::string& data) {
  FinishClosing();
  ShowDownloadTip(
      data, [this] { CancelQuit(); },
      [this] {
        DispatchUIEvent(UIEventCode::BookDownLoading, false);
        CancelQuit();
      });
}

void DownPanel::CancelQuit() {
  AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  SlideOut();
}

}  // namespace tumbo
