// Makes the loaders known by name, which is how the routers and the games add them.
#pragma once

namespace tumbo {

void RegisterLoaders();

}  // namespace tumbo
