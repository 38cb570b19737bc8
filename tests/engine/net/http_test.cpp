/*
 * A real HTTP server on loopback answers calls that go out through the engine's Send. Net starts
 * the server and offers echo, redirect and stalling routes, and tests add further routes before
 * calling them. Fetch covers the plain case of send, run frames, read the outcome; the timeout
 * tests collect replies through callbacks stamped with virtual time. The last test drives a
 * Transport directly and in real time.
 */
#include "engine/net/http.h"

#include <httplib.h>

#include "engine/base/limits.h"
#include "engine/io/files.h"
#include "engine/net/transport.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Serves on loopback for as long as it lives.
class Serving {
 public:
  // The system picks a free port, and it is bound before the thread starts, so `port` is valid
  // from the start. The constructor then waits until the server is running, so no call can come
  // too early.
  explicit Serving(httplib::Server& server) : server(server), port(server.bind_to_any_port("127.0.0.1")) {
    // One request per connection, so that the server does not sit waiting on a connection kept
    // open.
    server.set_keep_alive_max_count(1);
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  // stop makes listen_after_bind return, without which join would block. A thread still joinable
  // at its destruction would end the process.
  ~Serving() {
    server.stop();
    thread.join();
  }

  httplib::Server& server;
  const int port;
  std::thread thread;
};

struct Net : EngineTest {
  using Request = const httplib::Request&;
  using Response = httplib::Response&;

  Net() {
    // Writing to a socket that the other side has closed raises SIGPIPE, which by default kills
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The reply spells out the method, the X-Test header, the body and each part, so one string
    // shows what reached the server.
    const auto echo = [this](Request request, Response response) {
      std::string text = request.method + " " + request.get_header_value("X-Test") + request.body;
      for (const auto& [name, part] : request.files) text += name + ":" + part.filename + ":" + part.content;
      response.set_content(text, "text/plain");
      ++echoes;
    };
    server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
    server.Get("/jump",
               [](Request request, Response response) { response.set_redirect(request.get_param_value("to")); });
    // Holds a server thread until `released` is set, so the client gets no answer before that.
    const auto stall = [this](Request, Response) {
      while (!released) std::this_thread::sleep_for(1ms);
    };
    server.Get("/stall", stall).Post("/stall", stall);
    url = fmt::format("http://127.0.0.1:{}", serving.emplace(server).port);
  }
  // This runs before the members are destroyed. The stalled handlers can then return, and the
  // server thread can be joined.
  ~Net() override { released = true; }

  // The outcome is read straight after RunFrames, so this suits calls that are answered, not ones
  // that stall.
  HttpReply Fetch(HttpCall call) {
    const Transfer transfer = Send(std::move(call));
    RunFrames();
    return transfer.Outcome();
  }

  // Two things must stay silent once the scene is gone: the callback, which is tied to the Screen
  // node, and the rest of the routine after the await.
  Routine FetchThenFail() {
    co_await Send({.url = url + "/stall"}, {*FindNode("Screen"), [] { ADD_FAILURE(); }});
    ADD_FAILURE() << "the routine outlived its scene";
  }

