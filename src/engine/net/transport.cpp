/*
 * Runs calls on one thread, which alone touches the jobs and their libcurl transfers. Submit puts
 * an exchange in the inbox and wakes the thread; Run makes it a job, lets libcurl move the
 * transfers and has Advance start, abort and retire jobs. Callbacks from libcurl fill the reply,
 * End judges it, and Advance erases the job before it sets `finished`, from when on other threads
 * may read the reply. The mutex guards the inbox, `woken` and the setting of `finished`; aborts,
 * progress counts and `closing` are atomics.
 */
#include "engine/net/transport.h"

#include <fstream>
#include <set>

#include "engine/base/limits.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/net/curl_library.h"

namespace tumbo {
namespace {

// A file of our own, which a download has already checked, may be larger than any reply.
constexpr size_t kLargestLocalFile = 256 << 20;
constexpr int kLongestNapMillis = 1000;

// Servers hand out addresses with blanks and Chinese in them.
std::string Escaped(std::string_view url) {
  std::string escaped;
  // A "%" stays as it is, so what is already encoded is not encoded twice: "a b%20c" becomes
  // "a%20b%20c". The first test catches bytes above ASCII where char is signed, the second where
  // it is not.
  for (const char c : url) escaped += c <= ' ' || c > '~' ? PercentEncode({&c, 1}) : std::string(1, c);
  return escaped;
}

}  // namespace

// One exchange from start to end. libcurl keeps the job's address for its callbacks, so a job must
// not move; that is why it cannot be copied and lives in a list.
class Transport::Job {
 public:
  explicit Job(std::shared_ptr<Exchange> exchange) : exchange(std::move(exchange)) {}
  Job(const Job&) = delete;

  // A transfer must leave the multi handle before it is cleaned up, and libcurl reads the mime and
  // header lists without copying them, so these go last. A job that never reached libcurl has
  // nothing to free.
  ~Job() {
    if (!easy) return;
    curl->curl_multi_remove_handle(multi, easy);
    curl->curl_easy_cleanup(easy);
    curl->curl_mime_free(mime);
    curl->curl_slist_free_all(headers);
  }

  const std::shared_ptr<Exchange> exchange;
  bool started = false, ended = false;

  bool needsNetwork() const { return !exchange->localPath; }

