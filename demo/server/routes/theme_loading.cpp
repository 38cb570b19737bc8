// What the theme loaders ask for themselves: the topics of a thinking level.
#include "demo/server/api.h"

namespace tumbo::demo {

void AddThemeLoadingRoutes(Api& api) {
  // A lesson keeps the topics of a level under "think" and the first of its three themes, or under that theme alone
  // when no list of the same theme needs the name, or those of all levels under "think".
  api.Get("/commonGame/queryThinkGame", [](const Call& call) {
    const std::string theme = call.Text("themeId1");
    for (const std::string& module : {"think" + theme, theme}) {
      if (!At(call.lesson, "/modules/" + module).is_null()) return call.QuestionList(module);
    }
    return call.QuestionList("think");
  });
}

}  // namespace tumbo::demo