  // Members are destroyed from the last to the first: `serving` stops and joins before the server
  // it refers to goes, and the flag and the counter used by the handlers go last.
  std::atomic<bool> released = false;
  std::atomic<int> echoes = 0;
  httplib::Server server;
  std::optional<Serving> serving;
  std::string url;
};

TEST_F(Net, EveryKindOfCallArrivesAsItWasSent) {
  ASSERT_TRUE(WriteFile(packaged / "a b.txt", "packaged"));
  // The line break is taken out of the header value, so "a\r\nEvil: b" arrives as one header
  // "aEvil: b". Form fields keep the given order, with & sent as %26 and 猫 as its three UTF-8
  // bytes. Lengths are given where a zero byte would end the string early: "PUT a\0b" has 7 bytes.
  const std::pair<HttpCall, std::string> cases[] = {
      {{.url = url + "/echo?名 字", .headers = {{"X-Test", "a\r\nEvil: b"}}}, "GET aEvil: b"},
      {FormPost(url + "/echo", {{"b", "1&2"}, {"a", "猫"}}), "POST b=1%262&a=%E7%8C%AB"},
      {{.method = "PUT", .url = url + "/echo", .body = std::string("a\0b", 3)}, std::string("PUT a\0b", 7)},
      {{.method = "POST", .url = url + "/echo", .parts = {{"file", "bytes", "x.jpg"}}}, "POST file:x.jpg:bytes"},
      {{.url = url + "/jump?to=/echo"}, "GET "},
      {{.url = std::string(kPackagedUrl) + "/a b.txt"}, "packaged"},
      {{.url = "file://" + (packaged / "a b.txt").string()}, "packaged"},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(Fetch(call).body, expected) << call.url;
}

TEST_F(Net, TheCallerReadsTheHeadersOfTheLastResponse) {
  server.Get("/headed", [](Request, Response response) {
    response.set_header("X-Served-By", "loopback");
    response.set_content("ok", "text/plain");
  });
  const HttpReply reply = Fetch({.url = url + "/jump?to=/headed"});
  EXPECT_THAT(reply.headers, testing::Contains(testing::Pair("X-Served-By", "loopback")));
  EXPECT_THAT(reply.headers, testing::Contains(testing::Pair("Content-Type", "text/plain")));
  // Location belongs to the redirect, so finding it here would mean that headers of an earlier
  // response had been kept.
  EXPECT_THAT(reply.headers, testing::Not(testing::Contains(testing::Pair("Location", "/headed"))));
}

TEST_F(Net, ADownloadLandsInItsFileAndAnErrorPageDoesNot) {
  // The folder "new" does not exist yet, so the download has to create it.
  const fs::path file = data / "new/a.txt";
  EXPECT_TRUE(Fetch({.url = url + "/echo", .saveTo = file}).ok());
  EXPECT_EQ(Fetch({.url = url + "/missing", .saveTo = file}).status, 404);
  // The text is still that of the first call: the 404 page has not replaced it.
  EXPECT_EQ(*ReadFile(file), "GET ");
  // A path below a regular file cannot be created, and that has to surface as a failed reply.
  EXPECT_FALSE(Fetch({.url = url + "/echo", .saveTo = file / "impossible"}).ok());
}

// A hostile service may send far more than was asked for, and neither memory nor the disk takes it all.
TEST_F(Net, AReplyLongerThanItsLimitFailsAndAFileIsCutOffPastItsSize) {
  // One byte more than the limit, the smallest reply that must fail.
  const std::string huge((limits::kLargestReply) + 1, 'x');
  server.Get("/huge", [&](Request, Response response) { response.set_content(huge, "application/json"); });
  server.Get("/endless", [&](Request, Response response) {
    // A chunked reply announces no length, so the excess can be noticed only while bytes arrive.
    // The provider hands out 64 KiB at a time and breaks off at twice the size of `huge`.
    response.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
      return offset < 2 * huge.size() && sink.write(huge.data(), 64 << 10);
    });
  });
  for (const std::string path : {"/huge", "/endless"}) {
    const HttpReply reply = Fetch({.url = url + path});
    EXPECT_FALSE(reply.ok()) << path;
    EXPECT_THAT(reply.error, testing::HasSubstr("larger than")) << path;
    EXPECT_LE(reply.body.size(), limits::kLargestReply) << path;
  }
  const fs::path file = data / "a.png";
  for (const std::string path : {"/huge", "/endless"}) {
    EXPECT_TRUE(Fetch({.url = url + path, .saveTo = file, .largestFile = 1000}).ok()) << path;
    // The cut comes one byte past largestFile: a limit of 1000 leaves 1001 bytes, and the call
    // still counts as ok. A caller can thus tell an oversized file from one of exactly the allowed
    // size, which is kept whole below.
    EXPECT_EQ(FileSize(file), 1001u) << path;
  }
  EXPECT_TRUE(Fetch({.url = url + "/huge", .saveTo = file, .largestFile = huge.size()}).ok());
  EXPECT_EQ(FileSize(file), huge.size());
}

TEST_F(Net, ARedirectCannotReachALocalFile) {
  ASSERT_TRUE(WriteFile(data / "secret", "secret"));
  // A file address is accepted when the caller asks for it directly, so what is refused here is
  // reaching it through a server's redirect.
  const HttpReply reply = Fetch({.url = url + "/jump?to=file://" + (data / "secret").string()});
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.body, "");
}

TEST_F(Net, ABareNameIsNotTakenForAHost) {
  const Transfer transfer = Send({.url = "localhost"});
  RunFrames();
  EXPECT_EQ(transfer.Outcome().error, "not an address");
}

TEST_F(Net, ACertificateThatNobodyVouchesForIsRefused) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  // Valid from now for 3600 s, one hour, so the dates give no cause for refusal.
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name and the certificate is signed with its own key, so no
  // known authority stands behind it.
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key.get());
  // The signature covers the fields set above, so it has to come last.
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  httplib::SSLServer secure(certificate.get(), key.get());
  const Serving impostor(secure);
  EXPECT_THAT(Fetch({.url = fmt::format("https://127.0.0.1:{}/", impostor.port)}).error,
              testing::HasSubstr("certificate"));
}

TEST_F(Net, AStalledCallTimesOutOnTheVirtualClockAndHoldsUpOnlyItsLane) {
  std::vector<std::string> ends;
  // `name` is copied because the parameter is gone when the callback runs; `ends` outlives the
  // calls and is captured by reference. An entry reads "first 5 true": name, virtual second, timed
  // out or not.
  const auto note = [&](std::string name) -> ReplyCallback {
    return {owner, [&, name](const HttpReply& reply) {
              ends.push_back(fmt::format("{} {:.0f} {}", name, Get<Clock>().time(), reply.timedOut));
            }};
  };
  // Announced before the calls are sent, so that virtual time moves on while they hang.
  Get<Http>().ExpectStall("/stall");
  // "first" and "second" share a lane, so "second" starts when "first" times out at 5 and is
  // answered in that same second. "free" has no lane and ends at 0. "patient" sets no timeout and
  // ends at the idle limit.
  Send({.url = url + "/stall", .timeout = 5, .lane = "files"}, note("first"));
  Send({.url = url + "/echo", .lane = "files"}, note("second"));
  Send({.url = url + "/echo"}, note("free"));
  Send({.url = url + "/stall"}, note("patient"));
  RunFor(Http::kIdleSeconds + 1);
  EXPECT_THAT(ends, ElementsAre("free 0 false", "first 5 true", "second 5 false",
                                fmt::format("patient {:.0f} true", Http::kIdleSeconds)));
}

