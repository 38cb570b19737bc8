// Which files and packages the theme loaders take from a question. `number` goes into the keys.
#pragma once

#include "core/model/game_json_model.h"
#include "download/manifest.h"

namespace tumbo::download {

void ExpandTheme(QuesContent& content, int number, Manifest& manifest);
// The older loader knows fewer games, and leaves the biscuit game's second stage for `second`.
void ExpandOlderTheme(QuesContent& content, int number, Manifest& first, Manifest& second);

// The packages of every question that has been expanded, each bound for the folder of its question's position.
std::vector<Package> ThemePackages(std::vector<TestDetails>& questions);
std::vector<Package> OlderThemePackages(std::vector<TestDetails>& questions);

}  // namespace tumbo::download