  // `library` and `calls` are null while libcurl is not open; only a local file can be read then.
  void Start(float idleSeconds, const CurlLibrary* library, CURLM* calls) {
    started = true;
    if (exchange->localPath) return ReadLocal();
    // The library would take a bare name, such as a file's behind a refused folder, for a host's.
    if (!Contains(call.url, "://")) return Fail("not an address");
    if (!library) return Fail("the network library cannot be opened");
    curl = library;
    multi = calls;
    easy = curl->curl_easy_init();
    // Lets Run find the job again from the message that its transfer has ended.
    Set(CURLOPT_PRIVATE, this);
    // libcurl copies this string, so the temporary may go at once.
    Set(CURLOPT_URL, Escaped(call.url).c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, 10L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_BUFFERSIZE, 256L << 10);
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(call.timeout * 1000));
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(call.connectTimeout > 0 ? call.connectTimeout : idleSeconds));
    Set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits::kLeastBytesPerSecond));
    // Together with the limit above, this ends a call that stays too slow for so long. 0 would
    // switch the check off, so an idle time of 0.4, which rounds to 0, counts as 1.
    Set(CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(idleSeconds)));
    Set(CURLOPT_WRITEDATA, this);
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t count, void* job) {
          // Returning less than was offered makes libcurl stop the transfer with a write error;
          // the flags that Receive leaves tell End why.
          return static_cast<Job*>(job)->Receive({data, count}) ? count : 0;
        });
    Set(CURLOPT_HEADERDATA, this);
    Set(
        CURLOPT_HEADERFUNCTION, +[](char* data, size_t, size_t count, void* job) {
          static_cast<Job*>(job)->ReceiveHeader({data, count});
          return count;
        });
    SetBody();
    SetHeaders();
    curl->curl_multi_add_handle(multi, easy);
  }

  // Each response of a redirect starts with its status line.
  void ReceiveHeader(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
    // Starting over here leaves only the last response's headers.
    if (line.starts_with("HTTP/")) return reply.headers.clear();
    const size_t colon = line.find(':');
    if (colon == line.npos) return;
    std::string_view value = line.substr(colon + 1);
    while (value.starts_with(' ') || value.starts_with('\t')) value.remove_prefix(1);
    reply.headers.emplace_back(line.substr(0, colon), value);
  }

  void End(CURLcode code) {
    curl->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // Both flags are read before the code, because the stop they caused reaches here as a mere
    // write error. A file that was cut off counts as a success, and its size tells the caller.
    if (cutOff) return Succeed();
    if (tooLarge) return Fail(fmt::format("the reply is larger than {} bytes", call.largestReply));
    if (code != CURLE_OK) return Fail(curl->curl_easy_strerror(code));
    if (reply.isHttpError()) return Fail("HTTP " + std::to_string(reply.status));
    Succeed();
  }

  void Fail(std::string error) {
    reply.error = std::move(error);
    file.close();
    ended = true;
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    curl->curl_easy_setopt(easy, option, value);
  }

  void SetBody() {
    if (!call.parts.empty()) {
      mime = curl->curl_mime_init(easy);
      for (const FormPart& part : call.parts) {
        curl_mimepart* field = curl->curl_mime_addpart(mime);
        curl->curl_mime_name(field, part.name.c_str());
        curl->curl_mime_data(field, part.data.data(), part.data.size());
        if (!part.fileName.empty()) curl->curl_mime_filename(field, part.fileName.c_str());
        if (!part.contentType.empty()) curl->curl_mime_type(field, part.contentType.c_str());
      }
      Set(CURLOPT_MIMEPOST, mime);
    } else if (call.method != "GET") {
      // The size is given, so a body with zero bytes in it is sent whole. libcurl does not copy
      // the body; it stays valid because the job holds the exchange, whose call owns it.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
      Set(CURLOPT_POSTFIELDS, call.body.data());
    }
    // A body makes libcurl send a POST; this only swaps the verb, for a PUT or DELETE say.
    if (!IsOneOf(call.method, "GET", "POST")) Set(CURLOPT_CUSTOMREQUEST, call.method.c_str());
  }

  void SetHeaders() {
    // An empty "Expect:" stops libcurl from announcing a large body and waiting for the server's
    // consent before sending it.
    headers = curl->curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : call.headers) {
      // To libcurl "Name:" means leaving the header out, while "Name;" sends it with an empty
      // value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      // A line break in a value would start a header of the sender's choosing.
      std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
      headers = curl->curl_slist_append(headers, line.c_str());
    }
    Set(CURLOPT_HTTPHEADER, headers);
  }

  bool Receive(std::string_view chunk) {
    curl_off_t length = 0;
    // The status comes first, since InMemory depends on it: an error page goes into the reply's
    // body even when the call names a file.
    curl->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    curl->curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl gives -1 for an unknown length, which becomes 0 here.
    exchange->expected = std::max<curl_off_t>(length, 0);
    // Refused before a byte of it is kept.
    if (InMemory() && exchange->expected > call.largestReply) return !(tooLarge = true);
    return Keep(chunk, call.largestReply);
  }

  bool InMemory() const { return call.saveTo.empty() || reply.isHttpError(); }

  bool Keep(std::string_view chunk, size_t largestReply) {
    exchange->received += chunk.size();
    if (InMemory()) {
      if (reply.body.size() + chunk.size() > largestReply) return !(tooLarge = true);
      reply.body += chunk;
      return true;
    }
    // Opened only once there is something to keep, so a call that fails before then leaves an
    // older file untouched.
    if (!file.is_open()) {
      std::error_code ignored;
      fs::create_directories(call.saveTo.parent_path(), ignored);
      file.open(call.saveTo, std::ios::binary);
    }
    if (call.largestFile > 0 && written + chunk.size() > call.largestFile) {
      // With a limit of 10, 8 bytes written and 5 arriving, 3 are kept: the file ends at 11.
      chunk = chunk.substr(0, call.largestFile + 1 - written);
      cutOff = true;
    }
    written += chunk.size();
    return file.write(chunk.data(), std::ssize(chunk)).good() && !cutOff;
  }

  void Succeed() {
    // An empty reply makes its file too.
    bool kept = cutOff || Keep("", call.largestReply);
    // Closing writes out what is still buffered, so a full disk may show only now; the state is
    // read after it.
    if (file.is_open()) kept &= (file.close(), file.good());
    if (!kept) return Fail("cannot write " + call.saveTo.string());
    ended = true;
  }

  void ReadLocal() {
    const auto bytes = ReadFile(*exchange->localPath);
    reply.status = bytes ? 200 : 404;
    if (!bytes) return Fail(bytes.failure().reason);
    if (!Keep(*bytes, kLargestLocalFile)) return Fail(exchange->localPath->string() + " is too large to read");
    Succeed();
  }

  const HttpCall& call = exchange->call;
  HttpReply& reply = exchange->reply;
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  std::ofstream file;
  uint64_t written = 0;
  bool tooLarge = false, cutOff = false;
};

Transport::Transport(float idleSeconds, std::shared_ptr<Doorbell> news)
    : idleSeconds(idleSeconds), news(std::move(news)) {
  wake = std::make_shared<std::function<void()>>([this] {
    {
      // Set under the mutex, so that the thread cannot test `woken`, miss this change and then nap
      // through the notification.
      const std::lock_guard lock(mutex);
      woken = true;
    }
    napping.notify_one();
    // Open sets `curl` before `multi`, so whoever sees a multi handle may use `curl` too.
    if (CURLM* calls = multi.load()) curl->curl_multi_wakeup(calls);
  });
  // Comes last, as the thread uses the members set up before it.
  thread = std::thread(&Transport::Run, this);
}