TEST_F(Net, ACallQueuedBehindItsHostsStalledConnectionsGoesOnWhenTheyTimeOut) {
  std::vector<std::string> ends;
  const auto note = [&](std::string name) -> ReplyCallback {
    return {owner, [&, name](const HttpReply& reply) {
              ends.push_back(fmt::format("{} {:.0f} {}", name, Get<Clock>().time(), reply.timedOut));
            }};
  };
  Get<Http>().ExpectStall("/stall");
  // These calls take up every connection allowed to the host, so the echo sent next has to queue
  // although its own route answers.
  for (long held = 0; held < Transport::kConnectionsPerHost; ++held) Send({.url = url + "/stall"}, note("stalled"));
  Send({.url = url + "/echo"}, note("queued"));
  const auto start = std::chrono::steady_clock::now();
  RunFor(Http::kIdleSeconds + 1);
  // The idle time passes on the virtual clock and must cost little real time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // Six stalled calls and the queued one.
  EXPECT_EQ(ends.size(), 7u);
  EXPECT_EQ(ends.back(), fmt::format("queued {:.0f} false", Http::kIdleSeconds));
}

TEST_F(Net, ARoutineMayAwaitACallAcrossASceneChange) {
  Get<Http>().ExpectStall("/stall");
  Get<Scenes>().Register("Next", [](Node&) {});
  SceneRoot().AddChild("Screen").Add<Component>().StartRoutine(FetchThenFail());
  LoadScene("Next");
  // The scene changes while the call still hangs, so the routine and the callback's owner are gone
  // before any answer.
  RunFrames(2);
  // Now the server answers a call that nobody awaits. The frames that follow would expose a late
  // callback or a resumed routine, and the call must still be cleared away.
  released = true;
  Get<Http>().ExpectNoStalls();
  RunFrames(2);
  EXPECT_TRUE(Get<Http>().idle());
}

TEST_F(Net, ClosingDeliversReportsButDoesNotWaitForEver) {
  const auto start = std::chrono::steady_clock::now();
  {
    // Calls to Send in this block go to the inner engine, whose destructor must deliver the echo
    // post although the stalled one is never answered: `released` stays false throughout.
    const Engine closing({});
    Send(FormPost(url + "/stall", {}));
    Send(FormPost(url + "/echo", {}));
  }
  // The fixture's engine has to be made current again once the inner one is gone.
  engine.MakeCurrent();
  EXPECT_EQ(echoes, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// The rule runs on the transport's own clock, in real time: here over a window of 1 s in place of the module's.
TEST_F(Net, ATrickleTimesOutAndASlowLinkArrives) {
  const auto serve = [](std::chrono::milliseconds gap, size_t chunk, int chunks) {
    // Everything is captured by value, since the handler and its provider run long after `serve`
    // has returned.
    return [=](Request, Response response) {
      response.set_chunked_content_provider("text/plain", [=](size_t offset, httplib::DataSink& sink) {
        std::this_thread::sleep_for(gap);
        if (offset >= chunk * chunks) return sink.done(), true;
        return sink.write(std::string(chunk, 'x').data(), chunk);
      });
    };
  };
  // One byte every 100 ms, 40 times, takes about 4 s at 10 bytes a second. The slow route sends 8
  // KiB every 125 ms, 64 KiB a second, for about 3 s. Both outlast the window and neither falls
  // silent for 1 s, so the amount received has to decide.
  server.Get("/trickle", serve(100ms, 1, 40));
  server.Get("/slow", serve(125ms, 8 << 10, 24));
  const auto doorbell = std::make_shared<Doorbell>();
  Transport transport(1, doorbell);
  for (const auto& [path, arrives] : {std::pair{"/trickle", false}, {"/slow", true}}) {
    const auto exchange = std::make_shared<Exchange>();
    exchange->call.url = url + path;
    const auto start = std::chrono::steady_clock::now();
    transport.Submit(exchange);
    transport.WaitFor(*exchange, start + 10s);
    // The reply is judged only once the exchange has finished, as WaitFor may also return at its
    // deadline.
    ASSERT_TRUE(exchange->finished) << path;
    EXPECT_EQ(exchange->reply.ok(), arrives) << path << ": " << exchange->reply.error;
    EXPECT_EQ(exchange->reply.timedOut, !arrives) << path;
    // Under 3 s means that the call was ended before the trickle's own 4 s had run out.
    if (!arrives) EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << path;
  }
}

}  // namespace
}  // namespace tumbo
