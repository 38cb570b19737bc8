// The content host's rules: which files it may serve, as what, and under which signature.
#pragma once

#include <filesystem>
#include <optional>

#include "demo/server/exchange.h"

namespace tumbo::demo {

// The file's bytes, unless it is missing or `name` leads out of `folder`, be it through a link.
std::optional<std::string> ReadInside(const std::filesystem::path& folder, const std::string& name);

std::string ContentTypeOf(const std::filesystem::path& name);

// Unsigned addresses are served too; only a signature that is there must be right.
bool HasForgedSignature(const Request& request, std::string_view privateKey);

}  // namespace tumbo::demo
