/*
 * Gives the loaders their common steps: refusing unknown game types, reading replies and question
 * content, waiting for the token, and showing the quit dialog. Creation calls GetMainInfo(), and
 * the start runs the derived class's Load() as a routine. The reading functions only hand a
 * failure back, and the loader decides whether to pass it to ErrorQuit().
 */
#include "download/loader.h"

#include "core/game_type_collection.h"
#include "core/requests.h"
#include "ui/alert_panel.h"

namespace tumbo::download {
namespace {

constexpr float kTokenPatience = 10;
constexpr float kUserRequestTimeout = 5;

}  // namespace

bool CheckGameType(std::span<const std::string> codes, std::span<const std::string_view> known, const char* refusal) {
  if (GameTypeCollection::AllRegistered(codes, known)) return true;
  DispatchUIEvent(UIEventCode::GameVersionNotExist, refusal);
  return false;
}

Result<GameJsonModel> ReadReply(std::string_view body) {
  auto reply = ReadJson<GameJsonModel>(body, JsonReader::General);
  if (!reply) return Failure{kBadData};
  // A body can be well-formed JSON and still lack `data`, so this second check has a text of its
  // own.
  if (reply->data.absent) return Failure{"网络数据异常(Title)"};
  return reply;
}

bool ReadContent(TestDetails& question) {
  // The reset comes before the test for empty text, so a question without content counts as read
  // and holds fresh default contents, not those of an earlier read.
  question.quesContents = {};
  return question.quesContent.empty() || ReadDocument(question.quesContent, &*question.quesContents, JsonReader::Typed);
}

Routine WaitForToken() {
  co_await Until([] { return Main::Instance().tokenRefreshed; }, kTokenPatience);
}

Task<std::optional<std::string>> GetUserIconRequest(std::string url) {
  const HttpReply reply = co_await Send(WithHeaders(Headers::Authorised, {.url = url, .timeout = kUserRequestTimeout}));
  if (reply.ok()) co_return reply.body;
  LogError("GetUserIconRequest 提交接口失败:{}", reply.error);
  co_return std::nullopt;
}

void Loader::OnCreate() { GetMainInfo(); }

void Loader::OnStart() {
  Log("loading========================");
  StartRoutine(Load());
}

void Loader::ErrorQuit(const std::string& error) {
  Log("ErrorQuit = {}", error);
  const Handle<AlertPanel> alertPanel = AlertPanel::Instance();
  // Theme games have dialogs of their own, which know this event.
  if (!alertPanel) return DispatchUIEvent(UIEventCode::NetErrorQuit, error);
  // The event goes first, since in a theme it puts the usual question and both buttons back.
  DispatchUIEvent(UIEventCode::QuitShowAni);
  alertPanel->quitTtext->text = error;
  alertPanel->cancelBtn->node().SetActive(false);
}

void Loader::SetCurrentQuestion(const TestDetails& question) {
  main.curr_quesType = question.quesType;
  main.curr_subType = question.subType;
  main.curr_testId = question.id;
}

}  // namespace tumbo::download
