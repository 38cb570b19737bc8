// The list that the host gets back: JSON objects of texts, in which the order of the keys matters. These are the rules
// by which a dialog's exit joins the records that earlier modules of the run left pending.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace tumbo {

using ResultList = Json::Array;

// An empty text is an empty list.
Result<ResultList> ParseResults(std::string_view text);
std::string WriteResults(const ResultList& results);

// A failed submission stays marked as one.
void SetInfoUnlessError(Json& record, std::string_view info);

// The `info` of a plain exit.
std::string IsExit(std::string_view specialTheme, bool isUpdate);

struct ExitCase {
  std::string specialTheme, courseMonth, courseHome;
  bool isUpdate = false, isChallengeFinish = false;
};

// The `info` of the alert panel's exit record.
std::string AlertExitInfo(const ExitCase& exit);

// For a run that has a pending list. `redoing` says that the child is replaying the module of its last record.
ResultList MergeAlertExit(ResultList pending, Json exit, bool redoing, std::string_view specialTheme);
ResultList MergePauseExit(ResultList pending, Json exit, bool redoing, std::string_view specialTheme);

}  // namespace tumbo
