// The scenes "DragGame" and "PuzzleGame".
#pragma once

namespace tumbo {

void RegisterDragScene();
void RegisterPuzzleScene();

}  // namespace tumbo
