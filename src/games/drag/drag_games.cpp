/*
 * Ties the scene names of these question types to the functions that build them. Games with a
 * builder of their own pass it directly, and the two animation games share a template.
 */
#include "games/drag/drag_games.h"

#include "engine/scene/scenes.h"
#include "games/drag/click_ani_control.h"
#include "games/drag/drag_game.h"
#include "games/drag/flop_game.h"
#include "games/drag/line_game.h"
#include "games/drag/long_press.h"
#include "games/drag/main_video.h"
#include "games/drag/puzzle_manager.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

// Game must offer Build(Builder). It is added to the board node itself and then fills that same
// board.
template <class Game>
void BuildAnimationScene(Builder scene) {
  const auto board = BuildCourseScene(scene);
  board.Add<Game>().Build(board);
}

}  // namespace

void RegisterDragGames() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("DragGame", BuildDragScene);
  scenes.Register("PuzzleGame", BuildPuzzleScene);
  scenes.Register("FlopGame", FlopTapGameController::BuildScene);
  scenes.Register("LineGame", LineGameController::BuildScene);
  // Each instantiation is an ordinary function taking a Builder, so it registers like the
  // handwritten builders.
  scenes.Register("ClickGame", BuildAnimationScene<ClickAniControl>);
  scenes.Register("LongPressGame", BuildAnimationScene<LongPressAniControl>);
  scenes.Register("VideoDemo", BuildVideoScene);
}

}  // namespace tumbo
