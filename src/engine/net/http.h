// HTTP, and local files behind the same call:
//
//   const HttpReply reply = co_await Send({.url = address});
//   Send(FormPost(address, fields), {*this, [this](const HttpReply& reply) { ... }});
//
// A call that was sent goes on when its owner or scene is gone; only its callback is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/limits.h"
#include "engine/net/http_call.h"
#include "engine/scene/engine.h"
#include "engine/scene/signal.h"

namespace tumbo {

struct Exchange;
class Transport;

// The reply is the callback's to keep: it may take the body away, and a Transfer kept beside it then reads what is
// left.
using ReplyCallback = Callback<HttpReply&>;

// A call on its way. Awaiting it gives the reply.
class Transfer {
 public:
  explicit Transfer(std::shared_ptr<Exchange> exchange) : exchange(std::move(exchange)) {}

  bool IsDone() const;
  HttpReply Outcome() const;
  // The reply without a copy of its body, which is gone from the transfer afterwards.
  HttpReply TakeReply();
  uint64_t bytesReceived() const;
  // 0 to 1; 0 while the length is unknown.
  float progress() const;
  // Ends it with an error, unless it has ended already.
  void Cancel() const;

 private:
  std::shared_ptr<Exchange> exchange;
};

// Opens the network library on the calling thread, as the first call to the network would.
void PrepareNetwork();

class Http : public Service {
 public:
  // How long a call may make no progress, and how long closing waits for the calls that carry news.
  static constexpr float kIdleSeconds = limits::kSlowestSeconds, kDrainSeconds = 2;

  Http();
  ~Http() override;

  Transfer Send(HttpCall call, ReplyCallback onDone = {});
  bool idle() const { return pending.empty(); }

  // Under the virtual clock a frame waits for every call, except those whose address holds a text given here. These
  // time out on the virtual clock.
  void ExpectStall(std::string urlPiece) { stalls.push_back(std::move(urlPiece)); }
  void ExpectNoStalls() { stalls.clear(); }

  // Under the virtual clock, waits as the next frame would, but delivers nothing and lets no time pass.
  void WaitForReplies() { WaitOnVirtualClock(0); }

  void Tick(Phase phase) override;
  void Close() override;

 private:
  struct Pending {
    std::shared_ptr<Exchange> exchange;
    ReplyCallback onDone;
    double stalledSeconds = 0;
  };

  void WaitOnVirtualClock(double elapsed);

  std::unique_ptr<Transport> transport;
  std::vector<Pending> pending;
  std::vector<std::string> stalls;
};

inline Transfer Send(HttpCall call, ReplyCallback onDone = {}) {
  return Get<Http>().Send(std::move(call), std::move(onDone));
}

}  // namespace tumbo
