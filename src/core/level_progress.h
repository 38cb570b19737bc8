// Where the child is in this run: the question, the places on the maps, the books read and the character park.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/cn_data.h"
#include "core/model/game_json_model.h"
#include "engine/graphics/texture.h"
#include "engine/scene/engine.h"

namespace tumbo {

struct LevelProgress : WordLevelProgress {
  static LevelProgress& Instance() { return Get<LevelProgress>(); }

  // The position in Main::testDetails: from 1, but from 0 in the character word games.
  int CurrQuesIndex = 1;
  bool crmHasUpload = false;

  // The logic-four list.
  int LastCursorPos = -1, LastGetSkinLevel = -1, currSceneMaxLevel = 0;
  bool isCurrScene = true, previewMode = false;
  std::vector<int> getSkinList;

  // Picture books and the shelf.
  std::vector<std::string> picture_Hand_CaCheList;  // Animations whose hand hint was shown.
  std::map<int, bool> picture_AutoPlayStatusBeforeSpine, picture_AutoPlayStatusEach;  // By page.
  std::vector<std::string> bookHasReadList, dexHasReadList, alreadReadbookIdList;
  std::vector<TestDetails> forBookDexDetails;
  int currBookIndex = 0, tempNum = 0, curr_MaxMonth = 0, currMonth = -1;
  bool ShowDexPanel = false, PicIsDownlaod = false;
  bool fromMainShelf = false, fromPeripheryShelf = false, fromBook = false;
  std::string enterBookPage;

  // The character park and the character tests.
  std::string chinesetoday;  // The server's day.
  std::string currYear, chinesecopyright, ChineseCharacter_CurrMonth, ChineseCharacter_themeId;
  std::vector<std::string> CurrMonthList, ChineseCharacter_themeIdlist;
  model::ImageFile kuang, achievementBG;
  model::Resource res;
  // Today's positions in the question bank, for each of the three levels.
  std::vector<int> level1quesidlist;
  int level2quesNum = 0, level3quesNum = 0;
  int reqStartIndex = 0, reqEndIndex = 0;
  std::vector<model::wordRecordList> wordRecordlist;
  int lockLevel = 0, finishWords = 0, curr_AllWrods = 0;
  bool ischoicemulti = false, isloadapp = false, chinesefinshgame = false, chinesefinshgameAnim = false;

  // Starts a run of the word games again.
  void Resetgamedata() {
    WordLevelProgress::Resetgamedata();
    wordRecordlist.clear();
  }
};

}  // namespace tumbo
