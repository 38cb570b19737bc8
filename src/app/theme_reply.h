// What both theme routers take from a question list.
#pragma once

#include "core/model/game_json_model.h"

namespace tumbo {

// Whether every question's type is a number.
bool HasNumericTypes(const ResData& data);

// Makes its questions the lesson, with their poster and version.
void TakeQuestions(ResData data);

// The child's points and skins in the theme.
void TakeRewards(const ResData& data);

}  // namespace tumbo
