// What the end screens decide: which face the next button wears, what follows it, and the `info` that tells the host.
#pragma once

#include <optional>
#include <string_view>

#include "core/host_params.h"
#include "engine/base/math.h"
#include "engine/io/json.h"

namespace tumbo {

// Where the next button says it leads.
enum class NextFace { NextModule, NextUnit, Course, Success };

// A promotion activity in which nothing is submitted and the module ends by itself.
bool IsOpenFestival(const HostParams& lesson);

// The end panel of a course lesson.

// The course has further months to offer.
bool HasMonthRange(const HostParams& lesson);
// The try module of the youngest course, which ends a unit and, in the month's last one, shows the poster.
bool IsPosterLesson(const HostParams& lesson);
// The challenge after which the thinking games come.
bool LeadsToThinkingGames(const HostParams& lesson);
NextFace PanelFace(const HostParams& lesson);

enum class PanelExit { Return, PracticeNext, TryNext, OlderNext };

// Writes the `info` of that way out into a module's record. A record that is still blank first gets `blankRecord`.
void MarkEntry(Json& entry, PanelExit exit, const HostParams& lesson, const Json& blankRecord);

// The end scene of a course flow.

// What the server has said about the lesson and what comes after it.
struct Outlook {
  bool jumpIsCorrect = false;  // The next lesson is known.
  bool isFinalLesson = false;
  int flow1star = 0, flow2star = 0, zari3star = 0;  // Of the study, the practice and the task.

  bool studiedAndPractised() const { return flow1star != 0 && flow2star != 0; }
  bool playedAllParts() const { return flow1star > 0 && flow2star > 0 && zari3star > 0; }
};

// Activities that stand outside the order of lessons.
bool IsStandAloneFestival(const HostParams& lesson);
// The challenge that closes its month, so that there is no next lesson to ask for.
bool IsClosingChallenge(const HostParams& lesson);

NextFace SceneFace(const HostParams& lesson, const Outlook& outlook);
// Whether the stars' reply fills the card with the next lesson.
bool ShowsNextLessonCard(const HostParams& lesson, const Outlook& outlook);
// Whether the count-down brings the card in: a task waits for its own stars as well.
bool SlidesNextLessonCard(const HostParams& lesson, const Outlook& outlook);
bool ChainsIntoChallenge(const HostParams& lesson, const Outlook& outlook);
std::string_view SceneExitInfo(const HostParams& lesson, const Outlook& outlook, bool isreturnBtn);

struct CourseLabel {
  std::string_view text;
  Color color = kClear;
};

CourseLabel LabelOf(std::string_view courseType, std::string_view courseVersion);

}  // namespace tumbo
