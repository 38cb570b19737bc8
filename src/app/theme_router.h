// The way into a theme that opens on a level map or a list: fetches its question lists into Main, then opens the list
// scene or adds the loader that does.
#pragma once

#include "core/screen.h"

namespace tumbo {

class getgameDetails : public SingletonBaseUI<getgameDetails> {
 protected:
  void OnCreate() override { GetMainInfo(); }
  void OnStart() override;

 private:
  void Opengamelevellist();

  // One routine for each family.
  Routine ThinkRequest();
  Routine LogicThinkRequest();
  Routine ChineseCharacterTestRequest();
  Routine ThinkV2LevelRequest();
  Routine Request_ThinkV2();
  Routine MapRequest();

  // These put a question list into Main. When they cannot, they show the error and give false.
  Task<bool> Request();
  Task<bool> LogicThinkRes();
  Task<bool> EnterGameInfo(std::string reply);
  void EnterGameInfo_ThinkGameV2(const std::string& reply);

  using QuestionList = JsonList<TestDetails> ResData::*;
  // The reply's data, if it has questions in that list.
  std::unique_ptr<ResData> ReadQuestions(Result<GameJsonModel> envelope, QuestionList list);
  void TakeLevelsReached(const ResData& data);
  void OpenWordList();
  void OpenLevelMap(std::string scene, const std::string& game);
  void StartTiming(const char* activity);
  void DownloadCurrentQuestion(const char* errorText);
  // Opens the quit dialog with that text and no way to stay. Gives false, for a failed step to pass on.
  bool ErrorQuit(const std::string& text);
};

}  // namespace tumbo
