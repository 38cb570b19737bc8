// The loaders of theme games. They fetch Main::currentgamedown and open its game; while Main::isautomaticskip is set
// they work ahead of a running game in silence, and only raise the flags that it waits for.
#pragma once

#include "download/loader.h"
#include "engine/scene/scenes.h"

namespace tumbo {
namespace download {

class ThemeLoader : public Loader {
 public:
  void ErrorQuit(const std::string& error) override;

 protected:
  // Each of these makes a question of Main::testDetails the one to fetch, or reports why it cannot.
  bool TakeQuestion(int position);
  Task<bool> TakeThinkingTopic(bool needsList);
  // Applies the template gate, reads its content, and checks that it leads somewhere.
  bool ReadQuestion(bool hasScene);
  // Passes its local paths on to its place in Main::testDetails, provided that they are `safe`.
  bool PublishQuestion(bool safe);

  // The avatar and the skin, when the theme is logic four. They may arrive after the game has opened.
  void FetchPlayerPictures();
  // Runs the job, and raises the games' flags. False after ErrorQuit. `fetched` is told once every file has come and
  // the packages are unpacked, before the sizes are judged.
  Task<bool> Download(Order order, std::function<void()> fetched = {});
  // Asks for the game's scene, unless the loader works ahead of a running game. A scene that is `held` opens only once
  // ReleaseHeldScene is called, so that it can load while its files come.
  void StartCorout(const char* scene, bool held);
  // Lets the held scene open. False when there is none.
  bool ReleaseHeldScene();
  // The folder of the three oldest themes; empty for any other.
  std::string ClassicFolder() const;
  bool IsWordGame() const { return main.currentgamedown.quesType == "18"; }
  // Asked at the end: a word game may have stopped waiting for its next topic by then.
  bool OpensScene() const { return IsWordGame() ? !main.isautomaticskip : !startedAhead; }

  const bool startedAhead = main.isautomaticskip;

 private:
  Task<bool> ThinkRequest();
  bool Refuse(const std::string& error);

  std::optional<SceneLoad> async;
};

}  // namespace download

// One file at a time, with a resume record.
class NetWorkLoadToyFixed : public download::ThemeLoader {
  Routine Load() override;
  std::string CacheFolder() const;
  Task<bool> ChooseQuestion();
  std::optional<download::Order> DataHandle(std::string folder);
  Routine AwaitCharacterTest();
  // Asks for the scene of the current question: held before its files come, or at once once they are there.
  void AsyncLoading(bool held);
};

// All files at once, with no record. The biscuit game's second stage is fetched while its first is played.
class NetWorkLoadToy : public download::ThemeLoader {
  Routine Load() override;
};

}  // namespace tumbo
