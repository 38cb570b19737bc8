#include "app/catalogue.h"

#include "app/loading_view.h"
#include "app/start_scene.h"
#include "download/loaders.h"
#include "games/choice/single_choice_scene.h"
#include "ui/course_scene.h"

namespace tumbo {

void RegisterEverything() {
  // One line for each family.
  RegisterStartScene();
  RegisterDialogs();
  RegisterLoadingScene();
  RegisterLoaders();
  RegisterSingleChoice();
}

}  // namespace tumbo
