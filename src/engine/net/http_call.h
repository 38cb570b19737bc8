// What is sent over HTTP, and what comes back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/limits.h"

namespace tumbo {

// Order and repeats are kept.
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct FormPart {
  std::string name;
  std::string data;
  std::string fileName;  // Empty for a plain field.
  std::string contentType;
};

struct HttpCall {
  std::string method = "GET";
  // http, https, "file://" and an absolute path, or kPackagedUrl and a path in the packaged folder.
  std::string url;
  Pairs headers;
  std::string body;
  std::vector<FormPart> parts;  // Makes the body multipart.
  // A successful reply goes into this file, not into the reply's body. A failure may leave part of it behind.
  std::filesystem::path saveTo;
  // A file that grows past this many bytes is cut off one byte beyond them, so that its size check fails, and the call
  // ends there; 0 for no limit but the disk's.
  uint64_t largestFile = 0;
  // A reply kept in memory that is longer than this is a failed call, refused as soon as its length is announced.
  size_t largestReply = limits::kLargestReply;
  float timeout = 0;         // Seconds for the whole call; 0 for none. A call that makes no progress ends regardless.
  float connectTimeout = 0;  // Seconds to reach the server; 0 allows as long as any other lack of progress.
  // Calls that share a lane go one at a time, in order, each starting the moment the one before it ends.
  std::string lane;
  // Closing the engine waits a little for calls that carry news, and drops the rest.
  std::optional<bool> finishOnClose;  // By default, all but GET.
};

inline constexpr std::string_view kPackagedUrl = "packaged://assets";

struct HttpReply {
  std::string url;
  long status = 0;  // 0 when no answer came. A local read gives 200 or 404.
  std::string body;
  std::string error;  // Empty for a success; a status of 400 or more is an error too.
  bool timedOut = false;
  Pairs headers;  // Of the last response, after any redirects, in the order received.

  bool ok() const { return error.empty(); }
  bool isHttpError() const { return status >= 400; }
  bool isNetworkError() const { return !ok() && !isHttpError(); }
};

// Leaves letters, digits and "-._~" as they are.
std::string PercentEncode(std::string_view text);
// "a=1&b=2", encoded.
std::string FormEncode(const Pairs& fields);

// A POST of application/x-www-form-urlencoded fields.
HttpCall FormPost(std::string url, const Pairs& fields);

// The file behind a "file://" or packaged address; nothing for any other.
std::optional<std::filesystem::path> LocalPathOf(std::string_view url);

}  // namespace tumbo
