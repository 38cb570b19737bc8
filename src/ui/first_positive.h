// What the reports of a course flow need to tell a first right answer from a repeated one: what the child had learned
// before this run, and what was answered in it. No failure here stops the game.
#pragma once

#include <string>
#include <vector>

#include "core/screen.h"
#include "engine/io/json.h"
#include "engine/net/http.h"

namespace tumbo {

class LoadFirstPositive : public SingletonBaseUI<LoadFirstPositive> {
 public:
  static LoadFirstPositive& ins();

  // The questions answered in this run. Add each once.
  std::vector<std::string> Bigchallengetopicidlist, Flowtopicidlist;

  // Whether the lesson was finished before; the answer goes into upLoadBI.isfinished.
  void learnCourseRequest();
  // Which questions of the challenge, or of the practice, were learned before.
  void BigchallengeQuesCorrectOnce();
  void FlowQuesCorrectOnce();
  // Puts that question's status, if it is known, into upLoadBI.islearned.
  void topicIdLearned(std::string_view id);

  // These report the answered questions.
  void BigchallengeCalculateResults();
  void FlowCalculateResults();

 private:
  struct Endpoint;

  void Post(const Endpoint& endpoint, ReplyCallback onReply, Json::Object more = {});
  ReplyCallback KeepLearnedList();

  Json learnjsonTemp;
};

}  // namespace tumbo