Transport::~Transport() {
  // Set before the wake, or the thread could look, find nothing and nap again. Run's jobs are gone
  // once it is joined, so no transfer is left in the multi handle when that is cleaned up.
  closing = true;
  Wake();
  thread.join();
  if (CURLM* calls = multi.load()) curl->curl_multi_cleanup(calls);
}

void Transport::Submit(std::shared_ptr<Exchange> exchange) {
  exchange->wake = wake;
  {
    const std::lock_guard lock(mutex);
    inbox.push_back(std::move(exchange));
  }
  // Outside the lock, because waking takes the same mutex.
  Wake();
}

void Transport::WaitFor(const Exchange& exchange, std::optional<Deadline> deadline) {
  // A frame waits for its calls one after another, and most have ended by the time their turn comes.
  if (exchange.finished) return;
  std::unique_lock lock(mutex);
  const auto finished = [&] { return exchange.finished.load(); };
  // With a deadline this may return before the call has ended; only `finished` tells.
  deadline ? void(someFinished.wait_until(lock, *deadline, finished)) : someFinished.wait(lock, finished);
}

void Transport::Open() {
  curl = Curl();
  if (!curl) return;
  CURLM* calls = curl->curl_multi_init();
  curl->curl_multi_setopt(calls, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  multi = calls;
}

void Transport::Run() {
  std::list<Job> jobs;
  bool opened = false;
  while (!closing) {
    {
      const std::lock_guard lock(mutex);
      for (auto& exchange : std::exchange(inbox, {})) jobs.emplace_back(std::move(exchange));
    }
    // A wake that came before the calls could be polled is not lost: the calls are looked at once more first.
    bool changed = false;
    if (!opened && std::ranges::any_of(jobs, &Job::needsNetwork)) {
      Open();
      // Set even if opening failed, so that waiting jobs start, and fail, instead of waiting on.
      changed = opened = true;
    }
    if (CURLM* calls = multi.load()) {
      int count = 0;
      curl->curl_multi_perform(calls, &count);
      while (const CURLMsg* message = curl->curl_multi_info_read(calls, &count)) {
        Job* job = nullptr;
        curl->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        // Only marks the job as ended. Advance erases it later, so no transfer is removed while
        // messages are still being read.
        job->End(message->data.result);
      }
    }
    changed |= Advance(jobs, opened);
    // A transfer just added needs another perform to get going, so there is no nap yet.
    if (changed) continue;
    if (CURLM* calls = multi.load()) {
      curl->curl_multi_poll(calls, nullptr, 0, kLongestNapMillis, nullptr);
    } else {
      std::unique_lock lock(mutex);
      napping.wait_for(lock, std::chrono::milliseconds(kLongestNapMillis), [this] { return woken; });
    }
    const std::lock_guard lock(mutex);
    // Loses nothing: callers queue or abort before they wake, and the next pass looks at both
    // after this.
    woken = false;
  }
}

bool Transport::Advance(std::list<Job>& jobs, bool opened) {
  bool changed = false;
  std::set<std::string_view> busyLanes;
  for (auto job = jobs.begin(); job != jobs.end();) {
    // A copy, since `lane` and the lines after the erase still need the exchange when the job is
    // gone.
    const auto exchange = job->exchange;
    const std::string& lane = exchange->call.lane;
    // A job that has already ended keeps its result, however late the abort comes.
    if (const auto abort = exchange->abort.load(); abort != Exchange::Abort::No && !job->ended) {
      exchange->reply.timedOut = abort == Exchange::Abort::TimedOut;
      const char* timedOut = curl ? curl->curl_easy_strerror(CURLE_OPERATION_TIMEDOUT) : "Timeout was reached";
      job->Fail(exchange->reply.timedOut ? timedOut : "cancelled");
    }
    // The list keeps the order of submission, so the first unfinished job of a lane holds back
    // those behind it. The empty lane is never marked busy, and calls without one run side by
    // side.
    if (!job->started && !job->ended && !busyLanes.contains(lane) && (opened || !job->needsNetwork())) {
      job->Start(idleSeconds, curl, multi.load());
      changed = true;
    }
    // A local read ends within Start, so it is retired in this same pass and frees its lane for
    // the next job in the list.
    if (!job->ended) {
      if (!lane.empty()) busyLanes.insert(lane);
      ++job;
      continue;
    }
    // Erased first, so that libcurl and the job have let go of the call and reply before another
    // thread may take them.
    job = jobs.erase(job);
    {
      const std::lock_guard lock(mutex);
      // Under the mutex, or a waiter that has just tested the flag could miss the notification.
      exchange->finished = true;
      someFinished.notify_all();
    }
    news->Ring();
  }
  return changed;
}

}  // namespace tumbo
