/*
 * Works out the mascot's answers, the score, the winner, the shortened names and the question
 * checks. The functions keep nothing between calls, and chance enters through the draw function
 * handed to MascotAnswers. RightCount counts the "0" entries of the list that MascotAnswers makes,
 * and Compare turns two such counts into the outcome whose look LookOf returns. Stars rests on
 * Percent, and nickNameCutout on the two converters between UTF-8 and UTF-16.
 */
#include "games/challenge/challenge_rules.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo::challenge {
namespace {

constexpr int kMostMascotRight = 10;
// Chosen to suit cut percentages: one right of three is 33 and earns one star, two of three is 66
// and earns two.
constexpr int kOneStarBelow = 34, kTwoStarsBelow = 67;
constexpr int kNameWidth = 7;
constexpr char16_t kLastNarrow = 0xff;
constexpr float kHundred = 100;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

std::u16string Utf16(std::string_view text) {
  std::u16string units;
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length of the sequence, and the mask below keeps its payload bits,
    // such as 0x0f for three bytes. A sequence cut off at the end of the text is decoded from the
    // bytes that are there.
    const int length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7f >> length);
    for (int i = 1; i < length && at + i < text.size(); ++i) code = code << 6 | (text[at + i] & 0x3f);
    at += length;
    if (code < 0x10000) {
      units.push_back(static_cast<char16_t>(code));
    } else {
      // U+1F600 leaves 0xf600, which splits into 0xd83d and 0xde00.
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
    }
  }
  return units;
}

std::string Utf8(std::u16string_view units) {
  std::string text;
  for (size_t at = 0; at < units.size(); ++at) {
    char32_t code = units[at];
    if (IsHighSurrogate(units[at]) && at + 1 < units.size() && IsLowSurrogate(units[at + 1])) {
      // The increment inside the expression also consumes the low half. A half without its partner
      // falls through and is written as three bytes.
      code = 0x10000 + ((code - 0xd800) << 10) + (units[++at] - 0xdc00);
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xc0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xe0 | code >> 12);
      text += static_cast<char>(0x80 | (code >> 6 & 0x3f));
      text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      text += static_cast<char>(0xf0 | code >> 18);
      text += static_cast<char>(0x80 | (code >> 12 & 0x3f));
      text += static_cast<char>(0x80 | (code >> 6 & 0x3f));
      text += static_cast<char>(0x80 | (code & 0x3f));
    }
  }
  return text;
}

}  // namespace

Mode ModeOf(int ruler) {
  return ruler == 1 ? Mode::EndsQuestion : ruler == 2 ? Mode::FirstWrongCounts : Mode::NothingCounts;
}

std::vector<std::string> MascotAnswers(int trueMin, int trueMax, int slots, int questions, const Draw& draw) {
  // The 0 keeps negative settings from becoming a huge vector size.
  const int places = std::max({slots, questions, 0});
  const int most = std::min(trueMax, kMostMascotRight);
  // A range the wrong way round draws its lower end, and whatever is drawn fits the places.
  const int right = std::clamp(trueMin < most ? draw(trueMin, most) : trueMin, 0, places);
  std::vector<std::string> answers(places, "1");
  // The right answers are laid down first and then shuffled. With a range of 6 to 12 and ten
  // places, the draw runs from 6 to 10; an 8 gives eight "0" and two "1".
  std::fill_n(answers.begin(), right, "0");
  // draw includes its upper end, hence places - 1.
  for (int i = 0; i < places; ++i) std::swap(answers[i], answers[draw(i, places - 1)]);
  return answers;
}

int RightCount(const std::vector<std::string>& answers, int questions) {
  const auto end =
      questions < 0 ? answers.end() : answers.begin() + std::min<std::ptrdiff_t>(questions, std::ssize(answers));
  return static_cast<int>(std::count(answers.begin(), end, std::string("0")));
}

int Percent(int right, int questions) {
  if (questions <= 0) return 0;
  const float share = static_cast<float>(right) / static_cast<float>(questions);
  const float percent = share * kHundred;
  return static_cast<int>(percent);
}

int Stars(int right, int questions) {
  const int percent = Percent(right, questions);
  return percent < kOneStarBelow ? 1 : percent < kTwoStarsBelow ? 2 : 3;
}

std::string nickNameCutout(std::string_view name) {
  const std::u16string units = Utf16(name);
  int width = 0;
  for (size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    // Half of a letter of two units is logged by its number, since it is no text on its own.
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      Log("{:#06x}", static_cast<int>(unit));
    } else {
      Log("{}", Utf8(std::u16string_view(&units[at], 1)));
    }
    width += unit > kLastNarrow ? 2 : 1;
    // The letter that brings the width to seven is the first one dropped: "abcdef" stays as it is,
    // "abcdefg" becomes "abcdef...". Four letters of double width keep three.
    if (width < kNameWidth) continue;
    // A letter of two units is kept whole or left out whole.
    const size_t keep = at > 0 && IsLowSurrogate(units[at]) && IsHighSurrogate(units[at - 1]) ? at - 1 : at;
    return Utf8(std::u16string_view(units).substr(0, keep)) + "...";
  }
  return std::string(name);
}

const Template* TemplateOf(std::string_view subType) {
  const auto found = std::ranges::find(kTemplates, subType, &Template::subType);
  // Points into the constant table, so callers may keep it and derive the template's index from
  // it.
  return found == std::end(kTemplates) ? nullptr : &*found;
}

std::optional<std::string> QuestionFault(const TestDetails& question) {
  const auto& choices = question.quesContents->choiceList;
  if (!TemplateOf(question.subType)) return "模板类型错误" + question.subType;
  if (choices.empty() || choices.size() > kMaxOptions) return "选项数量错误";
  const auto answer = ParseInt(question.quesContents->answer);
  if (!answer) return "答案不是整数";
  // Compares keys with the parsed answer just as InsOptions does, so a question that passes has an
  // option to mark as right.
  if (std::ranges::none_of(choices, [&](const auto& choice) { return choice.key == *answer; })) return "没有正确选项";
  return std::nullopt;
}

Outcome Compare(int childRight, int mascotRight) {
  return childRight > mascotRight    ? Outcome::ChildAhead
         : childRight == mascotRight ? Outcome::Equal
                                     : Outcome::MascotAhead;
}

const OutcomeLook& LookOf(Outcome outcome) {
  // Rows follow the order of the Outcome enum, which indexes them. The third and fourth columns
  // are the mascot's and the child's ship, so a child's win reads "lose", "win".
  static constexpr OutcomeLook kLooks[] = {
      {"用户胜利", "对战胜利", "lose", "win", true, 1, "you", "winappear", "winidle"},
      {"平局", "平局", "draw", "draw", false, 0.5f, "", "pingshouappear", "pingshouidle"},
      {"用户失败", "对战失败", "win", "lose", true, 0, "zuo", "loseappear", "loseidle"},
  };
  return kLooks[static_cast<int>(outcome)];
}

}  // namespace tumbo::challenge
