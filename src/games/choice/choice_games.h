// The choice family: single choice, the sound quiz, multiple choice and classification.
#pragma once

namespace tumbo {

void RegisterChoiceGames();

}  // namespace tumbo
