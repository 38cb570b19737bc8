#include "app/catalogue.h"

#include "app/loading_view.h"
#include "app/start_scene.h"
#include "download/loaders.h"
#include "games/choice/choice_games.h"
#include "ui/course_scene.h"

namespace tumbo {

void RegisterEverything() {
  // One line for each family.
  RegisterStartScene();
  RegisterDialogs();
  RegisterLoadingScene();
  RegisterLoaders();
  RegisterChoiceGames();
}

}  // namespace tumbo
