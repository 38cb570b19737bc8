// usage: bench-download URL DATA_FOLDER < "name size" lines
//
// Runs the download pipeline on the real clock at sixty frames a second, unpacking the zip files. Prints the seconds it
// took and the milliseconds of its worst frame.

#include <iostream>

#include "core/paths.h"
#include "demo/server/module_settings.h"
#include "download/job.h"
#include "engine/scene/scheduler.h"
#include "host/pacer.h"

namespace tumbo {
namespace {

using Stopwatch = std::chrono::steady_clock;

double SecondsSince(Stopwatch::time_point start) {
  return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

download::Order ReadOrder(const std::string& url) {
  download::Order order{.manifest = download::Manifest(Tools::path("")), .resume = download::ThemeResumeKey()};
  for (download::File file; std::cin >> file.key >> file.size;) {
    file.url = url + "/files/" + file.key;
    order.manifest.Add(file);
    if (file.key.ends_with(".zip"))
      order.packages.push_back({Tools::path(file.key), Tools::ABPackOutPutPath("AssetBundle/1")});
  }
  return order;
}

Routine Run(download::Job& job) { co_await job.Run(); }

int Measure(const std::string& url, const std::string& dataFolder) {
  Settings settings = demo::ModuleSettings(url);
  settings.dataFolder = fs::absolute(dataFolder);
  Module module(settings, {});
  module.Step();
  download::Job job(ReadOrder(url));

  const auto start = Stopwatch::now();
  double worstFrame = 0;
  Get<Scheduler>().Start(job, Run(job));
  for (desktop::Pacer pacer; !job.IsDone() && module.engine().faults().empty();) {
    pacer.WaitForNextFrame(module.engine());
    const auto frameStart = Stopwatch::now();
    module.Step();
    worstFrame = std::max(worstFrame, SecondsSince(frameStart));
  }
  fmt::print("{} {}\n", SecondsSince(start), worstFrame * 1000);
  return job.IsDone() && job.Outcome() ? 0 : 1;
}

}  // namespace
}  // namespace tumbo

int main(int argc, char** argv) { return argc == 3 ? tumbo::Measure(argv[1], argv[2]) : 2; }
