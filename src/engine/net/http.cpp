#include "engine/net/http.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/base/strings.h"
#include "engine/net/curl_library.h"
#include "engine/net/transport.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

// The scheme's host and port, which the transport shares connections by.
std::string_view HostOf(std::string_view url) {
  const size_t start = url.find("://");
  url.remove_prefix(start == url.npos ? 0 : start + 3);
  return url.substr(0, url.find_first_of("/?#"));
}

}  // namespace

bool Transfer::IsDone() const { return exchange->delivered; }
HttpReply Transfer::Outcome() const { return IsDone() ? exchange->reply : HttpReply{.error = "still on its way"}; }
HttpReply Transfer::TakeReply() { return IsDone() ? std::move(exchange->reply) : Outcome(); }
uint64_t Transfer::bytesReceived() const { return exchange->received; }

float Transfer::progress() const {
  if (IsDone()) return 1;
  return exchange->expected > 0 ? static_cast<float>(exchange->received) / static_cast<float>(exchange->expected) : 0;
}

void Transfer::Cancel() const {
  exchange->abort = Exchange::Abort::Cancelled;
  if (const auto wake = exchange->wake.lock()) (*wake)();
}

void PrepareNetwork() { Curl(); }

Http::Http() : transport(std::make_unique<Transport>(kIdleSeconds, Engine::Current().doorbell())) {}
Http::~Http() = default;

Transfer Http::Send(HttpCall call, ReplyCallback onDone) {
  const auto exchange = std::make_shared<Exchange>();
  exchange->localPath = LocalPathOf(call.url);
  exchange->reply.url = call.url;
  exchange->call = std::move(call);
  pending.push_back({exchange, std::move(onDone)});
  transport->Submit(exchange);
  return Transfer(exchange);
}

void Http::Tick(Phase phase) {
  if (phase != Phase::Io || pending.empty()) return;
  WaitOnVirtualClock(Clock::kVirtualFrame);
  std::vector<Pending> finished;
  std::erase_if(pending,
                [&](const Pending& each) { return each.exchange->finished && (finished.push_back(each), true); });
  for (const auto& [exchange, onDone, stalledSeconds] : finished) {
    exchange->delivered = true;
    onDone(exchange->reply);
  }
}

void Http::WaitOnVirtualClock(double elapsed) {
  if (!Get<Clock>().isVirtual()) return;
  const auto isStalled = [this](const Pending& each) {
    const HttpCall& call = each.exchange->call;
    return each.exchange->abort == Exchange::Abort::No &&
           std::ranges::any_of(stalls, [&](const auto& piece) { return Contains(call.url, piece); });
  };
  // The stalled calls' time passes first, and those that run out of it end before anything is waited for. A stalled
  // call holds one of its host's connections until then, and a call behind it in its lane has not begun.
  std::map<std::string_view, long> heldConnections;
  std::set<std::string> blockedLanes;
  for (Pending& each : pending) {
    const HttpCall& call = each.exchange->call;
    if (each.exchange->finished || (!call.lane.empty() && blockedLanes.contains(call.lane)) || !isStalled(each)) {
      continue;
    }
    const float limit = call.timeout > 0 ? std::min(call.timeout, kIdleSeconds) : kIdleSeconds;
    if ((each.stalledSeconds += elapsed) < limit) {
      blockedLanes.insert(call.lane);
      ++heldConnections[HostOf(call.url)];
    } else {
      each.exchange->abort = Exchange::Abort::TimedOut;
    }
  }
  // While a host's connections are all held, any other call to it waits for one to come free, whether it was made
  // before the stalled calls or after them: the transport gives a free connection to whichever call asks first.
  blockedLanes.clear();
  if (std::ranges::any_of(pending, [](const Pending& each) { return !each.exchange->finished; })) transport->Wake();
  for (const Pending& each : pending) {
    const HttpCall& call = each.exchange->call;
    if (each.exchange->finished || (!call.lane.empty() && blockedLanes.contains(call.lane))) continue;
    if (isStalled(each) || heldConnections[HostOf(call.url)] >= Transport::kConnectionsPerHost) {
      blockedLanes.insert(call.lane);
      continue;
    }
    transport->WaitFor(*each.exchange);
  }
}

void Http::Close() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::lround(kDrainSeconds * 1000));
  transport->Wake();
  for (const Pending& each : pending) {
    const HttpCall& call = each.exchange->call;
    if (call.finishOnClose.value_or(call.method != "GET")) transport->WaitFor(*each.exchange, deadline);
  }
  pending.clear();
}

}  // namespace tumbo
