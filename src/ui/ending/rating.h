// How answers become percentages and stars.
#pragma once

#include <string>
#include <vector>

#include "engine/io/json.h"

namespace tumbo {

inline constexpr int kMostStars = 3;

// Worked out in single precision and cut, as the server's own figures are.
int PercentOf(int part, int whole);
// Even a lesson without a right answer earns one.
int StarsFor(int percent);

int RightAnswers(const std::vector<bool>& answers);

// The answers in one learning field.
struct FieldAnswers {
  int fieldValue = 0;
  std::string fieldName;
  std::vector<bool> answers;
};

// Its entry in the result form's "fieldList".
Json FieldEntry(const FieldAnswers& field);

}  // namespace tumbo
