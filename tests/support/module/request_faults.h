// The ways in which a request can fail, and the requests of a run to try them on.
#pragma once

#include <fmt/format.h>

#include <map>

#include "demo/server/server.h"
#include "engine/net/http.h"

namespace tumbo {

struct RequestFault {
  std::string name;
  demo::Fault fault;

  void Inject(demo::Server& server) const {
    server.Inject(fault);
    if (fault.kind == demo::Fault::Stall) Get<Http>().ExpectStall(fault.path);
  }
};

// Every way to fail for each of `requests`, once and from then on. Requests that run side by side arrive in any order,
// so one is known by its path and by how many of that path came before.
inline std::vector<RequestFault> FaultsOf(const std::vector<demo::Request>& requests) {
  using enum demo::Fault::Kind;
  const std::pair<const char*, demo::Fault> ways[] = {
      {"refused", {Refuse}}, {"401", {.status = 401}}, {"500", {.status = 500}}, {"stalled", {Stall}},
      {"cut short", {Cut}},  {"empty", {Empty}},       {"garbage", {Garbage}}};
  std::map<std::string, int> counts;
  for (const demo::Request& request : requests) ++counts[request.path];

  std::vector<RequestFault> faults;
  for (const auto& [path, count] : counts) {
    for (auto [way, fault] : ways) {
      fault.path = path;
      for (fault.after = 0; fault.after < count; ++fault.after) {
        const std::string name = fmt::format("{} #{} {}", path, fault.after + 1, way);
        faults.push_back({name + " for good", fault});
        faults.emplace_back(name + " once", fault).fault.times = 1;
      }
    }
  }
  return faults;
}

}  // namespace tumbo
