// Usage reports to the course API: play time, and the tasks of a promotion activity.
#include "demo/server/api.h"

namespace tumbo::demo {
namespace {

constexpr size_t kTasksPerActivity = 3;

Json AddPlayTime(const Call& call) {
  call.progress["playedSeconds"] = At(call.progress, "/playedSeconds", 0).get<int64_t>() + call.Number("duration");
  return nullptr;
}

// "0" for a task that was done before, "2" for the one that completes the activity, else "1".
Json FinishTask(const Call& call, const std::string& activity, const std::string& task) {
  Json& done = call.progress["activities"][activity];
  if (done.contains(task)) return "0";
  done[task] = true;
  return done.size() == kTasksPerActivity ? "2" : "1";
}

}  // namespace

void AddReportingRoutes(Api& api) {
  api.Post("/courseV2/setUsageDuration", AddPlayTime);
  api.Post("/activityIntegral/send",
           [](const Call& call) { return FinishTask(call, call.Text("id"), call.Text("integerType")); });
  api.Post("/largeAgeUpgrade/send",
           [](const Call& call) { return FinishTask(call, call.Text("largeAgeId"), call.Text("resId")); });
}

}  // namespace tumbo::demo
