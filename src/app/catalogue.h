// Everything that the module can open by name: scenes, templates and loaders.
#pragma once

namespace tumbo {

// Registers it all with the current engine.
void RegisterEverything();

}  // namespace tumbo
