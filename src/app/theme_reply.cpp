#include "app/theme_reply.h"

#include "core/main.h"
#include "engine/base/strings.h"

namespace tumbo {

bool HasNumericTypes(const ResData& data) {
  return std::ranges::all_of(data.gameDetailsVOList,
                             [](const TestDetails& question) { return ParseInt(question.quesType).has_value(); });
}

void TakeQuestions(const ResData& data) {
  Main& main = Main::Instance();
  if (!data.posterCover.empty()) main.posterCover = data.posterCover;
  main.SpecialThemeTwodata = data;
  main.version = ParseInt(data.version).value_or(main.version);
  main.testDetails = data.gameDetailsVOList;
}

void TakeRewards(const ResData& data) {
  Main& main = Main::Instance();
  main.integrals = data.integral;
  main.lastSkin = data.lastSkin;
  main.unlockSkin = data.unlockSkin;
}

}  // namespace tumbo
