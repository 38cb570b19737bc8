// What the module takes from a service before it calls the answer hostile: the size of a reply, a package and a log
// line, how slow a transfer may be, a count that a game's content sizes its board by, and how long a question may keep
// the child waiting. Each is far beyond what a real lesson needs, so that only an attack or a broken service meets it.
// The first are met by the transport, the unzipper and the log; a game meets only a count or a wait of its own, which
// would otherwise take the device down or keep the child watching for days.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tumbo::limits {

// A reply held in memory: a question list, a level list, a picture or a sound fetched by its address. The longest
// question list that a lesson sends is some 500 KB.
inline constexpr size_t kLargestReply = 16 << 20;

// A transfer that moves fewer bytes a second than this for that many seconds ends as timed out, the wait for an
// answer's first byte included. A slow link of 64 KiB/s is well above it. A loader that goes on to its next request
// after a failed one, as the phone game's does for each call, meets a trickling service once per request, and two
// such windows still end within half a minute.
inline constexpr size_t kLeastBytesPerSecond = 1 << 10;
inline constexpr float kSlowestSeconds = 10;

// A package to unpack, or a bundle to read, holds at most this many entries and bytes unpacked; the largest package
// of a lesson has 326 entries and 2.2 MB. Beyond the first kSmallUnpacked bytes, its entries also unpack to at most
// kMostUnpackedPerByte times its own size, which pictures, sounds and skeletons never come near, and only a package
// built to fill the disk does.
inline constexpr size_t kMostEntries = 10'000;
inline constexpr uint64_t kMostUnpacked = uint64_t{256} << 20;
inline constexpr uint64_t kSmallUnpacked = 16 << 20;
inline constexpr uint64_t kMostUnpackedPerByte = 100;

// A road of the driving word game has at most this many rows, three cards each. A lesson's road has about ten; one of
// millions would not fit in memory.
inline constexpr int kMostRoadRows = 1'000;

// A question's own number of seconds that the child must watch before anything can be touched, as the course
// bridge's road before its first plank: lessons take a few seconds and a long one a minute or two, while one of more
// than an hour comes only from a service gone wrong, and would keep the child watching for days.
inline constexpr int kLongestContentWaitSeconds = 60 * 60;

// A count that the content gives and the module makes that many of: the questions of a theme, a day's slice, the
// items of a list to build. A lesson's longest question list holds a few hundred; a count beyond this one is read as
// this one, where it is read, so that a broken service can neither fill the memory nor keep the child waiting.
inline constexpr int kMostItems = 10'000;

// A log line longer than this keeps its start, and says how long it was. A long host message is logged in pieces of
// 2,000 characters, some 6 KB of Chinese, which stay whole.
inline constexpr size_t kLongestLogLine = 8 << 10;

}  // namespace tumbo::limits
