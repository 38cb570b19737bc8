/*
 * Turns the start message from JSON into a map of texts and back, looks up its fields, and logs it
 * with the token values cut out. The log path works on the raw text and not on the parsed map, so
 * that a message that fails to parse can still be logged. Both that path and the lookup of a
 * single field take the names of the secret fields from one list, so a new secret field has to be
 * added there.
 */
#include "core/start_message.h"

#include <nlohmann/json.hpp>

#include "core/host.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr std::string_view kTokenKeys[] = {"TestToken", "RefreshToken"};
constexpr size_t kLettersPerLogPiece = 800;

// The span of the value behind the key that ends at `keyEnd`. In broken text it errs towards taking too much.
std::pair<size_t, size_t> ValueSpan(std::string_view text, size_t keyEnd) {
  const size_t nameEnd = std::min(text.find_first_not_of("\\\"'", keyEnd), text.size());
  const size_t opening = std::min(text.find_first_not_of(" \t\r\n:=\\", nameEnd), text.size());
  const bool quoted = opening < text.size() && (text[opening] == '"' || text[opening] == '\'');
  // A quoted value ends at the same kind of quote that opened it, a bare one at a comma or brace.
  // In "TestToken":"ab" the key ends at 10, the opening quote is at 12, and the span is 13 to 15,
  // which is just ab.
  const std::string_view stops = quoted ? text.substr(opening, 1) : ",}";
  bool escaped = false;
  size_t at = opening + quoted;
  for (; at < text.size() && (escaped || stops.find(text[at]) == stops.npos); ++at) {
    escaped = !escaped && text[at] == '\\';
  }
  return {std::min(opening + quoted, text.size()), at};
}

}  // namespace

Result<StartMessage> ParseStartMessage(std::string_view text) {
  // The parser's own errors quote the text, tokens and all, so they are not used.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, broken text parses to a discarded value, which is no object
  // either, so this one test covers both cases.
  if (!json.is_object()) return Failure{"the start message is not a JSON object"};
  StartMessage message;
  for (const auto& [key, value] : json.items()) {
    // Numbers, booleans and nested values fail the whole message, while a null becomes an empty
    // text. The failure names the key but leaves the value out.
    if (!value.is_string() && !value.is_null()) return Failure{"the start message's " + key + " is not a text"};
    message[key] = value.is_string() ? value.get<std::string>() : "";
  }
  return message;
}

std::string WriteStartMessage(const StartMessage& message) {
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
  return nlohmann::json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string CheckFieldExist(std::string_view key, const StartMessage& message) {
  const auto found = message.find(key);
  std::string value = found == message.end() ? "" : found->second;
  // Only the log line hides a token; the caller still gets its value.
  const bool secret = std::ranges::count(kTokenKeys, key) > 0;
  if (!host::settings().isGameTest) Log("field==={},        value=={}", key, secret ? "" : value);
  return value;
}

std::string WithoutTokens(std::string_view text) {
  // Every letter of a value goes, so that not even the token's length is told.
  std::vector<bool> secret(text.size(), false);
  // Spans are marked first and cut afterwards, so they may overlap, and the positions found stay
  // right during the search.
  for (const std::string_view key : kTokenKeys) {
    for (size_t at = text.find(key); at != text.npos; at = text.find(key, at + 1)) {
      const auto [from, to] = ValueSpan(text, at + key.size());
      std::fill(secret.begin() + from, secret.begin() + to, true);
    }
  }
  std::string kept;
  for (size_t at = 0; at < text.size(); ++at) {
    if (!secret[at]) kept += text[at];
  }
  return kept;
}

void LogStartMessage(const std::string& text) {
  if (text.empty()) return;
  const std::string safe = WithoutTokens(text);
  Log("接收iOS或Android信息\n{}", safe);

  // `end` counts letters over all the pieces and labels each with its last one: 1700 letters give
  // pieces marked 800, 1600 and 1700.
  size_t end = 0;
  for (std::string_view rest = safe; !rest.empty();) {
    const std::string_view from = rest;
    do {
      TakeLetter(rest);
    } while (++end % kLettersPerLogPiece != 0 && !rest.empty());
    Log("接收iOS或Android信息({})\n{}", end, from.substr(0, from.size() - rest.size()));
  }
}

}  // namespace tumbo
