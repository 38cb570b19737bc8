/*
 * Runs an HTTP server on a loopback port for tests, with faults and overrides that a test can set
 * while it serves. Each request goes through Impl::Receive, which records it, looks for a due
 * fault and otherwise lets an override or the built-in services answer. The public methods work on
 * the same Impl from the test's thread, so one mutex guards the record, faults, overrides and
 * progress. One condition variable tells waiters of a new request, a release or the end. Stalled
 * requests sleep on it without the lock, so the server goes on serving others meanwhile.
 */
#include "demo/server/server.h"

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "demo/server/content_host.h"
#include "demo/server/hostile.h"
#include "demo/server/listener.h"
#include "demo/server/services.h"
#include "demo/server/tokens.h"

namespace tumbo::demo {
namespace {

using Lock = std::unique_lock<std::mutex>;

// Repeats the four-byte pattern past `size` and cuts it: for 10 bytes it builds 12 and keeps 10.
// No JSON value starts with '<', and the byte FF occurs in no UTF-8 text.
std::string Nonsense(size_t size) {
  constexpr std::string_view kPattern = "<}\xff?";
  std::string bytes;
  while (bytes.size() < size) bytes += kPattern;
  return bytes.substr(0, size);
}

// The length of the whole body, envelope included, so Flood subtracts the closing part to find
// where the filler ends.
constexpr uint64_t kFloodBytes = 200'000'000;

// The port that the file keeps, when it keeps one.
std::optional<int> KeptPort(const std::filesystem::path& file) {
  int port = 0;
  // A missing file, text that is no number and a port outside 1 to 65535 all count as no port
  // kept; 70000 is turned down here.
  if (file.empty() || !(std::ifstream(file) >> port) || port <= 0 || port > 65535) return std::nullopt;
  return port;
}

// Written beside the file and then renamed, so that a run that is killed leaves the old port or the new.
void KeepPort(const std::filesystem::path& file, int port) {
  // Errors of the folder and the rename are dropped: the server still starts, and only the port
  // goes unremembered.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::absolute(file).parent_path(), ignored);
  // Made absolute because a bare file name has no parent folder to create.
  const std::filesystem::path draft = std::filesystem::absolute(file) += ".new";
  // The flush makes a failed write show in the condition, so a half-written draft never replaces
  // the file. The stream is a temporary of the condition and is closed before the rename.
  if (std::ofstream(draft) << port << '\n' << std::flush) std::filesystem::rename(draft, file, ignored);
}

// JSON text of `kFloodBytes`, made as it goes out: the envelope and one long text.
std::string Flood(uint64_t offset) {
  // The opening is 38 bytes and the closing 2, so the filler runs from offset 38 up to
  // 199,999,998. Offset 10 yields the remaining 28 bytes of the opening. Filler comes in pieces of
  // at most 64 KiB, and the last one stops where the closing begins.
  constexpr std::string_view kStart = R"({"code":"200","msg":"success","data":")", kEnd = R"("})";
  if (offset < kStart.size()) return std::string(kStart.substr(offset));
  const uint64_t endsAt = kFloodBytes - kEnd.size();
  if (offset >= endsAt) return std::string(kEnd.substr(offset - endsAt));
  return std::string(std::min<uint64_t>(endsAt - offset, 64 << 10), 'a');
}

// Null for the other kinds, which callers use as the test for a package fault.
const std::string* HostilePackage(Fault::Kind kind) {
  if (kind == Fault::ManyEntries) return &PackageOfManyEntries();
  if (kind == Fault::HugeEntry) return &PackageOfOneHugeEntry();
  return nullptr;
}

}  // namespace

struct Server::Impl {
  explicit Impl(ServerOptions options) : services(std::move(options)) {
    // Gives the services a way to apply faults without knowing of them. It runs inside
    // Services::Answer, while Receive holds the lock.
    services.reshape = [this](const Json& lesson) { return Reshape(lesson); };
  }

  // Called under the lock. The lesson is copied only when a fault changes it.
  std::optional<Json> Reshape(const Json& stored) const {
    std::optional<Json> lesson;
    // The first call makes the copy and later calls return the same one, so the changes of several
    // faults add up.
    const auto changed = [&]() -> Json& { return lesson ? *lesson : lesson.emplace(stored); };
    for (const Fault& fault : faults) {
      // The announced size has to follow the package that Misbehave will send, or the record would
      // contradict the download. Neither `after` nor `times` matters here: the records stay
      // changed while the fault is listed.
      if (const std::string* package = HostilePackage(fault.kind)) {
        ForEachRecordOf(changed(), fault.path, [&](Json& record) { record["size"] = package->size(); });
      } else if (const auto spoiled = spoiledPackages.find(fault.path);
                 fault.kind == Fault::Spoiled && spoiled != spoiledPackages.end()) {
        ForEachRecordOf(changed(), fault.path, [&](Json& record) { record["size"] = spoiled->second.size(); });
      } else if (fault.kind == Fault::BadName) {
        ForEachRecordOf(changed(), fault.path,
                        [](Json& record) { record["name"] = "坏\r\n名\\" + record.value("name", std::string()); });
      }
    }
    // Empty when no fault changed anything; the caller then uses the stored lesson.
    return lesson;
  }

