#include "app/catalogue.h"

#include "app/start_scene.h"
#include "ui/course_scene.h"

namespace tumbo {

void RegisterEverything() {
  // One line for each family.
  RegisterStartScene();
  RegisterDialogs();
}

}  // namespace tumbo
