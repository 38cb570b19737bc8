// The character park's level list and achievements.
#pragma once

namespace tumbo {

void RegisterCharacterPark();

}  // namespace tumbo
