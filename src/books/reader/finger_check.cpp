#include "books/reader/finger_check.h"

#include "books/reader/new_page_control.h"
#include "books/reader/new_picture_manager.h"
#include "core/tools.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "ui/dialog_board.h"

namespace tumbo {

namespace {

constexpr float kSwipeShare = 0.1f;

}  // namespace

GestureState JudgeSwipe(Vec2 travel, float screenWidth) {
  if (glm::length(travel) <= screenWidth * kSwipeShare) return GestureState::Null;
  if (std::abs(travel.x) <= std::abs(travel.y)) return GestureState::Null;
  return travel.x > 0 ? GestureState::Right : GestureState::Left;
}

void FingerCheck::OnCreate() {
  GetMainInfo();
  minGestureDistance = Tools::ScreenWidth() * kSwipeShare;
  if (main.isNewBook) {
    if (NewPageControl* page = node().Get<NewPageControl>()) {
      newPageControl = *page;
      pictureManager = page->pictureManager;
    }
  }
}

bool FingerCheck::Live() const {
  if (stripLive) return stripLive();
  if (!newPageControl || !pictureManager) return false;
  const NewPictureManager& reader = *pictureManager;
  return reader.index == newPageControl->index && !reader.gameOver && !reader.showIsOpen && !reader.isPageFlipping;
}

void FingerCheck::OnUpdate() {
  const Input& input = Get<Input>();
  // The pointer is read under every dialog, which blocks only taps: a swipe on the quit question, as it slides in,
  // would step the line or turn the page behind it. A press that begins while a dialog is up is spent.
  if (DialogBoard::HoldsGame()) {
    if (input.pointerWentDown()) IsInvaild = false;
    return;
  }
  if (!Live()) return;
  // A finger that rests is no swipe; one that has just come down is where a swipe begins.
  if (!input.touches().empty() && input.touches().front().phase == TouchPhase::Still) return;
  if (wait || Get<Clock>().timeScale != 1) return;
  GestureOnClick();
}

void FingerCheck::GestureOnClick() {
  gestureStateBe = GestureState::Null;
  const Input& input = Get<Input>();
  if (input.pointerWentDown()) {
    mousePos = input.pointer();
    IsInvaild = true;
  }
  if (!input.pointerIsDown()) return;
  const Vec2 travel = input.pointer() - mousePos;
  if (glm::length(travel) <= minGestureDistance) return;
  if (std::abs(travel.x) > std::abs(travel.y) && IsInvaild) {
    StartRoutine(SetPageTurnTime());
    const bool forward = travel.x < 0;
    gestureStateBe = forward ? GestureState::Left : GestureState::Right;
    if (stepStrip) {
      stepStrip(forward);
    } else if (newPageControl) {
      if (forward) {
        newPageControl->ManualSwitchNextPage(false);
      } else {
        newPageControl->ManualSwitchPreviousPage();
      }
    }
  }
  IsInvaild = false;
}

Routine FingerCheck::SetPageTurnTime() {
  wait = true;
  co_await Seconds(kLockSeconds);
  wait = false;
}

}  // namespace tumbo
