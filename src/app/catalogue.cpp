/*
 * Fills the current engine with what can be opened by name, by calling one registering function
 * per family of scenes, games, books and dialogs. The utility demos join last, and only when the
 * settings name one of their scenes, so an ordinary lesson runs without them.
 */
#include "app/catalogue.h"

#include "app/loading_view.h"
#include "app/start_scene.h"
#include "books/reader/picture_books.h"
#include "books/shelf/shelf.h"
#include "core/host.h"
#include "download/loaders.h"
#include "games/arithmetic/arithmetic_scene.h"
#include "games/blindbox/blind_box_scene.h"
#include "games/challenge/challenge_game.h"
#include "games/choice/choice_games.h"
#include "games/cnchar/cnchar_games.h"
#include "games/cnword/word_game_scene.h"
#include "games/drag/drag_games.h"
#include "games/letter/letter_games.h"
#include "games/logicfour/logic_four_games.h"
#include "games/paint/paint_scene.h"
#include "games/phone/phone_scene.h"
#include "games/record/record_games.h"
#include "games/thinking/thinking_games.h"
#include "ui/course_scene.h"
#include "ui/ending/end_scene.h"
#include "util/demos/demos.h"

namespace tumbo {

// Module's constructor calls this after it has provided the Settings, which the demo check reads,
// and before it loads the start scene, which has to be registered by then.
void RegisterEverything() {
  // One line for each family.
  RegisterStartScene();
  RegisterDialogs();
  RegisterEndScreens();
  RegisterLoadingScene();
  RegisterArithmetic();
  RegisterLoaders();
  RegisterDragGames();
  RegisterChoiceGames();
  RegisterRecordGames();
  RegisterPaintGame();
  RegisterPhoneGames();
  RegisterLogicFour();
  RegisterBlindBox();
  RegisterChallenge();
  RegisterBookShelf();
  RegisterPictureBooks();
  RegisterLetterGames();
  RegisterChineseCharacterGames();
  RegisterThinkingGames();
  RegisterCnwordGames();
  // Only a developer's run that asks for one of them has the demos.
  if (IsUtilityDemoScene(host::settings().demo.scene)) RegisterUtilityDemos();
}

}  // namespace tumbo
