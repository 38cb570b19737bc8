#include "engine/io/worker.h"

#include <future>
#include <thread>

#include "engine/base/doorbell.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/fault.h"

namespace tumbo {
namespace {

class Workers : public Service {
 public:
  struct Job {
    std::future<void> future;
    std::function<void()> done;
    // Joined when the job is taken up, or when the run closes with it unfinished.
    std::jthread thread;
  };

  std::vector<Job> jobs;

  void Tick(Phase phase) override {
    if (phase != Phase::Io) return;
    std::erase_if(jobs, [](Job& job) {
      const bool ready = job.future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      if (!ready && !Get<Clock>().isVirtual()) return false;
      Guarded([&] { job.future.get(); });
      job.done();
      return true;
    });
  }
};

}  // namespace

void detail::SubmitWork(std::function<void()> work, std::function<void()> done) {
  std::packaged_task<void()> logged([sink = CurrentLogSink(), work = std::move(work)] {
    const LogRedirect redirect(sink);
    work();
  });
  auto future = logged.get_future();
  // The bell rings once the outcome is there to be taken, thrown or not.
  std::jthread thread([logged = std::move(logged), news = Engine::Current().doorbell()]() mutable {
    logged();
    news->Ring();
  });
  Get<Workers>().jobs.push_back({std::move(future), std::move(done), std::move(thread)});
}

}  // namespace tumbo
