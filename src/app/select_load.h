// The controller of the loading scene. It renews the token, asks for the download configuration, gives way to the
// host's own pop-up, and then adds the loader that the start message calls for. The loader takes it from there.
#pragma once

#include "core/screen.h"
#include "engine/graphics/text.h"
#include "engine/ui/slider.h"

namespace tumbo {

class SelectLoad : public SingletonBaseUI<SelectLoad> {
 public:
  Handle<Slider> slider;
  Handle<tumbo::Text> Text;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnMessage(std::string_view method, const std::string& text) override;

 private:
  Routine Prepare();
  Routine LoadGameConfig();
  Routine LoadGame();
  Routine WaitForHostPopup();
  Routine tryPanel();

  // The decision, one function for each kind of module; see select_load_routes.cpp.
  Routine ChooseLoader();
  void RouteCourseLesson();
  void RouteLevelMapTheme();
  void RouteOtherTheme();
  void RouteWordGames();
  void RouteLogicThinking();
  void RouteCharacterPark();
  Routine RouteCourseFlow();
  void RouteChallenge();
  // Asks which of the two challenges the course has. False once it has shown an error.
  Task<bool> bigchallengDetermination();
  // The older challenge, whose questions are ordinary templates.
  void StartTemplateChallenge(bool recordEntry);
  void LoadQuestionByQuestion();
  void LoadLevelOrMap();
  // Whether a list screen asked for one level's files. The request is used up.
  bool TakeDownloadRequest();
  void Load(std::string_view loader) { AddLoader(loader, node()); }

  bool isPopupEnd = false, isDecided = false;
};

}  // namespace tumbo
