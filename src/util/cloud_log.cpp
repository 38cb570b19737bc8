/*
 * Turns one log item into a signed HTTP POST and sends it without waiting for the reply. PutLog
 * checks the account and takes the time; SignedLogPut encodes the body, signs it and then fills in
 * the address. The order matters, because the digest covers the finished body and the signature
 * covers the digest. One timestamp serves both the item in the body and the Date header.
 */
#include "util/cloud_log.h"

#include <protozero/pbf_writer.hpp>

#include "core/host.h"
#include "engine/base/strings.h"
#include "engine/io/digest.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

constexpr float kConnectSeconds = 5;
constexpr char kContentType[] = "application/x-protobuf";

struct MissingAccountNote {
  bool written = false;
};

// Each nested message numbers its fields afresh, so tag 1 is the log in the group, the time in the
// log and the key in a pair.
std::string Encode(const LogPut& put, int64_t unixSeconds) {
  enum Tag { kGroupLog = 1, kGroupTopic = 3, kLogTime = 1, kLogPair = 2, kPairKey = 1, kPairValue = 2 };
  std::string body;
  protozero::pbf_writer group(body);
  {
    // A protozero sub-writer settles its length in the parent when it is destroyed. The braces
    // therefore end the log before the topic is written to the group.
    protozero::pbf_writer log(group, kGroupLog);
    log.add_uint32(kLogTime, static_cast<uint32_t>(unixSeconds));
    for (const auto& [key, value] : put.contents) {
      protozero::pbf_writer pair(log, kLogPair);
      pair.add_string(kPairKey, key);
      pair.add_string(kPairValue, value);
    }
  }
  if (!put.topic.empty()) group.add_string(kGroupTopic, put.topic);
  return body;
}

// Spelt out here, because strftime would follow the host app's locale.
std::string HttpDate(int64_t unixSeconds) {
  constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t moment = unixSeconds;
  std::tm utc{};
  // Weekday and month count from 0, which suits the tables, and the year from 1900. Second 0 gives
  // "Thu, 01 Jan 1970 00:00:00 GMT".
  gmtime_r(&moment, &utc);
  return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon],
                     utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// A bracket marks IPv6; otherwise a single character besides digits, dots and colons makes the
// host a name. A port does not change the answer.
bool IsIpAddress(std::string_view host) {
  return host.starts_with('[') || host.find_first_not_of("0123456789.:") == host.npos;
}

// The project is a subdomain of the endpoint. An IP address has none, so there it travels in the Host header alone.
void Address(HttpCall& call, std::string_view endpoint, const std::string& project, const std::string& path) {
  // An endpoint that names no scheme gets https, and whatever follows the host's first slash is
  // dropped.
  const std::string_view scheme = endpoint.starts_with("http://") ? "http://" : "https://";
  std::string_view host = WithoutPrefix(endpoint, scheme);
  host = host.substr(0, host.find('/'));
  const std::string projectHost = fmt::format("{}.{}", project, host);
  call.url = fmt::format("{}{}{}", scheme, IsIpAddress(host) ? host : projectHost, path);
  call.headers.emplace_back("Host", projectHost);
}

}  // namespace

HttpCall SignedLogPut(const CloudLogAccount& account, const LogPut& put, int64_t unixSeconds) {
  HttpCall call{.method = "POST", .body = Encode(put, unixSeconds), .connectTimeout = kConnectSeconds};
  const std::string path = fmt::format("/logstores/{}/shards/lb", PercentEncode(put.logstore));
  const std::string digest = UpperHex(Md5(call.body));
  const std::string date = HttpDate(unixSeconds);

  // In name order, which the signature depends on.
  call.headers = {{"x-log-apiversion", "0.6.0"},
                  {"x-log-bodyrawsize", std::to_string(call.body.size())},
                  {"x-log-signaturemethod", "hmac-sha1"}};
  std::string text = fmt::format("{}\n{}\n{}\n{}\n", call.method, digest, kContentType, date);
  // Only the x-log headers are in the list at this point. The others join it after signing, since
  // the text already holds their values and the loop would add them again.
  for (const auto& [name, value] : call.headers) text += fmt::format("{}:{}\n", name, value);
  const std::string signature = Base64(HmacSha1(account.accessKey, text + path));

  call.headers.insert(call.headers.end(),
                      {{"Content-Type", kContentType},
                       {"Content-MD5", digest},
                       {"Date", date},
                       {"Authorization", fmt::format("LOG {}:{}", account.accessKeyId, signature)}});
  Address(call, account.endpoint, put.project, path);
  return call;
}

void PutLog(const LogPut& put) {
  const CloudLogAccount& account = host::settings().cloudLog;
  // One empty field is enough to drop the put. The exchange returns the old flag, so only the
  // first drop warns.
  if (account.endpoint.empty() || account.accessKeyId.empty() || account.accessKey.empty()) {
    if (!std::exchange(Get<MissingAccountNote>().written, true)) LogWarning("未配置云日志账号,日志不上报");
    return;
  }
  // Rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
  const int64_t nearestSecond = (Get<Clock>().unixMillis() + 500) / 1000;
  // The callback keeps its own copy of the logstore, because the reply can arrive after the
  // caller's put is gone.
  Send(SignedLogPut(account, put, nearestSecond), {Get<Http>(), [logstore = put.logstore](const HttpReply& reply) {
                                                     if (!reply.ok())
                                                       LogError("云日志上报失败({}): {}", logstore, reply.error);
                                                   }});
}

}  // namespace tumbo
