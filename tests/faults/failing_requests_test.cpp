#include "tests/faults/fault_test.h"
#include "tests/support/module/request_faults.h"

namespace tumbo {
namespace {

// The end of a course flow's task asks for the next lesson and for the stars of the lesson's parts. Without either
// answer there is no big challenge to chain into, and the child goes home.
bool IsFlowQuery(const demo::Fault& fault) {
  constexpr std::string_view kPaths[] = {"/queryNextCourseDetails", "/queryCourseDetails", "/queryCourseDetailsV2"};
  return std::ranges::any_of(kPaths, [&](std::string_view path) { return fault.path.ends_with(path); });
}

// Each part of a course flow saves its stars with its record as it ends, and a record that fails is not sent again.
// The stars then lack that part, and there is no big challenge: the child goes home, or on to the next lesson.
bool IsPartRecord(const demo::Fault& fault) {
  return fault.path.ends_with("/savePracticeRecord") || fault.path.ends_with("/saveTaskRecord");
}

// The logic-four map asks for its level list each time it opens, and without it shows no levels, only its buttons:
// the child goes home, having played the levels before.
bool IsLevelList(const demo::Fault& fault) { return fault.path.ends_with("/commonGame/queryCommonGame"); }

// A logic-four level's record that fails is not sent again, and the service still stands where it stood: the map
// offers the same level again, and the guide, once played, is not played twice.
bool IsLevelRecord(const demo::Fault& fault) { return fault.path.ends_with("/commonGame/record"); }

class FailingRequest : public FaultTest {
 protected:
  // Plays the lesson from an empty cache once for each fault that `wanted` accepts: `few` of them in a short round,
  // and `most` in a long one.
  void Round(size_t few, size_t most, const std::function<bool(const demo::Fault&)>& wanted) {
    // The first play of a template has a tutorial, which the others lack.
    ASSERT_TRUE(PlaysToTheEnd());
    EmptyCache();
    KeepStore();
    ASSERT_TRUE(PlaysToTheEnd());
    const auto wholeLesson = answered;

    auto faults = FaultsOf(server.Requests());
    std::erase_if(faults, [&](const RequestFault& each) { return !wanted(each.fault); });
    faults = CasesOfRound(std::move(faults), few, most);
    int dialogs = 0;
    for (const RequestFault& each : faults) {
      SCOPED_TRACE(each.name);
      EmptyCache();
      Restart();
      each.Inject(server);
      EXPECT_TRUE(Play());
      server.Release();
      server.ClearFaults();
      dialogs += MetErrorDialog();
      if (MetErrorDialog()) {
        ExpectRecovery(each.fault);
      } else if ((IsFlowQuery(each.fault) || IsPartRecord(each.fault)) && answered != wholeLesson) {
        auto beforeTheChallenge = wholeLesson;
        std::erase_if(beforeTheChallenge, [](const std::string& each) { return each.ends_with("game type 3"); });
        EXPECT_EQ(answered, beforeTheChallenge);
        const auto home = testing::HasSubstr(R"("info":"home")");
        if (IsFlowQuery(each.fault)) {
          EXPECT_THAT(handBacks, testing::ElementsAre(home));
        } else {
          EXPECT_THAT(handBacks,
                      testing::ElementsAre(testing::AnyOf(home, testing::HasSubstr(R"("info":"nextLession")"))));
        }
      } else if (IsLevelList(each.fault) && answered != wholeLesson) {
        ASSERT_LT(answered.size(), wholeLesson.size());
        EXPECT_TRUE(std::equal(answered.begin(), answered.end(), wholeLesson.begin()))
            << testing::PrintToString(answered) << " is not where " << testing::PrintToString(wholeLesson) << " begins";
        EXPECT_EQ(handBacks.size(), 1u);
      } else if (IsLevelRecord(each.fault) && answered != wholeLesson) {
        EXPECT_LE(answered.size(), wholeLesson.size());
        EXPECT_THAT(answered, testing::Each(testing::AnyOfArray(wholeLesson)));
        EXPECT_EQ(handBacks.size(), 1u);
      } else {
        EXPECT_EQ(answered, wholeLesson);
      }
    }
    fmt::print("figure: {}: {} failing requests, {} ended in the dialog\n", GetParam(), faults.size(), dialogs);
  }

