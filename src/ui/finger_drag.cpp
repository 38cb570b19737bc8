#include "ui/finger_drag.h"

#include <cmath>

#include "core/tools.h"
#include "engine/input/input.h"
#include "ui/dialog_board.h"

namespace tumbo {
namespace {

constexpr float kSwipeShare = 0.05f;

}  // namespace

// A press that goes down while the row slides is not seen going down, so it is measured from where the last press
// began, and turns a page once the slide has ended if that press had not yet been spent.
void FingerDrag::OnUpdate() {
  const Input& input = Get<Input>();
  // The pointer is read under every dialog, which blocks only taps: a swipe on a question would turn the page behind
  // it, at once or as soon as the question was cancelled. A press that begins while a dialog is up is spent.
  if (DialogBoard::HoldsGame()) {
    if (input.pointerWentDown()) _IsInvaild = false;
    return;
  }
  if (busy && busy()) return;
  if (input.pointerWentDown()) {
    _MousePos = input.pointer();
    _IsInvaild = true;
    return;
  }
  if (!input.pointerIsDown()) return;
  const Vec2 moved = input.pointer() - _MousePos;
  if (glm::length(moved) <= Tools::ScreenWidth() * kSwipeShare) return;
  const bool vertical = axis == Axis::Vertical;
  const float along = vertical ? moved.y : moved.x, across = vertical ? moved.x : moved.y;
  if (_IsInvaild && std::abs(along) > std::abs(across)) {
    const bool forward = vertical ? along > 0 : along < 0;
    const auto& turn = forward ? NextPage : PreviousPage;
    if (turn) turn();
  }
  _IsInvaild = false;
}

}  // namespace tumbo