  Delivery Receive(Request request) {
    // Parsing without exceptions lets a body that is not JSON through. The form is filled before
    // the hook and the record see the request.
    if (request.form.empty()) request.form = MembersOf(Json::parse(request.body, nullptr, false));
    // Called before the lock is taken, so the hook may use the server's own methods. The request
    // is not in the record yet.
    if (services.options.onRequest) services.options.onRequest(request);

    // The lock is held from the record to the answer, so whoever sees a request also sees what it did.
    Lock lock(mutex);
    requests.push_back(request);
    // Grows in step with `requests`, so that one index serves both. The entry stays empty if a
    // fault takes the request.
    answers.emplace_back();
    const size_t index = requests.size() - 1;
    changed.notify_all();
    const std::optional<Fault> fault = TakeFault(request);
    if (fault) return Misbehave(*fault, request, lock);
    Delivery delivery{Answer(request, lock)};
    // An override's handler runs without the lock, so it has to be taken again before the record
    // is touched.
    if (!lock.owns_lock()) lock.lock();
    // Only JSON is kept, and not when ClearRecord has forgotten the request meanwhile.
    const bool isJson = delivery.reply.contentType.starts_with("application/json");
    if (isJson && index < answers.size() && requests[index].path == request.path) answers[index] = delivery.reply.body;
    return delivery;
  }

  // Picks the first fault that is ready, and only that one uses up a turn. The loop goes on after
  // it, since later faults that match must still count this request in `after`. With after = 2 and
  // times = 1, requests one and two pass, the third meets the fault, and from the fourth on it is
  // skipped.
  std::optional<Fault> TakeFault(const Request& request) {
    std::optional<Fault> due;
    for (Fault& fault : faults) {
      if (fault.times == 0 || !request.Matches(fault.path)) continue;
      if (fault.after > 0) {
        --fault.after;
      } else if (!due) {
        --fault.times;
        due = fault;
      }
    }
    return due;
  }

  // May return with the lock given up, which the caller has to check.
  Reply Answer(const Request& request, Lock& lock) {
    if (!services.Admits(request)) return Reply::Error(401, "invalid_token");
    for (auto [path, handler] : overrides) {
      if (!request.Matches(path)) continue;
      // A test's handler may call the server.
      lock.unlock();
      return handler(request);
    }
    return services.Answer(request);
  }

  // Faults that need no real answer return first. The others fall through to Answer and then
  // damage its body, so the token check and any change of progress happen as usual, even though
  // the client gets a broken reply.
  Delivery Misbehave(const Fault& fault, const Request& request, Lock& lock) {
    // Read before anything gives up the lock. If it is 3 here and Release makes it 4 before the
    // body is half sent, the later wait ends at once.
    const int seen = releases;
    if (fault.kind == Fault::Status) return {Reply::Error(fault.status, "injected fault")};
    if (fault.kind == Fault::Refuse) return {.refuse = true};
    // After a release the request goes on to its normal answer below; when the server stops, the
    // connection just ends.
    if (fault.kind == Fault::Stall && !AwaitRelease(seen, lock)) return {.refuse = true};

    if (const std::string* package = HostilePackage(fault.kind)) {
      return {Reply{.body = *package, .contentType = "application/zip"}};
    }
    if (fault.kind == Fault::Flood) return {.reply = Reply{}, .streamedLength = kFloodBytes, .piece = Flood};
    if (const auto spoiled = spoiledPackages.find(fault.path);
        fault.kind == Fault::Spoiled && spoiled != spoiledPackages.end()) {
      return {Reply{.body = spoiled->second, .contentType = "application/zip"}};
    }

    Delivery delivery{Answer(request, lock)};
    std::string& body = delivery.reply.body;
    if (fault.kind == Fault::Trickle && !body.empty()) {
      delivery.streamedLength = body.size();
      // Captures a copy of the text, because the pieces are asked for after this method has
      // returned. Each call sleeps a second and gives one byte.
      delivery.piece = [body](uint64_t offset) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return body.substr(offset, 1);
      };
    }
    if (fault.kind == Fault::Spoiled) {
      // A spoil that does not fit this body leaves it unchanged.
      if (auto spoiled = demo::Spoiled(body, fault.spoil)) body = std::move(*spoiled);
    }
    if (fault.kind == Fault::Empty) body.clear();
    if (fault.kind == Fault::Garbage) body = Nonsense(body.size());
    if (fault.kind == Fault::WrongSize) body.resize(body.size() / 2);
    if (fault.kind == Fault::Cut) delivery.midway = [] { return false; };
    if (fault.kind == Fault::StallMidway) {
      delivery.midway = [this, seen] {
        // Runs once this method's lock is gone, so it takes its own.
        Lock later(mutex);
        return AwaitRelease(seen, later);
      };
    }
    return delivery;
  }

