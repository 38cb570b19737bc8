// What passes between the module and the stand-in server: requests, replies and decoded log items.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tumbo::demo {

// Names and values in the order they were sent. A name may repeat.
using Fields = std::vector<std::pair<std::string, std::string>>;

// The first value under `name`, or empty text.
std::string ValueOf(const Fields& fields, std::string_view name);
bool Has(const Fields& fields, std::string_view name);
std::vector<std::string> NamesOf(const Fields& fields);

inline constexpr std::string_view kApiBase = "/api/v2.0";

// A file in a multipart form.
struct Upload {
  std::string field;
  std::string fileName;
  std::string contentType;
  std::string bytes;
};

struct Request {
  std::string method;
  std::string path;
  Fields query;
  Fields headers;
  // A URL-encoded form, the text parts of a multipart form, or the members of a JSON object (strings as they read,
  // other values as JSON text).
  Fields form;
  std::vector<Upload> uploads;
  // Empty for a multipart form.
  std::string body;

  // The value in the form, else the one in the query, else empty text.
  std::string Field(std::string_view name) const;
  // Case does not matter in `name`.
  std::string Header(std::string_view name) const;
  // Whether the path fits a shell pattern such as "/games/record", "/gameV?/queryGameInfo" or "*.png". The course API's
  // base may be left out.
  bool Matches(std::string_view pattern) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json;charset=utf-8";
  Fields headers;

  // The course API's envelope around `dataJson`.
  static Reply Data(std::string_view dataJson);
  static Reply Error(int status, std::string_view message);
};

// One item that was put into the cloud log under a valid signature.
struct LogItem {
  std::string project;
  std::string logstore;
  std::string topic;
  unsigned time = 0;
  Fields pairs;

  std::string operator[](std::string_view key) const { return ValueOf(pairs, key); }
};

}  // namespace tumbo::demo
