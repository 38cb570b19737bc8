// The scene of the classification game.
#pragma once

namespace tumbo {

void RegisterClassification();

}  // namespace tumbo
