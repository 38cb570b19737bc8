// The character family's registration: both tests with their card, the park's level list and its achievements.
#pragma once

namespace tumbo {

void RegisterChineseCharacterGames();

}  // namespace tumbo
