// The scene "GreatageTapGame" and the templates of its four boards.
#pragma once

namespace tumbo {

void RegisterArithmetic();

}  // namespace tumbo
