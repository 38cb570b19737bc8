/*
 * Turns a failed read of the course API into a log line and the dialog that ends the run.
 */
#include "app/course_api.h"

#include "core/event_bus.h"
#include "core/http_request.h"
#include "core/main.h"

namespace tumbo {

void LogRequestFailure(const HttpReply& reply) { LogError("服务端请求异常======================{}", reply.error); }

bool ListArrived(const HttpReply& reply) {
  // A success with an empty body fails too.
  if (reply.ok() && !reply.body.empty()) return true;
  LogRequestFailure(reply);
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常039");
  return false;
}

}  // namespace tumbo
