// The start message on the wire: a flat JSON object of texts, with tokens in it that must stay out of the log.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace tumbo {

using StartMessage = std::map<std::string, std::string, std::less<>>;

Result<StartMessage> ParseStartMessage(std::string_view text);
std::string WriteStartMessage(const StartMessage& message);

// The key's value, or the empty text. Logs it outside test mode.
std::string CheckFieldExist(std::string_view key, const StartMessage& message);

// The text with the values of its tokens left out, whether it parses or not.
std::string WithoutTokens(std::string_view text);

// Logs the text without its tokens: whole, and again in pieces, since device logs cut long lines.
void LogStartMessage(const std::string& text);

}  // namespace tumbo
