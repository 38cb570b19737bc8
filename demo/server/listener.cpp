#include "demo/server/listener.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "demo/server/http_speaker.h"

namespace tumbo::demo {
namespace {

// Opened for the first connection of the process, and never closed: speakers made from it live on in servers.
MakeHttpSpeaker SpeakerMaker() {
  static const MakeHttpSpeaker make = []() -> MakeHttpSpeaker {
    void* library = dlopen(TUMBO_HTTP_SPEAKER, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    void* found = library ? dlsym(library, kMakeHttpSpeaker) : nullptr;
    if (!found) std::fprintf(stderr, "the stand-in server speaks no HTTP: %s\n", dlerror());
    return reinterpret_cast<MakeHttpSpeaker>(found);
  }();
  return make;
}

// On loopback; the port is the one asked for, or a free one for 0. Only this address may use it.
int ListeningSocket(int wantedPort) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(wantedPort))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A backlog of a few would make a burst of downloads wait a second.
  if (descriptor < 0 || bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(descriptor, SOMAXCONN) != 0) {
    if (descriptor >= 0) close(descriptor);
    throw std::runtime_error("Cannot listen on port " + std::to_string(wantedPort));
  }
  return descriptor;
}

int PortOf(int descriptor) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

// A blocking socket, served on a thread of its own.
struct Connection {
  explicit Connection(int descriptor) : descriptor(descriptor) {
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~Connection() {
    HangUp();
    if (thread.joinable()) thread.join();
    close(descriptor);
  }

  void HangUp() const { shutdown(descriptor, SHUT_RDWR); }

  int descriptor;
  std::thread thread;
  std::atomic<bool> finished = false;
};

}  // namespace

class Listener::Impl {
 public:
  Impl(int wantedPort, std::function<Delivery(Request)> answer)
      : answer(std::move(answer)), descriptor(ListeningSocket(wantedPort)), port(PortOf(descriptor)) {
    acceptor = std::thread([this] { Accept(); });
  }

  ~Impl() {
    shutdown(descriptor, SHUT_RDWR);
    acceptor.join();
    connections.clear();
    close(descriptor);
  }

  std::function<Delivery(Request)> answer;
  int descriptor;
  int port;

 private:
  void Accept() {
    while (true) {
      const int accepted = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted < 0 && errno == EINVAL) return;
      connections.remove_if([](const Connection& connection) { return connection.finished.load(); });
      if (accepted < 0) continue;
      Connection& connection = connections.emplace_back(accepted);
      connection.thread = std::thread([this, &connection] { Serve(connection); });
    }
  }

  void Serve(Connection& connection) {
    if (HttpSpeaker* speaker = Speaker()) speaker->Serve(connection.descriptor);
    connection.HangUp();
    connection.finished = true;
  }

  HttpSpeaker* Speaker() {
    std::call_once(made, [this] {
      if (const MakeHttpSpeaker make = SpeakerMaker()) speaker.reset(make(answer, descriptor));
    });
    return speaker.get();
  }

  std::once_flag made;
  std::unique_ptr<HttpSpeaker> speaker;
  std::thread acceptor;
  std::list<Connection> connections;
};

Listener::Listener(int port, std::function<Delivery(Request)> answer)
    : impl(std::make_unique<Impl>(port, std::move(answer))) {}

Listener::~Listener() = default;

int Listener::port() const { return impl->port; }

}  // namespace tumbo::demo
