// The scenes of both character tests and their card.
#pragma once

namespace tumbo {

void RegisterCharacterTests();

}  // namespace tumbo