  void ExpectRecovery(const demo::Fault& fault) {
    // Garbage of the right size is found only as it is opened, so each copy of it may cost a start.
    size_t starts = fault.kind == demo::Fault::Garbage ? server.Count(fault.path) : 1;
    testing::AssertionResult played = PlaysToTheEnd();
    for (; !played && starts > 1; --starts) played = PlaysToTheEnd();
    EXPECT_TRUE(played) << "on the next start";
  }
};

// A course lesson's every request fails in turn in a long round, each in each way. A theme lesson makes hundreds of
// requests, most of them for its files, which its loader treats alike: a long round takes forty of its cases, and
// TUMBO_SEED picks others.
constexpr size_t kThemeCases = 40;

bool IsCourseLesson(std::string_view lesson) { return lesson.starts_with("loader-") || lesson.starts_with("flow-"); }

TEST_P(FailingRequest, EndsInAFinishedLessonOrInTheDialog) {
  Round(4, IsCourseLesson(GetParam()) ? SIZE_MAX : kThemeCases, [](const demo::Fault&) { return true; });
}

INSTANTIATE_TEST_SUITE_P(Lessons, FailingRequest, testing::ValuesIn(LessonNames()), LessonLabel);

// Requests whose failure a theme game shows only as content that is not there, with no dialog: the park's word counts
// (every month's card of the details stays locked) and the shelf's collection list (an empty dex). Each of their cases
// is played in every round.
bool ShowsAsMissingContent(std::string_view lesson, const demo::Fault& fault) {
  return fault.path.ends_with(lesson == "cnchar-park" ? "/queryWordGameDetails" : "/queryGuideAndSkinV3");
}

using MissingContent = FailingRequest;

TEST_P(MissingContent, EndsInAFinishedLessonOrInTheDialog) {
  Round(SIZE_MAX, SIZE_MAX, [&](const demo::Fault& fault) { return ShowsAsMissingContent(GetParam(), fault); });
}

INSTANTIATE_TEST_SUITE_P(Lessons, MissingContent, testing::Values("cnchar-park", "shelf-periphery"), LessonLabel);

using UnknownNextLesson = FailingRequest;

TEST_P(UnknownNextLesson, EndsAtHomeAfterTheTask) { Round(2, SIZE_MAX, IsFlowQuery); }

INSTANTIATE_TEST_SUITE_P(Lessons, UnknownNextLesson, testing::Values("flow-challenge"), LessonLabel);

using LostProgress = FailingRequest;

// The first level lists of the map and its loader, and the guide's record, each refused from then on.
TEST_P(LostProgress, EndsAtHomeOrWhereTheServiceStands) {
  Round(SIZE_MAX, SIZE_MAX, [](const demo::Fault& fault) {
    constexpr int kLists = 4;
    const bool early = IsLevelRecord(fault) ? fault.after == 0 : IsLevelList(fault) && fault.after < kLists;
    return early && fault.kind == demo::Fault::Refuse && fault.times > 1;
  });
}

INSTANTIATE_TEST_SUITE_P(Lessons, LostProgress, testing::Values("logicfour-first"), LessonLabel);

// The one fault that gets past the loaders and into the games.
using GarbledFile = FailingRequest;

TEST_P(GarbledFile, EndsInAFinishedLessonOrInTheDialog) {
  Round(3, SIZE_MAX, [](const demo::Fault& fault) {
    const bool isLoose = fault.path.starts_with("/files/") && !fault.path.ends_with(".zip");
    return isLoose && fault.kind == demo::Fault::Garbage && fault.times == 1;
  });
}

INSTANTIATE_TEST_SUITE_P(Lessons, GarbledFile, testing::ValuesIn(LessonNames()), LessonLabel);

}  // namespace
}  // namespace tumbo
