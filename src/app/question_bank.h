// The way into one level of the character word games or of the character park: fetches the theme's questions, picks
// the one to play, and adds the loaders of that question and of the theme's checkpoint art.
#pragma once

#include "core/screen.h"
#include "engine/net/http_call.h"

namespace tumbo {

class QuestionBank : public ScreenBase {
 public:
  Routine WordRequest();
  Routine ChineseCharacterRequest();

 private:
  Routine EnterGameInfo(HttpReply reply);
  void TakeReply(const ResData& data);
  // Each sets CurrQuesIndex, and says whether that is a question of the list.
  bool PickWordQuestion();
  bool PickParkQuestion();
};

}  // namespace tumbo
