// What a part of a course flow tells the course API and the usage services as it ends.
#pragma once

#include <string_view>

namespace tumbo {

// The stars of a practice or a task. It is sent once, and a failure is only logged.
void SubmitRecord(int starsNum);
void SubmitChallenge();

// `description` is empty for an answer, and "完成" at the challenge's end.
void ReportChallengeLevel(std::string_view description);
void ReportChallengeWon(int completion, int accuracy);
// As the end scene opens.
void ReportPartFinished();

// The child is going on to whatever is next.
void FlowClick();
// How the end scene was left. Each counts only for its own part: the practice, and the task.
void Flow2Over(std::string_view button);
void Zari3Over(std::string_view button);

}  // namespace tumbo
