#include "engine/graphics/text.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <charconv>
#include <limits>

#include "engine/base/strings.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/font.h"
#include "engine/graphics/html_color.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

constexpr float kNoLimit = std::numeric_limits<float>::max();

// Takes "<name...>" off the front of the text and gives what follows the name.
std::optional<std::string_view> TakeTag(std::string_view& text, std::string_view opening) {
  const size_t close = text.starts_with(opening) ? text.find('>') : text.npos;
  if (close == text.npos) return std::nullopt;
  const auto value = text.substr(opening.size(), close - opening.size());
  text.remove_prefix(close + 1);
  return value;
}

constexpr char32_t kFirstWide = 0x2E80;

// Making a word iterator is costly, so each thread keeps one.
icu::BreakIterator* WordIterator() {
  thread_local const std::unique_ptr<icu::BreakIterator> words = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return words.get();
}

// Chinese has no blanks between words, so a line may end only where a dictionary sees a word end. Marks, for each
// letter, whether a line may begin with it.
void MarkWordStarts(std::vector<Text::Letter>& letters) {
  if (std::ranges::none_of(letters, [](const Text::Letter& letter) { return letter.code >= kFirstWide; })) return;
  icu::UnicodeString plain;
  std::vector<int32_t> offsets;
  offsets.reserve(letters.size());
  for (const Text::Letter& letter : letters) {
    offsets.push_back(plain.length());
    plain.append(static_cast<UChar32>(letter.code));
  }
  icu::BreakIterator* words = WordIterator();
  if (!words) {
    for (Text::Letter& letter : letters) letter.startsWord = true;
    return;
  }
  words->setText(plain);
  for (size_t i = 0; i < letters.size(); ++i) letters[i].startsWord = words->isBoundary(offsets[i]);
}

// A line never begins with closing punctuation nor ends with opening punctuation. Between Chinese letters it may break
// anywhere, but prefers the start of a word.
bool MayBreakBefore(const Text::Letter& before, const Text::Letter& after, bool betweenWords) {
  constexpr std::u32string_view kNeverFirst = U"，。！？、；：）》」』”’,.!?;:) ", kNeverLast = U"（《「『“‘(";
  if (kNeverFirst.find(after.code) != kNeverFirst.npos || kNeverLast.find(before.code) != kNeverLast.npos) return false;
  return before.code == ' ' ||
         ((before.code >= kFirstWide || after.code >= kFirstWide) && (after.startsWord || !betweenWords));
}

bool IsOutOfSight(const DrawList& list, const Rect& rect, Vec2 spill) {
  const Vec2 half = glm::abs(rect.size) / 2.f + spill;
  const Vec2 reach = glm::abs(list.transform.x * half.x) + glm::abs(list.transform.y * half.y) + list.size() / 2.f;
  const Vec2 distance = glm::abs(list.transform * rect.center() - list.size() / 2.f);
  return distance.x > reach.x || distance.y > reach.y;
}

}  // namespace

void LoadWordDictionary() {
  icu::BreakIterator* words = WordIterator();
  if (!words) return;
  // The dictionary is loaded for the first text that needs it, and then serves every iterator of the process.
  const icu::UnicodeString sample = icu::UnicodeString::fromUTF8("小朋友");
  words->setText(sample);
  words->isBoundary(1);
}

void Text::GetReady(float pixelsPerUnit) const {
  constexpr size_t kGlyphsPerFrame = 3;
  Font& font = Get<Font>();
  const size_t limit = font.glyphCount() + kGlyphsPerFrame;
  for (std::string_view rest = text; !rest.empty() && font.glyphCount() < limit;) {
    const char32_t letter = TakeLetter(rest);
    font.Advance(letter);
    font.Find(letter, static_cast<float>(fontSize) * pixelsPerUnit, 0);
  }
}

const std::vector<Text::Letter>& Text::Parse() const {
  if (parsed.generation > 0 && parsed.fontSize == fontSize && parsed.text == text) return parsed.letters;
  parsed.text = text;
  parsed.fontSize = fontSize;
  ++parsed.generation;
  Font& font = Get<Font>();
  std::vector<Letter>& letters = parsed.letters;
  letters.clear();
  std::vector<std::optional<Color>> colors(1);
  std::vector<float> sizes{static_cast<float>(fontSize)};
  for (std::string_view rest = text; !rest.empty();) {
    if (const auto color = TakeTag(rest, "<color=")) {
      colors.push_back(ReadHtmlColor(*color).value_or(kBlack));
    } else if (const auto size = TakeTag(rest, "<size=")) {
      sizes.push_back(ParseFloat(*size).value_or(sizes.back()));
    } else if (colors.size() > 1 && TakeTag(rest, "</color")) {
      colors.pop_back();
    } else if (sizes.size() > 1 && TakeTag(rest, "</size")) {
      sizes.pop_back();
    } else {
      const char32_t code = TakeLetter(rest);
      letters.push_back({code, sizes.back(), code < ' ' ? 0 : font.Advance(code) * sizes.back(), colors.back()});
    }
  }
  MarkWordStarts(letters);
  return letters;
}

