/*
 * Sends the record of a finished level and takes the points total from the answer, and opens the
 * host's points shop. SubmitLevelRecord is a routine, so the caller's scene goes on while it
 * waits.
 */
#include "ui/level_record.h"

#include "core/defines.h"
#include "core/event_bus.h"
#include "core/main.h"
#include "core/model/game_json_model.h"
#include "core/requests.h"
#include "engine/io/json.h"
#include "engine/scene/clock.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

constexpr float kRecordTimeout = 5;

}  // namespace

Routine SubmitLevelRecord(Pairs form, RecordFailure failure) {
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::BisGamereporting, form);
  call.timeout = kRecordTimeout;
  const HttpReply reply =
      co_await Send(WithHeaders(Headers::FormPost, WithHeaders(Headers::Authorised, std::move(call))));
  if (reply.ok()) {
    Log("消息返回 :{}", reply.body);
    // A good status with a body that cannot be read leaves Main::integrals as it was, and is not
    // told as a failure.
    if (const auto envelope = ReadJson<GameJsonModel>(reply.body, JsonReader::General)) {
      Log("积分========={}", envelope->data.integral);
      Main::Instance().integrals = envelope->data.integral;
    }
    co_return;
  }
  NetErrorToken(reply);
  const std::string text = fmt::format("数据发送失败[{}]", reply.status);
  if (failure == RecordFailure::Toast) {
    DispatchUIEvent(UIEventCode::ShowErrorText, text);
  } else {
    Log("{}", text);
  }
}

void ToShopApp() {
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  // A pause may have left the clock at 0, so it runs again before the host takes over.
  SetTimeScale(1);
  const std::string messageToApp = Json(Json::Array{Json::Object{{"info", "jifenShop"}}}).Dump();
  HandBack(messageToApp, {});
}

}  // namespace tumbo
