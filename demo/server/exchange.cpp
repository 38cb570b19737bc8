#include "demo/server/exchange.h"

#include <fmt/format.h>
#include <fnmatch.h>
#include <strings.h>

#include <algorithm>

namespace tumbo::demo {

std::string ValueOf(const Fields& fields, std::string_view name) {
  const auto found = std::ranges::find(fields, name, &Fields::value_type::first);
  return found == fields.end() ? "" : found->second;
}

bool Has(const Fields& fields, std::string_view name) {
  return std::ranges::find(fields, name, &Fields::value_type::first) != fields.end();
}

std::vector<std::string> NamesOf(const Fields& fields) {
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  return names;
}

std::string Request::Field(std::string_view name) const { return ValueOf(Has(form, name) ? form : query, name); }

std::string Request::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return "";
}

bool Request::Matches(std::string_view pattern) const {
  const std::string terminated(pattern);
  const auto fitsFrom = [&](size_t start) { return fnmatch(terminated.c_str(), path.c_str() + start, 0) == 0; };
  return fitsFrom(0) || (path.starts_with(kApiBase) && fitsFrom(kApiBase.size()));
}

Reply Reply::Data(std::string_view dataJson) {
  return {.body = fmt::format(R"({{"code":"200","msg":"success","data":{}}})", dataJson)};
}

Reply Reply::Error(int status, std::string_view message) {
  return {.status = status, .body = fmt::format(R"({{"code":"{}","msg":"{}"}})", status, message)};
}

}  // namespace tumbo::demo
