#include "engine/io/worker.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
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
  };

  std::vector<Job> jobs;

  ~Workers() override {
    {
      const std::lock_guard lock(mutex);
      closing = true;
    }
    woken.notify_all();
    // The threads finish whatever work is left before they are joined.
    threads.clear();
  }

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

  // Starting a thread costs the frame that asks for the work, so a thread whose work is done waits for more. A
  // thread is added whenever all are busy: no work waits for another to finish.
  void Start(int count) {
    const std::lock_guard lock(mutex);
    for (int i = 0; i < count; ++i) {
      // Idle from now on, so that work handed out before the thread gets going does not start another.
      ++idle;
      threads.emplace_back([this] { Serve(true); });
    }
  }

  void Hand(std::packaged_task<void()> work, std::shared_ptr<Doorbell> news) {
    const std::lock_guard lock(mutex);
    waiting.push_back({std::move(work), std::move(news)});
    if (waiting.size() > idle) {
      threads.emplace_back([this] { Serve(); });
    } else {
      woken.notify_one();
    }
  }

 private:
  struct Task {
    std::packaged_task<void()> work;
    std::shared_ptr<Doorbell> news;
  };

  void Serve(bool countedIdle = false) {
    std::unique_lock lock(mutex);
    for (;; countedIdle = false) {
      if (!countedIdle) ++idle;
      woken.wait(lock, [this] { return closing || !waiting.empty(); });
      --idle;
      if (waiting.empty()) return;
      Task task = std::move(waiting.front());
      waiting.pop_front();
      lock.unlock();
      task.work();
      // The bell rings once the outcome is there to be taken, thrown or not.
      task.news->Ring();
      lock.lock();
    }
  }

  std::mutex mutex;
  std::condition_variable woken;
  std::deque<Task> waiting;
  size_t idle = 0;
  bool closing = false;
  // Last, so that they are joined before what they use goes.
  std::vector<std::jthread> threads;
};

}  // namespace

void StartWorkers(int count) { Get<Workers>().Start(count); }

void detail::SubmitWork(std::function<void()> work, std::function<void()> done) {
  std::packaged_task<void()> logged([sink = CurrentLogSink(), work = std::move(work)] {
    const LogRedirect redirect(sink);
    work();
  });
  auto future = logged.get_future();
  auto& workers = Get<Workers>();
  workers.Hand(std::move(logged), Engine::Current().doorbell());
  workers.jobs.push_back({std::move(future), std::move(done)});
}

}  // namespace tumbo
