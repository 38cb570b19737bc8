#include "engine/io/worker.h"

#include <future>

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
  auto logged = [sink = CurrentLogSink(), work = std::move(work)] {
    const LogRedirect redirect(sink);
    work();
  };
  Get<Workers>().jobs.push_back({std::async(std::launch::async, std::move(logged)), std::move(done)});
}

}  // namespace tumbo
