#include "demo/server/log_service.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "demo/server/digests.h"

namespace tumbo::demo {
namespace {

// One field of a protobuf message. The log's messages hold only numbers and length-delimited fields.
struct WireField {
  uint64_t tag = 0;
  uint64_t number = 0;
  std::string_view bytes;
};

uint64_t TakeVarint(std::string_view& input) {
  uint64_t value = 0;
  for (int shift = 0; shift < 64 && !input.empty(); shift += 7) {
    const auto byte = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return value;
  }
  throw std::invalid_argument("unfinished number");
}

std::vector<WireField> Split(std::string_view message) {
  constexpr uint64_t kVarint = 0, kDelimited = 2;
  std::vector<WireField> fields;
  while (!message.empty()) {
    const uint64_t key = TakeVarint(message);
    WireField field{.tag = key / 8, .number = TakeVarint(message)};
    if (key % 8 == kDelimited && field.number <= message.size()) {
      field.bytes = message.substr(0, field.number);
      message.remove_prefix(field.number);
    } else if (key % 8 != kVarint) {
      throw std::invalid_argument("unreadable field");
    }
    fields.push_back(field);
  }
  return fields;
}

WireField First(const std::vector<WireField>& fields, uint64_t tag) {
  const auto found = std::ranges::find(fields, tag, &WireField::tag);
  return found == fields.end() ? WireField() : *found;
}

std::vector<LogItem> Decode(const Request& put) {
  constexpr uint64_t kLog = 1, kTopic = 3, kTime = 1, kPair = 2, kKey = 1, kValue = 2;
  const std::string host = put.Header("Host");
  const size_t storeStart = put.path.find('/', 1) + 1;
  const auto group = Split(put.body);

  std::vector<LogItem> items;
  for (const WireField& log : group) {
    if (log.tag != kLog) continue;
    const auto fields = Split(log.bytes);
    LogItem& item = items.emplace_back();
    item.project = host.substr(0, host.find('.'));
    item.logstore = put.path.substr(storeStart, put.path.find('/', storeStart) - storeStart);
    item.topic = First(group, kTopic).bytes;
    item.time = static_cast<unsigned>(First(fields, kTime).number);
    for (const WireField& field : fields) {
      if (field.tag != kPair) continue;
      const auto pair = Split(field.bytes);
      item.pairs.emplace_back(First(pair, kKey).bytes, First(pair, kValue).bytes);
    }
  }
  return items;
}

std::string SignedText(const Request& put) {
  std::map<std::string, std::string> logHeaders;
  for (auto [name, value] : put.headers) {
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (name.starts_with("x-log-")) logHeaders[name] = value;
  }
  std::string text = fmt::format("{}\n{}\n{}\n{}\n", put.method, put.Header("Content-MD5"), put.Header("Content-Type"),
                                 put.Header("Date"));
  for (const auto& [name, value] : logHeaders) text += fmt::format("{}:{}\n", name, value);
  return text + put.path;
}

bool HasSoundHeaders(const Request& put) {
  return put.Header("Content-Type") == "application/x-protobuf" && put.Header("Date").ends_with(" GMT") &&
         put.Header("Content-MD5") == fmt::format("{:02X}", fmt::join(Md5Of(put.body), "")) &&
         put.Header("x-log-apiversion") == "0.6.0" && put.Header("x-log-signaturemethod") == "hmac-sha1" &&
         put.Header("x-log-bodyrawsize") == std::to_string(put.body.size());
}

}  // namespace

Reply AcceptLogPut(const Request& put, std::string_view keyId, std::string_view secret, std::vector<LogItem>& store) {
  if (put.Header("Authorization") != fmt::format("LOG {}:{}", keyId, Base64HmacSha1(secret, SignedText(put)))) {
    return Reply::Error(401, "SignatureNotMatch");
  }
  if (!HasSoundHeaders(put)) return Reply::Error(400, "InvalidHeader");
  try {
    std::ranges::move(Decode(put), std::back_inserter(store));
  } catch (const std::invalid_argument&) {
    return Reply::Error(400, "PostBodyInvalid");
  }
  return {};
}

}  // namespace tumbo::demo
