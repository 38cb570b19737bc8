// Colours as content writes them: "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour's name such as "teal".
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace tumbo {

// Nothing for a text that is no colour.
std::optional<Color> ReadHtmlColor(std::string_view text);

}  // namespace tumbo
