// The part of the server that speaks HTTP on a connection that is already open. It lives in a library of its own,
// opened when the first connection arrives: the HTTP library and the TLS and compression libraries that it brings
// would otherwise all be loaded and linked before the host's first frame.
#pragma once

#include <functional>

#include "demo/server/listener.h"

namespace tumbo::demo {

class HttpSpeaker {
 public:
  virtual ~HttpSpeaker() = default;
  // Reads the requests on the connection and sends their deliveries until either side ends it. Leaves the
  // descriptor open.
  virtual void Serve(int descriptor) = 0;
};

// The library's one entry: a speaker that asks `answer` for every request that comes through the listening socket.
using MakeHttpSpeaker = HttpSpeaker* (*)(const std::function<Delivery(Request)>& answer, int listening);
inline constexpr char kMakeHttpSpeaker[] = "tumbo_demo_make_http_speaker";

}  // namespace tumbo::demo
