/*
 * Asks the service how many draws the courses in the user's history have earned, adds them up and
 * stores the sum under the user's key. Both entry points share one request and differ in whether a
 * reply without a list counts as zero draws or as an error. Errors raise a dialog event here, so
 * callers learn of them but need not show them.
 */
#include "download/course/draw_count.h"

#include "download/loader.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "util/kiv_http.h"

namespace tumbo::download {
namespace {

// From "version_month_basicId,...". An entry of another form is left out.
std::vector<CourseEntry> CourseHistory(std::string_view history) {
  std::vector<CourseEntry> courses;
  for (const std::string& entry : Split(history, ',')) {
    const auto parts = Split(entry, '_');
    // "3_5_120,bad,2_1_77_9" gives two courses, 3/5/120 and 2/1/77: "bad" has too few parts, and a
    // fourth part is ignored.
    if (parts.size() < 3) continue;
    courses.push_back({parts[0], parts[1], parts[2]});
  }
  return courses;
}

int DrawNumberDataHandling(const Main& main) {
  // Summed in 64 bits and capped at INT_MAX when stored, so large counts cannot wrap. A negative
  // count adds nothing: 3, -1 and 2 make 5.
  int64_t sum = 0;
  for (const auto& edition : main.BlindBoxDrawNumberData.data.LotteryList) {
    for (const auto& month : edition) sum += std::max(month.obtainNum, 0);
  }
  const std::string key = main.webID + "DrawNumber";
  Log("可抽卡次数============={}", sum);
  Prefs().SetInt(key, static_cast<int>(std::min<int64_t>(sum, INT_MAX)));
  Log("大挑战盲盒抽卡次数-列表key{}", key);
  Log("大挑战盲盒抽卡次数-列表值{}", sum);
  return Prefs().GetInt(key);
}

// The sum stored, if any, and whether an error was raised.
struct DrawCount {
  // Empty with `raised` false means that the service answered with an empty body.
  std::optional<int> draws;
  bool raised = false;
};

// `listMayBeAbsent`: a reply that reads but holds no list counts as no draws (the course loader's rule), where the
// challenge list counts such a reply among the failures of its count.
Task<DrawCount> AskForDrawCount(bool listMayBeAbsent) {
  Main& main = Main::Instance();
  Log("获取抽卡次数====");
  if (main.versionMonthBasicIdSynthIdList.empty()) {
    LogError("未获得用户履历");
    DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常083");
    co_return DrawCount{.raised = true};
  }
  const std::string body = DrawCountBody(CourseHistory(main.versionMonthBasicIdSynthIdList));
  Log("获取抽卡次数UrlTemp===={}", Json(Json::Array{Defines::UploadDrawNumberInterface}).Dump());
  Log("{}接口的参数设置===={}", Defines::UploadDrawNumberInterface, body);
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + Defines::UploadDrawNumberInterface, body);
  if (answer.ok()) {
    main.tokenRefreshed = true;
    // Neither a count nor an error: the stored sum and the data in Main stay as they were.
    if (answer.body.empty()) co_return DrawCount{};
    Log("盲盒游戏数据0:{}", answer.body);
    if (auto reply = ReadReply(answer.body)) {
      // Replaced before the list is checked, so a reply refused for its missing list is still kept
      // in Main.
      main.BlindBoxDrawNumberData = *std::move(reply);
      if (listMayBeAbsent || !main.BlindBoxDrawNumberData.data.LotteryList.isNull()) {
        co_return DrawCount{DrawNumberDataHandling(main)};
      }
    }
  }
  // Reached by a failed request, an unreadable reply and a list that is missing where it is
  // required.
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据错误079");
  co_return DrawCount{.raised = true};
}

}  // namespace

std::string DrawCountBody(std::span<const CourseEntry> courses) {
  Json::Array list;
  for (const CourseEntry& course : courses) {
    list.push_back(Json::Object{{"version", course.version}, {"month", course.month}, {"basicId", course.basicId}});
  }
  return Json().Set("gameVersionDTOList", std::move(list)).Dump();
}

// The coroutine holds its own share of the flag, so writing it after the wait is valid even if the
// caller is gone. A null pointer is allowed.
Routine RequestreqCard(std::shared_ptr<bool> raised) {
  const DrawCount count = co_await AskForDrawCount(true);
  if (raised) *raised = count.raised;
}

// No value stands for an error and for an empty body alike; only the error has raised a dialog.
Task<std::optional<int>> RequestDrawCount() { co_return (co_await AskForDrawCount(false)).draws; }

}  // namespace tumbo::download
