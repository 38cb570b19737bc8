#include "demo/server/http_speaker.h"

#include <httplib.h>

namespace tumbo::demo {
namespace {

// A blocking socket that someone else closes. Reads are buffered because the library asks for the head of a request
// byte by byte.
class Connection final : public httplib::Stream {
 public:
  explicit Connection(int descriptor) : descriptor(descriptor) {}

  ssize_t read(char* bytes, size_t size) override {
    if (unread.empty()) {
      const ssize_t received = httplib::detail::read_socket(descriptor, buffer.data(), buffer.size(), 0);
      if (received <= 0) return received;
      unread = {buffer.data(), static_cast<size_t>(received)};
    }
    const size_t taken = unread.copy(bytes, size);
    unread.remove_prefix(taken);
    return static_cast<ssize_t>(taken);
  }
  ssize_t write(const char* bytes, size_t size) override {
    return httplib::detail::send_socket(descriptor, bytes, size, MSG_NOSIGNAL);
  }
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  // Handlers are given no stream, so the socket travels to them in place of the peer's port.
  void get_remote_ip_and_port(std::string&, int& port) const override { port = descriptor; }
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return descriptor; }

 private:
  int descriptor;
  std::array<char, 16384> buffer;
  std::string_view unread;
};

// The library's own parser sorts the fields, and their order is part of several forms.
Fields ParseForm(const std::string& text) {
  Fields fields;
  std::istringstream pieces(text);
  for (std::string piece; std::getline(pieces, piece, '&');) {
    httplib::Params field;
    httplib::detail::parse_query_text(piece, field);
    fields.insert(fields.end(), field.begin(), field.end());
  }
  return fields;
}

Request HeadOf(const httplib::Request& raw) {
  Request request{.method = raw.method, .path = raw.path, .headers = {raw.headers.begin(), raw.headers.end()}};
  const size_t mark = raw.target.find('?');
  if (mark != std::string::npos) request.query = ParseForm(raw.target.substr(mark + 1));
  return request;
}

bool ReadMultipart(const httplib::ContentReader& read, Request& request) {
  std::string* part = nullptr;
  return read(
      [&](const httplib::MultipartFormData& head) {
        part = head.filename.empty() ? &request.form.emplace_back(head.name, "").second
                                     : &request.uploads.emplace_back(head.name, head.filename, head.content_type).bytes;
        return true;
      },
      [&](const char* bytes, size_t size) { return part->append(bytes, size), true; });
}

// Some screens send a URL-encoded form under the JSON content type, and the service reads it as the form it is.
bool LooksLikeForm(std::string_view body) {
  const size_t first = body.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && body[first] != '{' && body[first] != '[' &&
         body.find('=') != std::string_view::npos;
}

bool ReadBody(const httplib::ContentReader& read, Request& request) {
  if (!read([&](const char* bytes, size_t size) { return request.body.append(bytes, size), true; })) return false;
  const std::string type = request.Header("Content-Type");
  if (type.starts_with("application/x-www-form-urlencoded") ||
      (type.starts_with("application/json") && LooksLikeForm(request.body))) {
    request.form = ParseForm(request.body);
  }
  return true;
}

// Left alone, the library would compress replies, and wait for a body that was never announced.
void Prepare(httplib::Request& raw) {
  raw.headers.erase("Accept-Encoding");
  if (!raw.has_header("Content-Length") && !raw.has_header("Transfer-Encoding")) raw.set_header("Content-Length", "0");
}

// A client quietly repeats a request whose reused connection closes without a byte, so this says something first.
void Refuse(int descriptor) {
  constexpr std::string_view kNotHttp = "refused\r\n";
  send(descriptor, kNotHttp.data(), kNotHttp.size(), MSG_NOSIGNAL);
  shutdown(descriptor, SHUT_RDWR);
}

void Deliver(Delivery delivery, const httplib::Request& raw, httplib::Response& response) {
  if (delivery.refuse) return Refuse(raw.remote_port);
  Reply& reply = delivery.reply;
  // Left unset, the status becomes 200, or 206 for a range.
  if (reply.status != 200) response.status = reply.status;
  response.headers.insert(reply.headers.begin(), reply.headers.end());
  if (delivery.piece) {
    return response.set_content_provider(delivery.streamedLength, reply.contentType,
                                         [delivery](size_t offset, size_t, httplib::DataSink& sink) {
                                           const std::string piece = delivery.piece(offset);
                                           return !piece.empty() && sink.write(piece.data(), piece.size());
                                         });
  }
  if (!delivery.midway || reply.body.empty()) return response.set_content(reply.body, reply.contentType);

  response.set_content_provider(reply.body.size(), reply.contentType,
                                [delivery](size_t offset, size_t length, httplib::DataSink& sink) {
                                  const std::string wanted = delivery.reply.body.substr(offset, length);
                                  const size_t half = wanted.size() / 2;
                                  return sink.write(wanted.data(), half) && delivery.midway() &&
                                         sink.write(wanted.data() + half, wanted.size() - half);
                                });
}

class Speaker final : public HttpSpeaker, httplib::Server {
 public:
  Speaker(std::function<Delivery(Request)> answer, int listening) {
    // The library takes a server with no socket for one that is stopping, and would end every reply made as it goes.
    svr_sock_ = listening;
    Get(".*", [answer](const auto& raw, auto& response) { Deliver(answer(HeadOf(raw)), raw, response); });
    const HandlerWithContentReader withBody = [answer](const auto& raw, auto& response, const auto& read) {
      Request request = HeadOf(raw);
      const bool whole = raw.is_multipart_form_data() ? ReadMultipart(read, request) : ReadBody(read, request);
      Deliver(whole ? answer(std::move(request)) : Delivery{Reply::Error(400, "unreadable body")}, raw, response);
    };
    Post(".*", withBody);
    Put(".*", withBody);
  }

  void Serve(int descriptor) override {
    Connection connection(descriptor);
    bool closed = false;
    while (!closed && process_request(connection, false, closed, Prepare)) continue;
  }
};

}  // namespace
}  // namespace tumbo::demo

extern "C" __attribute__((visibility("default"))) tumbo::demo::HttpSpeaker* tumbo_demo_make_http_speaker(
    const std::function<tumbo::demo::Delivery(tumbo::demo::Request)>& answer, int listening) {
  return new tumbo::demo::Speaker(answer, listening);
}
