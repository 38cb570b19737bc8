// The thread that runs calls on libcurl, so that they keep moving between frames, and opens the library when the first
// call to the network comes. Only Http uses it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/doorbell.h"
#include "engine/net/http_call.h"

namespace tumbo {

struct CurlLibrary;

// One call and its reply. The reply belongs to the transport's thread until `finished` is set.
struct Exchange {
  enum class Abort { No, Cancelled, TimedOut };

  HttpCall call;
  std::optional<std::filesystem::path> localPath;
  HttpReply reply;
  std::atomic<uint64_t> received = 0, expected = 0;
  std::atomic<Abort> abort = Abort::No;
  std::atomic<bool> finished = false;
  std::weak_ptr<std::function<void()>> wake;
  bool delivered = false;
};

class Transport {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // Calls to one host beyond these wait for one of its connections to come free.
  static constexpr long kConnectionsPerHost = 6;

  // Rings `news` each time a call ends.
  Transport(float idleSeconds, std::shared_ptr<Doorbell> news);
  ~Transport();

  void Submit(std::shared_ptr<Exchange> exchange);
  // Has the thread look at its calls again, as it must once one is aborted. It stays woken until it looks.
  void Wake() const { (*wake)(); }
  // Calls move on their own: a wait wakes nothing, so that a frame's many waits cost one `Wake`.
  void WaitFor(const Exchange& exchange, std::optional<Deadline> deadline = {});

 private:
  class Job;

  void Run();
  void Open();
  // Starts and ends what is due, and says whether that may have made something else due. Calls to the network wait
  // until the library has been `opened`, or has failed to open.
  bool Advance(std::list<Job>& jobs, bool opened);

  const float idleSeconds;
  const std::shared_ptr<Doorbell> news;
  const CurlLibrary* curl = nullptr;
  std::atomic<void*> multi = nullptr;
  std::shared_ptr<std::function<void()>> wake;
  std::mutex mutex;
  std::condition_variable someFinished;
  // Before the library is open, the thread naps on this in place of its calls.
  std::condition_variable napping;
  bool woken = false;
  std::vector<std::shared_ptr<Exchange>> inbox;
  std::atomic<bool> closing = false;
  std::thread thread;
};

}  // namespace tumbo
