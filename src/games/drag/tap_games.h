// The scenes "FlopGame", "LineGame", "ClickGame", "LongPressGame" and "VideoDemo".
#pragma once

namespace tumbo {

void RegisterTapGames();

}  // namespace tumbo
