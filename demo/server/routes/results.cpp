// What a course lesson reports, and asks about earlier plays: stars, learned questions, recordings and paintings.
// Kept as progress.courses.<courseId>.{stars, learned}.<gameType>.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

constexpr const char* kPractice = "1";
constexpr const char* kTask = "2";
constexpr const char* kChallenge = "3";
// The study part is the host app's, and the demo child has always just done it well.
constexpr int kStudyStars = 3;

// Challenge requests name the unit and not the course.
std::string CourseId(const Call& call) {
  return call.Text("courseId").empty() ? call.Message("courseId") : call.Text("courseId");
}

Json KeepBestStars(const Call& call, const std::string& gameType, int stars) {
  const int best = std::max(stars, StarsOf(call.progress, CourseId(call), gameType));
  call.progress["courses"][CourseId(call)]["stars"][gameType] = best;
  return nullptr;
}

Json CourseDetails(const Call& call) {
  const auto part = [&](const char* type) {
    return Json{{"obtainStar", StarsOf(call.progress, CourseId(call), type)}};
  };
  return {{"courseName", call.Message("courseName")},
          {"studyInfo", {{"obtainStar", kStudyStars}}},
          {"practiceInfo", part(kPractice)},
          {"taskInfo", part(kTask)}};
}

Json SubscribedMonths(const Call& call) {
  return {{"startMonth", call.Message("startMonth")}, {"endMonth", call.Message("endMonth")}};
}

Json WasFinished(const Call& call) {
  return {{"isFinished", At(call.progress, "/courses/" + CourseId(call) + "/stars").empty() ? "0" : "1"}};
}

Json KeepLearned(const Call& call, const char* gameType) {
  Json& learned = call.progress["courses"][CourseId(call)]["learned"][gameType];
  for (const Json& id : call.Parsed("detailsIdList")) learned[TextOf(id)] = true;
  for (const Json& result : call.Parsed("resultList")) learned[TextOf(At(result, "/id"))] = true;
  return nullptr;
}

Json LearnedStatus(const Call& call, const std::string& gameType) {
  const Json learned = At(call.progress, "/courses/" + CourseId(call) + "/learned/" + gameType);
  Json statuses = Json::array();
  for (const Json& question : At(call.lesson, "/modules/" + gameType)) {
    const std::string id = TextOf(At(question, "/id"));
    statuses.push_back({{"id", id}, {"isFinished", learned.contains(id) ? "1" : "0"}});
  }
  return statuses;
}

Json AcceptUpload(const Call& call) {
  if (call.request.uploads.empty()) throw Refusal{400, "no file"};
  return nullptr;
}

}  // namespace

int StarsOf(const Json& progress, const std::string& courseId, const std::string& gameType) {
  return At(progress, "/courses/" + courseId + "/stars/" + gameType, 0);
}

void AddResultRoutes(Api& api) {
  api.Post("/games/record",
           [](const Call& call) { return KeepBestStars(call, call.Text("gameType"), call.Number("starNum")); });
  // The book of a flow's first part was read: the study counts its stars as the service does.
  api.Post("/studyV[23]/saveStudyRecord", [](const Call& call) {
    if (call.Text("studyId").empty()) throw Refusal{400, "no study"};
    return KeepBestStars(call, "0", kStudyStars);
  });
  api.Post("/studyV[23]/savePracticeRecord",
           [](const Call& call) { return KeepBestStars(call, kPractice, call.Number("obtainStar")); });
  api.Post("/studyV[23]/saveTaskRecord",
           [](const Call& call) { return KeepBestStars(call, kTask, call.Number("obtainStar")); });
  api.Post("/gameV[23]/saveSynthRecord",
           [](const Call& call) { return KeepBestStars(call, kChallenge, call.Number("obtainStar")); });
  api.Post("/courseV[23]/queryCourseDetails", CourseDetails);
  api.Get("/commonGame/queryMonth/*", SubscribedMonths);
  // No data means that this was the last lesson. One that has a successor says so in its own routes.
  api.Post("/courseV3/queryNextCourseDetails", Acknowledge);
  api.Post("/courseV2/queryCourseDetailsV2", Acknowledge);

  api.Post("/gameV[23]/queryFirstFlowRate", WasFinished);
  api.Post("/gameV[23]/queryPracticeDetailStatus", [](const Call& call) { return LearnedStatus(call, kPractice); });
  api.Post("/gameV[23]/querySynthDetailStatus", [](const Call& call) { return LearnedStatus(call, kChallenge); });
  api.Post("/gameV[23]/savePracticeDetailRecord", [](const Call& call) { return KeepLearned(call, kPractice); });
  api.Post("/gameV[23]/saveSynthDetailRecord", [](const Call& call) { return KeepLearned(call, kChallenge); });

  api.Post("/games/upload", AcceptUpload);
  api.Post("/gameV2/saveBabyCreation", AcceptUpload);
}

}  // namespace tumbo::demo
