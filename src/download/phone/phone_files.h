// What the mascot's phone calls take from the server: the calls of one stage, and the files of each call.
#pragma once

#include <optional>

#include "core/model/game_json_model.h"
#include "download/manifest.h"

namespace tumbo::download {

// The positions of the calls of `stage`. The stage counts on at each change of flag, and only calls flagged "1" are
// played. Nothing when a flag is no number.
std::optional<std::vector<int>> ChooseStageCalls(const std::vector<std::string>& flags, int stage);

// The files of call `number`, counted from 0, with their local paths set.
void ExpandPhoneCall(QuesContent& content, int number, Manifest& manifest);
// The animation packages of every call, each into the bundle folder of its position counted from 1.
std::vector<Package> PhonePackages(std::vector<TestDetails>& calls);

}  // namespace tumbo::download
