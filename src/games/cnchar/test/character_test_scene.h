// The scenes of both character tests and their card; part of the family's registration.
#pragma once

namespace tumbo {

void RegisterCharacterTests();

}  // namespace tumbo
