/*
 * Asks the server what the child has learned before and reports what was answered in this run.
 * Requests go through Post, which takes the ids from Main's text parameters and picks the path by
 * course version. The replies fill upLoadBI.isfinished or learnjsonTemp, and topicIdLearned
 * searches the latter, so a lookup finds nothing until a query has been answered. The challenge
 * and the flow share that one list, and the later reply replaces it.
 */
#include "ui/first_positive.h"

#include "core/requests.h"
#include "engine/base/strings.h"
#include "ui/challenge_submit.h"
#include "util/kiv_http.h"

namespace tumbo {

struct LoadFirstPositive::Endpoint {
  // Post takes pathV3 when Main::IsV3Course() holds, and path otherwise.
  const char *path, *pathV3;
  // The integers of the body that follow "version" and "basicId".
  std::vector<std::pair<const char*, std::string HostParams::*>> ids;
  // Logged when an id is not a number and the request is therefore not sent; a failed reply does
  // not use it.
  const char* errorLog;
};

namespace {

constexpr std::pair kSynthId{"synthId", &HostParams::synthId};
constexpr std::pair kCourseId{"courseId", &HostParams::courseId};
constexpr std::pair kPracticeId{"practiceId", &HostParams::practiceId};

Json ListOf(const std::vector<std::string>& ids) { return Json::Array(ids.begin(), ids.end()); }

// Gives an empty Json when the body cannot be parsed.
Json DataOf(const HttpReply& reply) {
  Log("{}", reply.body);
  const auto envelope = Json::Parse(reply.body);
  return envelope ? (*envelope)["data"] : Json();
}

}  // namespace

LoadFirstPositive& LoadFirstPositive::ins() { return RunLong<LoadFirstPositive>("LoadFirstPositive"); }

void LoadFirstPositive::learnCourseRequest() {
  const auto keepStatus = [this](const HttpReply& reply) {
    // A failed query leaves isfinished as it was.
    if (!reply.ok()) return;
    main.upLoadBI.isfinished = DataOf(reply)["isFinished"].text();
    Log("首正率大年龄Flow1完成状态={}", main.upLoadBI.isfinished);
  };
  Post({Defines::FlowFinishquery, Defines::FlowFinishqueryV3, {}, "首正率是否学过课程接口网络异常"},
       {*this, keepStatus});
}

void LoadFirstPositive::BigchallengeQuesCorrectOnce() {
  Post({Defines::BigchallengeLearnquery,
        Defines::BigchallengeLearnqueryV3,
        {kSynthId},
        "首正率大挑战的题目是否首次学习接口网络异常"},
       KeepLearnedList());
}

void LoadFirstPositive::FlowQuesCorrectOnce() {
  Post(
      {Defines::FlowLearnquery, Defines::FlowLearnqueryV3, {kCourseId}, "首正率互动游戏的题目是否首次学习接口网络异常"},
      KeepLearnedList());
}

void LoadFirstPositive::topicIdLearned(std::string_view id) {
  for (const Json& question : learnjsonTemp.items()) {
    // Ids are compared as text. Without a match, islearned keeps its value.
    if (question["id"].text() != id) continue;
    main.upLoadBI.islearned = question["isFinished"].text();
    Log("当前题目的题目id{}", id);
    Log("当前题目是否首次学习=={}", main.upLoadBI.islearned);
    return;
  }
}

// A V3 course sends the recorded verdicts, one per answer; others send just the ids, each once. A
// failure goes on to NetErrorToken, whereas FlowCalculateResults lets it pass.
void LoadFirstPositive::BigchallengeCalculateResults() {
  const auto report = [](const HttpReply& reply) {
    if (reply.ok()) return Log("大挑战题目完成上报= {}", reply.body);
    NetErrorToken(reply);
  };
  Post({Defines::BigchallengeLearnRecord,
        Defines::BigchallengeLearnRecordV3,
        {kSynthId},
        "大挑战题目完成上报接口网络异常"},
       {*this, report},
       main.IsV3Course()
           ? Json::Object{{"resultList", Json(ToJson(challengeSubmit::Instance().challengeresultList).items())}}
           : Json::Object{{"detailsIdList", ListOf(Bigchallengetopicidlist)}});
}

void LoadFirstPositive::FlowCalculateResults() {
  const auto report = [](const HttpReply& reply) {
    if (reply.ok()) Log("互动游戏题目完成上报= {}", reply.body);
  };
  Post({Defines::FlowLearnRecord,
        Defines::FlowLearnRecordV3,
        {kCourseId, kPracticeId},
        "互动游戏题目完成上报接口网络异常"},
       {*this, report}, {{"detailsIdList", ListOf(Flowtopicidlist)}});
}

void LoadFirstPositive::Post(const Endpoint& endpoint, ReplyCallback onReply, Json::Object more) {
  // A copy, so that the two ids common to these requests can go in front of the endpoint's own.
  auto ids = endpoint.ids;
  ids.insert(ids.begin(), {{"version", &HostParams::courseVersion}, {"basicId", &HostParams::basicId}});
  Json body;
  for (const auto& [key, field] : ids) {
    const auto number = ParseInt(main.*field);
    // One id that is not a number cancels the whole request, and the child is shown nothing.
    if (!number) return LogError("{}", endpoint.errorLog);
    body.Set(key, *number);
  }
  for (auto& [key, value] : more) body.Set(key, std::move(value));
  // The month is checked but not sent. Unlike a bad id, a bad month shows the child an error.
  if (!ParseInt(main.courseMonth)) return DispatchUIEvent(UIEventCode::ShowErrorText, "网络数据异常");

  const char* path = main.IsV3Course() ? endpoint.pathV3 : endpoint.path;
  Log("{} {}", path, body.Dump());
  KivTool::Post(Defines::BaseUrl() + path, body.Dump(), std::move(onReply));
}

ReplyCallback LoadFirstPositive::KeepLearnedList() {
  return {*this, [this](const HttpReply& reply) {
            // A failed query keeps the list from an earlier one.
            if (reply.ok()) learnjsonTemp = DataOf(reply);
          }};
}

}  // namespace tumbo
