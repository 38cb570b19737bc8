/*
 * Parses, prints and reads Json values, and keeps the JSON library's types out of the header.
 * Parse lets the library drive a SaxBuilder that makes Json values through JsonBridge::Tree; Dump
 * goes the other way and copies the whole value into the library's own type first. The getters
 * build on one another and answer a wrong type or a missing key with an empty value or zero.
 */
#include "engine/io/json.h"

#include <nlohmann/json.hpp>

#include "engine/base/strings.h"
#include "engine/io/sax_builder.h"

namespace tumbo {

using Native = nlohmann::ordered_json;

// Deeper than any real document, and shallow enough to walk by recursion.
constexpr int kDeepest = 64;

struct JsonBridge {
  // How the parser's builder makes our values. Numbers beyond the signed range wrap, as they always have.
  struct Tree {
    using Value = Json;
    static Json Array() { return Json::Array(); }
    static Json Object() { return Json::Object(); }
    static bool IsArray(const Json& value) { return std::holds_alternative<Json::Array>(value.value); }
    static Json& Push(Json& array, Json item) {
      return std::get<Json::Array>(array.value).emplace_back(std::move(item));
    }
    static void Take(Json& object, Members<Json> members) { std::get<Json::Object>(object.value) = std::move(members); }
    // The largest unsigned value, 18446744073709551615, becomes -1.
    static Json Unsigned(uint64_t number) { return static_cast<int64_t>(number); }
    static bool Binary(Native::binary_t&, Json&) { return false; }
  };

  static Native To(const Json& json) {
    return std::visit([](const auto& value) { return Convert(value); }, json.value);
  }

  // Arrays and objects prefer the exact overloads below, which call To for each element, so this
  // one gets only null, flags, numbers and text.
  static Native Convert(const auto& scalar) { return scalar; }

  static Native Convert(const Json::Array& items) {
    Native array = Native::array();
    for (const Json& item : items) array.push_back(To(item));
    return array;
  }

  static Native Convert(const Json::Object& members) {
    Native object = Native::object();
    // A key that occurs twice keeps its first place but takes the last value, whereas operator[]
    // finds the first. Set keeps keys unique.
    for (const auto& [key, member] : members) object[key] = To(member);
    return object;
  }
};

namespace {

template <class T>
const T& Nothing() {
  // One shared instance per type, so that getters can return a reference that stays valid, and Has
  // can tell it by its address.
  static const T nothing;
  return nothing;
}

}  // namespace

Json::Json() = default;
Json::Json(bool flag) : value(flag) {}
Json::Json(int64_t number) : value(number) {}
Json::Json(double number) : value(number) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(Array items) : value(std::move(items)) {}
Json::Json(Object members) : value(std::move(members)) {}
Json::Json(const std::vector<std::pair<std::string, std::string>>& members)
    : value(Object(members.begin(), members.end())) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Result<Json> Json::Parse(std::string_view text) {
  SaxBuilder<JsonBridge::Tree> builder(kDeepest);
  // The library's own message quotes the text, which may hold a token.
  if (!Native::sax_parse(text, &builder) || builder.tooDeep) return Failure{"not well-formed JSON"};
  return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
  // Bytes that are not valid UTF-8 come out as the replacement character; the library's default
  // would throw.
  return JsonBridge::To(*this).dump(indent, ' ', false, Native::error_handler_t::replace);
}

std::string Json::text() const {
  // Text is returned as it is, since Dump would add quotes and escapes. Null gives an empty
  // string, not "null".
  if (isText()) return std::get<std::string>(value);
  return isNull() || isArray() || isObject() ? "" : Dump();
}

int64_t Json::integer() const {
  if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
  if (isText()) return ParseLong(text()).value_or(0);
  // The bound keeps the cast in range, as casting a larger double is undefined. 3.9 gives 3, while
  // 1e300 and NaN give 0.
  return std::abs(number()) < 0x1p62 ? static_cast<int64_t>(number()) : 0;
}

double Json::number() const {
  if (const auto* whole = std::get_if<int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return isText() ? ParseFloat(text()).value_or(0) : 0;
}

// A JSON true has to be caught by its text, because integer() gives 0 for it. 1 and "1" count as
// true, 0.5 does not.
bool Json::flag() const { return text() == "true" || integer() != 0; }

const Json::Array& Json::items() const { return isArray() ? std::get<Array>(value) : Nothing<Array>(); }

const Json::Object& Json::members() const { return isObject() ? std::get<Object>(value) : Nothing<Object>(); }

// Compares addresses, not values, so a member that holds null is still there.
bool Json::Has(std::string_view key) const { return &(*this)[key] != &Nothing<Json>(); }

// Since a missing key gives null, and null has no members, lookups can be chained without checks.
// The reference to a member lasts only until its object changes.
const Json& Json::operator[](std::string_view key) const {
  for (const auto& [name, member] : members()) {
    if (name == key) return member;
  }
  return Nothing<Json>();
}

Json& Json::Set(std::string_view key, Json member) {
  // An array or a text loses its content here.
  if (!isObject()) value = Object();
  for (auto& [name, old] : std::get<Object>(value)) {
    if (name == key) return old = std::move(member), *this;
  }
  std::get<Object>(value).emplace_back(key, std::move(member));
  return *this;
}

// Order and number type count: the same members in another order are unequal, and so are 1 and
// 1.0.
bool Json::operator==(const Json& other) const { return value == other.value; }

}  // namespace tumbo
