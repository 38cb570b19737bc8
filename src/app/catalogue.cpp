#include "app/catalogue.h"

#include "app/start_scene.h"

namespace tumbo {

void RegisterEverything() {
  // One line for each family.
  RegisterStartScene();
}

}  // namespace tumbo
