/*
 * Checks a reply's question types and copies its parts into the shared main, where the old poster
 * and version stay if the reply brings no usable ones.
 */
#include "app/theme_reply.h"

#include "core/main.h"
#include "engine/base/strings.h"

namespace tumbo {

bool HasNumericTypes(const ResData& data) {
  return std::ranges::all_of(data.gameDetailsVOList,
                             [](const TestDetails& question) { return ParseInt(question.quesType).has_value(); });
}

void TakeQuestions(ResData data) {
  Main& main = Main::Instance();
  if (!data.posterCover.empty()) main.posterCover = data.posterCover;
  main.version = ParseInt(data.version).value_or(main.version);
  main.testDetails = data.gameDetailsVOList;
  // Moved last, because the lines above still read data.
  main.SpecialThemeTwodata = std::move(data);
}

void TakeRewards(const ResData& data) {
  Main& main = Main::Instance();
  main.integrals = data.integral;
  main.lastSkin = data.lastSkin;
  main.unlockSkin = data.unlockSkin;
}

}  // namespace tumbo
