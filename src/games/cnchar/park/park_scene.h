// The character park's level list and achievements; part of the family's registration.
#pragma once

namespace tumbo {

void RegisterCharacterPark();

}  // namespace tumbo
