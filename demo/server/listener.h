// The server's sockets. The connections are kept here, so that stopping takes no time and a reply can break off where
// a test wants it to; the HTTP on them is spoken by a library opened for the first (http_speaker.h).
#pragma once

#include <functional>
#include <memory>

#include "demo/server/exchange.h"

namespace tumbo::demo {

struct Delivery {
  Reply reply;
  // Ends the connection in place of the reply.
  bool refuse = false;
  // If set, runs once half of the body is out, and says whether the rest follows.
  std::function<bool()> midway;
  // If set, a body of `streamedLength` bytes is made as it goes out, in place of the reply's: `piece(offset)` gives
  // at least one of the bytes from there on, and may take its time.
  uint64_t streamedLength = 0;
  std::function<std::string(uint64_t offset)> piece;
};

class Listener {
 public:
  // Listens on loopback, and calls `answer` on one thread per connection. Throws when the port is taken.
  Listener(int port, std::function<Delivery(Request)> answer);
  // Ends every connection and waits for the calls of `answer` that are under way.
  ~Listener();

  int port() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace tumbo::demo
