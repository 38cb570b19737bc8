/*
 * JSON text goes through Json::Parse and its Dump is compared with the expected text, or the parse
 * must fail. Two helpers build the inputs that are too long to write out, one for nesting and one
 * for objects with many keys. The accepted and refused depths in the two tests meet at the same
 * boundary.
 */
#include "engine/io/json.h"

#include <gmock/gmock.h>

namespace tumbo {
namespace {

// Nested(2, "1") gives "[[1]]".
std::string Nested(int depth, std::string_view inside) {
  return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

// {"k0":0,"k1":1,...}, with the value of "k3" given again at the end when there is one.
std::string ManyKeys(int count, std::string_view again = {}, bool atItsPlace = false) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    // With atItsPlace the new value stands at index 3 itself, which is how the repeated key is
    // expected to be dumped. The string from to_string lives until the whole expression ends, so
    // the view of it stays valid inside the format call.
    text += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i == 3 && atItsPlace ? again : std::to_string(i));
  }
  return text + (again.empty() || atItsPlace ? "" : fmt::format(",\"k3\":{}", again)) + "}";
}

TEST(Json, ReadsWhatItIsGivenInItsOwnOrder) {
  // Dump drops spaces and normalises numbers: 1e2 becomes 100.0 and -0 becomes 0.
  // 18446744073709551615 is 2^64 - 1, whose bits read as a signed 64-bit integer are -1.
  const struct {
    std::string text, read;
  } kCases[] = {
      {R"({"b":1,"a":[true,null,"x\u00e9"],"c":{"d":-2.5,"e":{}}})",
       R"({"b":1,"a":[true,null,"xé"],"c":{"d":-2.5,"e":{}}})"},
      {R"( [ 1e2, 0.5, -0, 12345678901234 ] )", "[100.0,0.5,0,12345678901234]"},
      {"18446744073709551615", "-1"},
      {R"("just text")", R"("just text")"},
      // A key given twice keeps its first place and its last value, in small objects and large ones.
      {R"({"a":1,"b":{"x":1,"x":[2]},"a":3})", R"({"a":3,"b":{"x":[2]}})"},
      {ManyKeys(40, R"("again")"), ManyKeys(40, R"("again")", true)},
      {ManyKeys(40), ManyKeys(40)},
      {Nested(64, "1"), Nested(64, "1")},
      {Nested(65, ""), Nested(65, "")},
  };
  for (const auto& [text, read] : kCases) {
    SCOPED_TRACE(text);
    const auto parsed = Json::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Dump(), read);
  }
}

TEST(Json, WhatIsNotOneWholeDocumentIsRefused) {
  // A value inside the brackets counts as a level: 65 empty arrays are accepted, but 65 around a 1
  // are not. The 100000 open brackets must also end in a refusal, not in an exhausted stack.
  for (const std::string& text : {std::string(), std::string("{"), std::string("[1,]"), std::string(R"({"a" 1})"),
                                  std::string("1 2"), std::string("\"\xff\""), std::string("{\"a\":1}x"),
                                  Nested(65, "1"), Nested(66, ""), std::string(100000, '[')}) {
    EXPECT_FALSE(Json::Parse(text)) << text.substr(0, 80);
  }
}

}  // namespace
}  // namespace tumbo
