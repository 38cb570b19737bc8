// What the theme loaders ask for themselves: the topics of a thinking level.
#include "demo/server/api.h"

namespace tumbo::demo {

void AddThemeLoadingRoutes(Api& api) {
  // A lesson keeps the topics of a level under the first of its three themes, or those of all levels under "think".
  api.Get("/commonGame/queryThinkGame", [](const Call& call) {
    const std::string theme = call.Text("themeId1");
    return call.QuestionList(At(call.lesson, "/modules/" + theme).is_null() ? "think" : theme);
  });
}

}  // namespace tumbo::demo
