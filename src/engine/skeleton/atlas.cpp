/*
 * Splits the text into named entries with fields, then turns page entries into textures and the
 * others into regions with texture coordinates. Order carries meaning: a region belongs to the
 * page entry read last before it. Listing the names uses the same parser but loads no page.
 */
#include "engine/skeleton/atlas.h"

#include <algorithm>
#include <sstream>

#include "engine/base/strings.h"

namespace tumbo {
namespace {

// A name, and the `key: value` lines below it.
struct Entry {
  std::string name;
  bool isPage;
  std::map<std::string, std::string> fields;

  // Compares only the start of the value, so "Nearest, Nearest" says "Nearest".
  bool Says(const std::string& key, std::string_view value) const {
    return fields.contains(key) && fields.at(key).starts_with(value);
  }

  // Empty when the line is missing or short.
  template <size_t N>
  std::optional<std::array<float, N>> Numbers(const std::string& key) const {
    if (!fields.contains(key)) return std::nullopt;
    std::string list = fields.at(key);
    std::ranges::replace(list, ',', ' ');
    std::istringstream stream(list);
    // Keeps the point as the decimal sign whatever the program's global locale is.
    stream.imbue(std::locale::classic());
    std::array<float, N> numbers{};
    for (float& number : numbers) stream >> number;
    return stream ? std::optional(numbers) : std::nullopt;
  }
};

std::vector<Entry> ReadEntries(std::string_view text) {
  std::vector<Entry> entries;
  std::istringstream lines{std::string(text)};
  // The first name in the text, and the first after a blank line, is a page. Since this starts out
  // true, no region can come before a page.
  bool pageIsNext = true;
  for (std::string raw; std::getline(lines, raw);) {
    const std::string line(Trim(raw));
    const size_t colon = line.find(':');
    if (line.empty()) {
      pageIsNext = true;
    } else if (colon == line.npos) {
      entries.push_back({line, std::exchange(pageIsNext, false)});
    } else if (!entries.empty()) {
      entries.back().fields[std::string(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
  }
  return entries;
}

struct Page {
  TextureRef texture;
  Vec2 size;  // As the atlas counts; the picture may have been scaled since.
};

Result<Page> ReadPage(const Entry& entry, const FileSource& pages) {
  auto bytes = pages(entry.name);
  const auto texture = bytes ? Texture::FromFileBytes(*std::move(bytes)) : bytes.failure();
  if (!texture) return Failure{"page " + entry.name + ": " + texture.failure().reason};
  Page page{*texture, (*texture)->size()};
  page.texture->name = entry.name;
  page.texture->premultiplied = entry.Says("pma", "true");
  page.texture->pointFilter = entry.Says("filter", "Nearest");
  const auto size = entry.Numbers<2>("size");
  // Without a usable size line, the picture's own size stands, which also keeps zero out of the
  // divisions in ReadRegion.
  if (size && (*size)[0] > 0 && (*size)[1] > 0) page.size = {(*size)[0], (*size)[1]};
  return page;
}

std::optional<AtlasRegion> ReadRegion(const Entry& entry, const Page& page) {
  const auto bounds = entry.Numbers<4>("bounds");
  if (!bounds) return std::nullopt;
  const auto [x, y, width, height] = *bounds;
  const bool turned = entry.Says("rotate", "90") || entry.Says("rotate", "true");
  // `bounds` gives the upright size, so a picture stored on its side takes up height by width on
  // the page.
  const Vec2 storedSize = turned ? Vec2(height, width) : Vec2(width, height);
  // The atlas counts y from the top, texture coordinates from the bottom. On a 100 by 100 page,
  // bounds of 10, 20, 30, 40 give an origin of (0.1, 0.4) and a size of (0.3, 0.4).
  const Rect stored{Vec2(x, page.size.y - y - storedSize.y) / page.size, storedSize / page.size};

  AtlasRegion region{page.texture, {stored.At({0, 0}), stored.At({1, 0}), stored.At({1, 1}), stored.At({0, 1})}};
  // The picture lies a quarter turn counter-clockwise on the page, so its bottom left is at the
  // stored rectangle's bottom right, and the other corners follow.
  if (turned) std::ranges::rotate(region.uvs, region.uvs.begin() + 1);

  const auto [left, bottom, fullWidth, fullHeight] =
      entry.Numbers<4>("offsets").value_or(std::array{0.f, 0.f, width, height});
  // At least 1 each way, so that a zero size cannot divide by zero. Offsets of 5, 10, 40, 80 for a
  // 30 by 40 picture keep a part at (0.125, 0.125) of size (0.75, 0.5).
  const Vec2 full = glm::max(Vec2(fullWidth, fullHeight), 1.f);
  region.kept = {Vec2(left, bottom) / full, Vec2(width, height) / full};
  return region;
}

}  // namespace

Result<Atlas> ReadAtlas(std::string_view text, const FileSource& pages) {
  Atlas atlas;
  Page page;
  for (const Entry& entry : ReadEntries(text)) {
    if (entry.isPage) {
      const auto next = ReadPage(entry, pages);
      // One page that cannot be read fails the whole atlas, while a region without usable bounds
      // is merely left out.
      if (!next) return next.failure();
      page = *next;
    } else if (const auto region = ReadRegion(entry, page)) {
      atlas[entry.name] = *region;
    }
  }
  return atlas;
}

}  // namespace tumbo

namespace tumbo {

std::set<std::string, std::less<>> AtlasRegionNames(std::string_view text) {
  std::set<std::string, std::less<>> names;
  for (const Entry& entry : ReadEntries(text)) {
    // Checks only that the line is there; its numbers are not read.
    if (!entry.isPage && entry.fields.contains("bounds")) names.insert(entry.name);
  }
  return names;
}

}  // namespace tumbo