void Text::Break(const std::vector<Letter>& letters, float width, std::vector<Line>& lines) {
  lines.clear();
  for (size_t begin = 0; begin < letters.size(); begin = lines.back().end) {
    Line line{begin, begin}, atLastWord = line, atLastLetter = line;
    while (line.end < letters.size()) {
      const Letter& letter = letters[line.end];
      if (line.end > begin && MayBreakBefore(letters[line.end - 1], letter, true)) atLastWord = line;
      if (line.end > begin && MayBreakBefore(letters[line.end - 1], letter, false)) atLastLetter = line;
      if (line.end > begin && letter.code > ' ' && line.size.x + letter.advance > width + 0.01f) {
        if (atLastWord.end > begin) {
          line = atLastWord;
        } else if (atLastLetter.end > begin) {
          line = atLastLetter;
        }
        // The spaces that end a broken line are not seen, so they take no room: a line that fits but for them
        // neither shrinks its label nor stands off its centre.
        for (size_t last = line.end; last > begin && letters[last - 1].code == ' '; --last) {
          line.size.x -= letters[last - 1].advance;
        }
        break;
      }
      line.size = {line.size.x + letter.advance, std::max(line.size.y, letter.size * Font::kLineHeight)};
      ++line.end;
      if (letter.code == '\n') break;
    }
    lines.push_back(line);
  }
}

Vec2 Text::Extent(const std::vector<Line>& lines) {
  Vec2 extent;
  for (const Line& line : lines) extent = {std::max(extent.x, line.size.x), extent.y + line.size.y};
  return extent;
}

Vec2 Text::PreferredSize() const {
  const auto& letters = Parse();
  Break(letters, kNoLimit, measured);
  const float width = Extent(measured).x;
  Break(letters, wraps ? node().rect().size.x : kNoLimit, measured);
  return {width, Extent(measured).y};
}

void Text::Draw(DrawList& list, const Rect& rect) const {
  // A label that is about to slide in spreads the cost of its glyphs over the frames before it shows.
  const float pixelsPerUnit = glm::length(list.transform.y);
  if (shrinksToFit && IsOutOfSight(list, rect, Vec2(fontSize))) return GetReady(pixelsPerUnit);

  constexpr float kShrinkStep = 0.92f, kSmallest = 0.25f;
  const auto& letters = Parse();
  std::vector<Line>& lines = laid.lines;
  if (laid.generation != parsed.generation || laid.box != rect.size || laid.wraps != wraps ||
      laid.shrinksToFit != shrinksToFit) {
    laid.generation = parsed.generation;
    laid.box = rect.size;
    laid.wraps = wraps;
    laid.shrinksToFit = shrinksToFit;
    laid.scale = 1;
    for (;; laid.scale *= kShrinkStep) {
      Break(letters, wraps && rect.size.x > 0 ? rect.size.x / laid.scale : kNoLimit, lines);
      const Vec2 spare = rect.size - Extent(lines) * laid.scale;
      if (!shrinksToFit || glm::min(spare.x, spare.y) > -0.1f || laid.scale < kSmallest) break;
    }
  }
  const float scale = laid.scale;

  Font& font = Get<Font>();
  // A tag's colour replaces the label's own, which the tint holds.
  const Color own = list.tint;
  const auto drawAll = [&](float fat) {
    float top = rect.max().y - (rect.size.y - Extent(lines).y * scale) * (1 - align.y);
    for (const Line& line : lines) {
      Vec2 pen{rect.min.x + (rect.size.x - line.size.x * scale) * align.x, top - line.size.y * scale / 2};
      for (const Letter& letter : std::span(letters).subspan(line.begin, line.end - line.begin)) {
        const float size = letter.size * scale;
        if (letter.code > ' ' && size > 0) {
          const auto& glyph = font.Find(letter.code, size * pixelsPerUnit, fat / size);
          const std::optional<Color> other = fat > 0 ? outlineColor : letter.color;
          list.tint = other ? other->WithAlpha(other->a * own.a) : own;
          if (glyph.page) list.Box(glyph.page, {pen + glyph.box.min * size, glyph.box.size * size}, glyph.area);
        }
        pen.x += letter.advance * scale;
      }
      top -= line.size.y * scale;
    }
  };
  if (outline > 0) drawAll(outline);
  drawAll(0);
}

}  // namespace tumbo