  // False when the server stops first.
  bool AwaitRelease(int seen, Lock& lock) {
    // New requests signal the same variable, so the condition is checked again at each wake-up.
    changed.wait(lock, [&] { return stopping || releases != seen; });
    return !stopping;
  }

  // Takes no lock: its callers hold it already, and the mutex cannot be locked twice by one
  // thread.
  size_t Count(std::string_view path) const {
    return std::ranges::count_if(requests, [&](const Request& request) { return request.Matches(path); });
  }

  std::mutex mutex;
  std::condition_variable changed;
  Services services;
  std::vector<Request> requests;
  // What each of them was answered, when it met no fault.
  std::vector<std::string> answers;
  // The latest comes first.
  std::deque<std::pair<std::string, Handler>> overrides;
  // In order of injection, which decides which of two ready faults is met first.
  std::vector<Fault> faults;
  // By address, the packages of the spoils that are injected.
  std::map<std::string, std::string, std::less<>> spoiledPackages;
  // A count and not a flag, so each stalled request can tell a release that came after it from an
  // earlier one.
  int releases = 0;
  bool stopping = false;
  // Declared last and so destroyed first, before the state that its callback uses.
  std::optional<Listener> listener;
};

Server::Server(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {
  // Requests can arrive as soon as the listener exists; they wait at this lock until the address
  // is set.
  const Lock lock(impl->mutex);
  const auto answer = [state = impl.get()](Request request) { return state->Receive(std::move(request)); };
  const ServerOptions& chosen = impl->services.options;
  const std::optional<int> kept = KeptPort(chosen.portFile);
  if (kept) {
    try {
      impl->listener.emplace(*kept, answer);
    } catch (const std::runtime_error&) {
      fmt::print(stderr, "tumbo-server: port {} is taken, so the addresses stored with it do not serve\n", *kept);
    }
  }
  // Not caught, so a taken port here makes the construction fail.
  if (!impl->listener) impl->listener.emplace(chosen.port, answer);
  // Writes only when the port differs from the kept one, or none was kept.
  if (!chosen.portFile.empty() && kept != impl->listener->port()) KeepPort(chosen.portFile, impl->listener->port());
  impl->services.url = fmt::format("http://127.0.0.1:{}", impl->listener->port());
}

Server::~Server() {
  {
    // The flag is set under the lock so that no waiter misses it. The lock is released before the
    // listener goes, because a stalled request needs it to wake and leave.
    const Lock lock(impl->mutex);
    impl->stopping = true;
  }
  impl->changed.notify_all();
  impl->listener.reset();
}

// Needs no lock, since the address is set once, during construction.
const std::string& Server::Url() const { return impl->services.url; }

const ServerOptions& Server::options() const { return impl->services.options; }

std::string Server::StartMessage(std::string_view lesson, const Fields& changes) const {
  const Lock lock(impl->mutex);
  return impl->services.StartMessage(std::string(lesson), changes);
}

std::string Server::Token(std::string_view lesson) const {
  const Lock lock(impl->mutex);
  return BearerToken(lesson, impl->services.tokenGeneration);
}

// Does not depend on the token generation, so it outlives ExpireTokens and can fetch a new access
// token.
std::string Server::RefreshToken(std::string_view lesson) const { return RenewalToken(lesson); }

void Server::ExpireTokens() {
  const Lock lock(impl->mutex);
  ++impl->services.tokenGeneration;
}

void Server::AddLesson(const std::string& name, std::string_view json) {
  const Lock lock(impl->mutex);
  impl->services.catalogue.Add(name, json);
}

std::string Server::AddFile(const std::string& name, std::string bytes) {
  const Lock lock(impl->mutex);
  impl->services.files[name] = std::move(bytes);
  return Url() + "/files/" + name;
}

void Server::Override(std::string path, Handler handler) {
  const Lock lock(impl->mutex);
  // Put in front because Answer takes the first match. Overrides stay for the life of the server;
  // neither ClearFaults nor ClearRecord removes them.
  impl->overrides.emplace_front(std::move(path), std::move(handler));
}

void Server::Override(std::string path, Reply reply) {
  // The address is filled in once, here, and each request gets a copy of the finished reply.
  Override(std::move(path), [fixed = impl->services.WithHost(std::move(reply))](const Request&) { return fixed; });
}

void Server::Inject(Fault fault) {
  // Made at once, which takes a moment, and not while the module waits for it.
  HostilePackage(fault.kind);
  std::optional<std::string> package;
  // Spoils from NoAnimations on are made from the package file now; the earlier ones are applied
  // to each answer in Misbehave.
  if (fault.kind == Fault::Spoiled && fault.spoil.way >= Spoil::NoAnimations) {
    constexpr std::string_view kFiles = "/files/";
    const auto original = fault.path.starts_with(kFiles)
                              ? ReadInside(options().contentFolder / "files", fault.path.substr(kFiles.size()))
                              : std::nullopt;
    package = original ? Spoiled(*original, fault.spoil) : std::nullopt;
    // Thrown before anything is stored, so a failed call leaves the faults as they were.
    if (!package) throw std::invalid_argument(fmt::format("{} cannot take {}", fault.path, fault.spoil.Name()));
  }
  const Lock lock(impl->mutex);
  if (package) impl->spoiledPackages[fault.path] = std::move(*package);
  impl->faults.push_back(std::move(fault));
}

void Server::Release() {
  const Lock lock(impl->mutex);
  // Removed together with the release, or the next matching request would stall again.
  std::erase_if(impl->faults, [](const Fault& it) { return it.kind == Fault::Stall || it.kind == Fault::StallMidway; });
  ++impl->releases;
  impl->changed.notify_all();
}

void Server::ClearFaults() {
  // Comes first and outside the lock, which it takes itself. Clearing the list alone would not
  // wake the requests that already wait.
  Release();
  const Lock lock(impl->mutex);
  impl->faults.clear();
  impl->spoiledPackages.clear();
}

std::vector<Request> Server::Requests(std::string_view path) const {
  // Called without the lock, because requests still on their way need it to be recorded.
  if (options().beforeLooking) options().beforeLooking();
  const Lock lock(impl->mutex);
  std::vector<Request> found;
  std::ranges::copy_if(impl->requests, std::back_inserter(found), [&](const Request& it) { return it.Matches(path); });
  return found;
}

std::vector<std::string> Server::Answers(std::string_view path) const {
  if (options().beforeLooking) options().beforeLooking();
  const Lock lock(impl->mutex);
  std::vector<std::string> found;
  for (size_t i = 0; i < impl->requests.size(); ++i) {
    if (impl->requests[i].Matches(path)) found.push_back(impl->answers[i]);
  }
  return found;
}

size_t Server::Count(std::string_view path) const {
  if (options().beforeLooking) options().beforeLooking();
  const Lock lock(impl->mutex);
  return impl->Count(path);
}

Request Server::Last(std::string_view path) const {
  std::vector<Request> found = Requests(path);
  if (found.empty()) throw std::runtime_error(fmt::format("The server has seen no request for {}", path));
  // Moves out of the copy that Requests made, not out of the record.
  return std::move(found.back());
}

bool Server::WaitFor(std::string_view path, size_t count, std::chrono::seconds limit) const {
  Lock lock(impl->mutex);
  // Counts from the last ClearRecord, not from this call: with one match recorded, a count of 2
  // waits for one more.
  return impl->changed.wait_for(lock, limit, [&] { return impl->Count(path) >= count; });
}

std::vector<LogItem> Server::LogItems() const {
  if (options().beforeLooking) options().beforeLooking();
  const Lock lock(impl->mutex);
  return impl->services.logItems;
}

std::vector<LogItem> Server::Events(std::string_view name) const {
  std::vector<LogItem> items = LogItems();
  std::erase_if(items, [&](const LogItem& item) { return item["opName"] != name; });
  return items;
}

void Server::ClearRecord() {
  const Lock lock(impl->mutex);
  // Both lists are emptied together to keep their indexes paired; a request still being answered
  // checks its index before it stores its reply.
  impl->requests.clear();
  impl->answers.clear();
  impl->services.logItems.clear();
}

std::string Server::Progress() const {
  if (options().beforeLooking) options().beforeLooking();
  const Lock lock(impl->mutex);
  return impl->services.progress.dump();
}

void Server::MergeProgress(std::string_view json) {
  const Lock lock(impl->mutex);
  // A merge patch replaces arrays whole and removes a member given as null. The progress file is
  // not written here, but at the next API call that changes the progress.
  impl->services.progress.merge_patch(Json::parse(json));
}

void Server::SetProgress(std::string_view json) {
  const Lock lock(impl->mutex);
  impl->services.progress = Json::parse(json);
}

}  // namespace tumbo::demo
