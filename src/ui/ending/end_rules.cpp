/*
 * Works out what the end screens show and where they lead, from the lesson's parameters and, for
 * the end scene, the Outlook. Nothing is remembered between calls, and the one argument changed is
 * the record given to MarkEntry. LastWeek sits under both ChallengeLeadsOn and IsClosingChallenge,
 * while SceneFace and SceneExitInfo share ChallengeLeadsOn, so the button's face and the `info`
 * for the host follow the same test. A change to one of these helpers therefore moves several
 * answers at once.
 */
#include "ui/ending/end_rules.h"

#include "engine/base/strings.h"
#include "ui/result_list.h"

namespace tumbo {
namespace {

// After these months a course has a challenge every week, and lessons chain from one week into the next.
constexpr int kLastMonthlyForOlderCourses = 202408;
// Months are compared as plain numbers, year first, and the limit itself is still on the old side:
// for course 4, 202501 has no last week and 202502 has week "2".
constexpr int kLastMonthlyForCourseFour = 202501;

// The week in which the month ends, for a course whose challenges chain.
std::optional<std::string_view> LastWeek(const HostParams& lesson) {
  // An unreadable month becomes 0, which is below both limits, so such a lesson has no last week.
  const int month = ParseInt(lesson.courseMonth).value_or(0);
  if (lesson.courseVersion == "4" && month > kLastMonthlyForCourseFour) return "2";
  if (IsOneOf(lesson.courseVersion, "5", "6", "7") && month > kLastMonthlyForOlderCourses) return "4";
  return std::nullopt;
}

// Course 4 in 202502 can lead on from week "1" but not from week "2". Without a last week the
// answer is false, whatever the stars.
bool ChallengeLeadsOn(const HostParams& lesson, const Outlook& outlook) {
  const auto lastWeek = LastWeek(lesson);
  return lastWeek && lesson.week != *lastWeek && outlook.jumpIsCorrect && outlook.playedAllParts();
}

bool LessonLeadsOn(const HostParams& lesson, const Outlook& outlook) {
  return outlook.jumpIsCorrect && !outlook.isFinalLesson && outlook.studiedAndPractised() &&
         !IsStandAloneFestival(lesson);
}

// A course 3 record gets its unit ending on the first mark only. TryNext in unit "2" gives
// "nextUnit" the first time and "next" on a repeat; Return in unit "4" gives "next" and then
// "finish". Nothing follows the switch, so a new PanelExit needs its own case.
std::string_view PanelInfo(PanelExit exit, const HostParams& lesson, bool isFirstMark) {
  const bool endsUnit = isFirstMark && lesson.courseVersion == "3", endsMonth = lesson.unitMark == "4";
  switch (exit) {
    case PanelExit::Return:
      return endsUnit && endsMonth ? "next" : "finish";
    case PanelExit::PracticeNext:
      return "next";
    case PanelExit::TryNext:
      return endsUnit && !endsMonth ? "nextUnit" : "next";
    case PanelExit::OlderNext:
      return lesson.bigChallenge == "0" && lesson.gameType == "2" ? "finish" : "next";
  }
}

constexpr int kAnyVersion = -1;
constexpr Color kBlue = Color::Hex(0x6ebaff), kCoral = Color::Hex(0xff8c82), kGreen = Color::Hex(0x2fc29f);

struct LabelRow {
  std::string_view courseType;
  int courseVersion;
  CourseLabel label;
};

// LabelOf takes the first row that fits, so a kAnyVersion row has to stay below the exact versions
// of its course type. Type "2" with version "4" finds 爱阅读, and with version "5" falls through to
// 阅读.
constexpr LabelRow kLabels[] = {
    {"1", 3, {"动脑筋", kBlue}},
    {"1", 4, {"动脑筋", kBlue}},
    {"1", kAnyVersion, {"逻辑", kBlue}},
    {"2", 3, {"情感启蒙", kCoral}},
    {"2", 4, {"爱阅读", kCoral}},
    {"2", kAnyVersion, {"阅读", kCoral}},
    {"3", 3, {"国学启蒙", kGreen}},
    {"3", 4, {"一起玩", kGreen}},
    {"3", 5, {"特色·探索", kGreen}},
    {"3", 6, {"特色·玩具", kGreen}},
    {"3", kAnyVersion, {"特色·入学", kGreen}},
    {"4", kAnyVersion, {"大挑战", Color::Hex(0x487af7)}},
};

}  // namespace

bool IsOpenFestival(const HostParams& lesson) { return IsOneOf(lesson.isFestival, "1", "2"); }

bool HasMonthRange(const HostParams& lesson) {
  return !lesson.startMonth.empty() && lesson.startMonth != lesson.endMonth;
}

bool IsPosterLesson(const HostParams& lesson) { return lesson.courseVersion == "3" && lesson.gameType == "2"; }

bool LeadsToThinkingGames(const HostParams& lesson) {
  return lesson.courseVersion == "4" && lesson.gameType == "2" && HasMonthRange(lesson) && lesson.isFestival != "3";
}

// For gameType "2", course 3 gives NextUnit in units before "4" and Success in unit "4". Festival
// "3" is ruled out inside LeadsToThinkingGames and "4" here, so both end in Success.
NextFace PanelFace(const HostParams& lesson) {
  if (lesson.gameType != "2") return NextFace::NextModule;
  if (IsPosterLesson(lesson) && lesson.unitMark != "4") return NextFace::NextUnit;
  return LeadsToThinkingGames(lesson) && lesson.isFestival != "4" ? NextFace::NextModule : NextFace::Success;
}

// Whether this is the first mark is settled before anything is written, since PanelInfo depends on
// it. An entry without courseVersion counts as blank, and isUpdate is set after the copy so that
// "0" wins over a value from blankRecord.
void MarkEntry(Json& entry, PanelExit exit, const HostParams& lesson, const Json& blankRecord) {
  const bool isFirstMark = !entry.Has("info");
  if (isFirstMark && !entry.Has("courseVersion")) {
    for (const auto& [key, value] : blankRecord.members()) entry.Set(key, value);
    entry.Set("isUpdate", "0");
  }
  SetInfoUnlessError(entry, PanelInfo(exit, lesson, isFirstMark));
}

bool IsStandAloneFestival(const HostParams& lesson) { return IsOneOf(lesson.isFestival, "4", "5"); }

// Where challenges chain, only the last week closes the month. Otherwise each course 3 challenge
// does, and so does a course 4 one with a readable month: 202412 closes in whichever week it is
// played.
bool IsClosingChallenge(const HostParams& lesson) {
  if (lesson.gameType != "3") return false;
  if (const auto lastWeek = LastWeek(lesson)) return lesson.week == *lastWeek;
  return lesson.courseVersion == "3" || (lesson.courseVersion == "4" && ParseInt(lesson.courseMonth));
}

NextFace SceneFace(const HostParams& lesson, const Outlook& outlook) {
  if (lesson.gameType == "3") {
    if (!ParseInt(lesson.courseMonth)) return NextFace::Course;
    return ChallengeLeadsOn(lesson, outlook) ? NextFace::NextModule : NextFace::NextUnit;
  }
  const bool endsHere = lesson.gameType == "2" && (IsStandAloneFestival(lesson) || outlook.isFinalLesson);
  return endsHere ? NextFace::NextUnit : NextFace::NextModule;
}

// A lesson of gameType "2" with no challenge to come needs only the study and practice stars; the
// other cases wait for zari3star too.
bool ShowsNextLessonCard(const HostParams& lesson, const Outlook& outlook) {
  if (!IsOneOf(lesson.gameType, "2", "3") || !LessonLeadsOn(lesson, outlook)) return false;
  const bool needsTask = lesson.gameType == "3" || lesson.isHaveChallenage == "1";
  return !needsTask || outlook.zari3star != 0;
}

bool SlidesNextLessonCard(const HostParams& lesson, const Outlook& outlook) {
  // Only a filled card comes in: the challenge of a lesson without one would otherwise bring an empty card, which
  // names no lesson and leads to none.
  return ShowsNextLessonCard(lesson, outlook) && (lesson.gameType != "2" || outlook.zari3star != 0);
}

bool ChainsIntoChallenge(const HostParams& lesson, const Outlook& outlook) {
  return lesson.isHaveChallenage == "1" && outlook.playedAllParts() && lesson.isFestival != "5";
}

// The tests are nested, so isreturnBtn matters only under theme "4". There, a finished gameType
// "2" lesson gives "exit" by the return button; otherwise it gives "nextLession" if LessonLeadsOn
// holds and "home" if not.
std::string_view SceneExitInfo(const HostParams& lesson, const Outlook& outlook, bool isreturnBtn) {
  if (lesson.isSpecialTheme == "3") return "finish";
  if (lesson.isSpecialTheme != "4") return "next";
  if (lesson.gameType == "3") {
    if (!lesson.IsV3Course()) return "challengeHome";
    if (isreturnBtn) return "ChallengeHome";
    return ChallengeLeadsOn(lesson, outlook) ? "nextLession" : "challengeHome";
  }
  if (isreturnBtn) return "exit";
  if (lesson.gameType != "2") return "next";
  return LessonLeadsOn(lesson, outlook) ? "nextLession" : "home";
}

// An unreadable version becomes 0 and can match only the kAnyVersion rows. An unknown course type
// gives an empty text in a clear colour.
CourseLabel LabelOf(std::string_view courseType, std::string_view courseVersion) {
  const int version = ParseInt(courseVersion).value_or(0);
  for (const LabelRow& row : kLabels) {
    if (row.courseType == courseType && (row.courseVersion == version || row.courseVersion == kAnyVersion)) {
      return row.label;
    }
  }
  return {};
}

}  // namespace tumbo
