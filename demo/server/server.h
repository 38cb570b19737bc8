// The stand-in for every service the module talks to: token host, course API, content host, behaviour records and cloud
// log. It is real HTTP on a loopback port, remembers what it received, and misbehaves on request.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "demo/server/exchange.h"
#include "demo/server/lesson.h"
#include "demo/server/spoil.h"

namespace tumbo::demo {

struct ServerOptions {
  // Holds the served files in `files/` and the lessons in `lessons/`.
  std::filesystem::path contentFolder = GeneratedContent();
  // Where the child's progress outlives the server. With none, it is kept in memory.
  std::filesystem::path progressFile;
  // 0 takes a free one.
  int port = 0;
  // Keeps the port, so that a server started again with the same file answers at the same address, as a real service
  // does: the module stores the addresses it was given. When that port is taken, `port` serves, and the file names it.
  std::filesystem::path portFile;
  std::string logKeyId = "demoKeyId";
  std::string logKeySecret = "demoKeySecret";
  // Checks the download addresses that carry a signature.
  std::string cdnPrivateKey = "demoCdnKey";
  // Runs on a server thread as each request arrives.
  std::function<void(const Request&)> onRequest;
  // Runs on the asking thread before the record is read, so that a test can let what is on its way arrive.
  std::function<void()> beforeLooking;
};

struct Fault {
  enum Kind {
    Status,       // `status` in place of the answer
    Refuse,       // the connection ends with no HTTP answer
    Stall,        // no answer until Release
    StallMidway,  // half of the body, and the rest after Release
    Cut,          // half of the announced body, then the connection ends
    Empty,        // 200 with no body
    Garbage,      // 200 with nonsense of the right length
    WrongSize,    // a complete reply that lacks the second half of the body
    // What a hostile service sends.
    Flood,        // 200 MB of JSON
    Trickle,      // the answer at one byte a second
    ManyEntries,  // a package of 100,000 entries of one byte, which the file records of `path` announce
    HugeEntry,    // a package of some 1 MB that unpacks to 1 GiB, which the file records of `path` announce
    BadName,      // the file records of `path` name their file with a line break and a backslash
    // What a service sends that is well formed and wrong.
    Spoiled,  // the answer with `spoil`; a package's from the first request on, and its file records announce it
  };

  Kind kind = Status;
  // As in Request::Matches.
  std::string path = "*";
  int status = 500;
  // This many matching requests pass unharmed first, so the n-th one is `after = n - 1, times = 1`.
  int after = 0;
  int times = std::numeric_limits<int>::max();
  Spoil spoil;
};

// Serves from construction, which throws when the port is taken, to destruction. Any thread may call it.
class Server {
 public:
  using Handler = std::function<Reply(const Request&)>;

  explicit Server(ServerOptions options = {});
  ~Server();

  // "http://127.0.0.1:<port>", the origin of every service.
  const std::string& Url() const;
  const ServerOptions& options() const;

  // The lesson's start message, with a token that is valid now and the stars earned so far. With no name it is the
  // default message. Throws when there is no such lesson.
  std::string StartMessage(std::string_view lesson = "", const Fields& changes = {}) const;
  // An `Authorization` value that is valid now, and the token that renews it.
  std::string Token(std::string_view lesson = "") const;
  std::string RefreshToken(std::string_view lesson = "") const;
  // Every access token given out so far is answered with 401 from now on.
  void ExpireTokens();

  // Adds or replaces a lesson; `json` is in the format of lesson.h.
  void AddLesson(const std::string& name, std::string_view json);
  // Serves `bytes` at "/files/<name>" and returns the whole address.
  std::string AddFile(const std::string& name, std::string bytes);
  // Answers the paths that match in place of the built-in route; the latest override wins. The course API still checks
  // the token. A handler runs on a server thread. "{host}" in a fixed reply becomes Url().
  void Override(std::string path, Handler handler);
  void Override(std::string path, Reply reply);

  // Throws for a spoil that its reply or package cannot take.
  void Inject(Fault fault);
  // A fault of a package or a name changes the records that the course API sends for as long as it is there.
  // Lets every stalled reply go on, and stalls no more.
  void Release();
  void ClearFaults();

  // The requests whose path matches, in order of arrival, the ones that met a fault included.
  std::vector<Request> Requests(std::string_view path = "*") const;
  // What each of them was answered, in the same order, where that was JSON; empty for the others and for one that met
  // a fault.
  std::vector<std::string> Answers(std::string_view path = "*") const;
  size_t Count(std::string_view path = "*") const;
  // Throws when nothing matches.
  Request Last(std::string_view path) const;
  // Blocks until `count` requests match. False when the time runs out first.
  bool WaitFor(std::string_view path, size_t count = 1, std::chrono::seconds limit = std::chrono::seconds(20)) const;
  std::vector<LogItem> LogItems() const;
  // The items whose "opName" is `name`.
  std::vector<LogItem> Events(std::string_view name) const;
  // Forgets the requests and the log items, not the progress.
  void ClearRecord();

  // What the service remembers of the child, as JSON text.
  std::string Progress() const;
  // Merges `json` into it, to start a test further along.
  void MergeProgress(std::string_view json);
  // Replaces it with `json`, as Progress gave it, to play a lesson again from where it stood then.
  void SetProgress(std::string_view json);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace tumbo::demo
