// The letters that the airship hands to the game after it: the game takes the ones the child did not say first, and
// each letter leaves with its sound.
#pragma once

#include <optional>

#include "core/theme_state.h"

namespace tumbo {

struct LetterPick {
  model::LetterBiscuitsList picture;
  std::string sound;
};

struct NamedPick {
  std::string name, sound;
};

// A random letter of the undrawn lists while they hold any, else of the drawn ones; it is removed with its sound.
// Nothing when both are empty.
std::optional<LetterPick> TakeLetter(GlobalControlLetter& letters);
// The same for the lists of names, which the balloons and the adventure use.
std::optional<NamedPick> TakeNamedLetter(GlobalControlLetter& letters);

// How many draws each of those can still make: a letter counts only with its sound.
size_t LettersLeft(const GlobalControlLetter& letters);
size_t NamedLettersLeft(const GlobalControlLetter& letters);

}  // namespace tumbo
