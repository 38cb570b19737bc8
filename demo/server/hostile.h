// What a hostile service sends: packages built to fill the disk or take minutes to unpack, and the records that
// announce them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "demo/server/catalogue.h"

namespace tumbo::demo {

// 100,000 entries of one byte each.
const std::string& PackageOfManyEntries();
// Some 1 MB that unpack to one entry of 1 GiB.
const std::string& PackageOfOneHugeEntry();

// Calls `change` with every file record of `document`, nested ones included, whose address fits the shell pattern
// `path`, such as "/files/phone/*.png".
void ForEachRecordOf(Json& document, std::string_view path, const std::function<void(Json& record)>& change);

}  // namespace tumbo::demo
