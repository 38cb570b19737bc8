// The drag, jigsaw, flip, line, click, long-press and video questions.
#pragma once

namespace tumbo {

void RegisterDragGames();

}  // namespace tumbo
