#include "engine/io/json.h"

#include <nlohmann/json.hpp>

#include "engine/base/strings.h"

namespace tumbo {

using Native = nlohmann::ordered_json;

struct JsonBridge {
  static Json From(const Native& native) {
    if (native.is_object()) {
      Json::Object members;
      for (const auto& [key, member] : native.items()) members.emplace_back(key, From(member));
      return members;
    }
    if (native.is_array()) {
      Json::Array items;
      for (const Native& item : native) items.push_back(From(item));
      return items;
    }
    if (native.is_string()) return native.get<std::string>();
    if (native.is_boolean()) return native.get<bool>();
    if (native.is_number_integer()) return native.get<int64_t>();
    return native.is_number() ? Json(native.get<double>()) : Json();
  }

  static Native To(const Json& json) {
    return std::visit([](const auto& value) { return Convert(value); }, json.value);
  }

  static Native Convert(const auto& scalar) { return scalar; }

  static Native Convert(const Json::Array& items) {
    Native array = Native::array();
    for (const Json& item : items) array.push_back(To(item));
    return array;
  }

  static Native Convert(const Json::Object& members) {
    Native object = Native::object();
    for (const auto& [key, member] : members) object[key] = To(member);
    return object;
  }
};

namespace {

// Deeper than any real document, and shallow enough to walk by recursion.
constexpr int kDeepest = 64;

template <class T>
const T& Nothing() {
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
  bool tooDeep = false;
  const auto watchDepth = [&](int depth, Native::parse_event_t, Native&) { return !(tooDeep |= depth > kDeepest); };
  const Native native = Native::parse(text, watchDepth, false);
  // The library's own message quotes the text, which may hold a token.
  if (native.is_discarded() || tooDeep) return Failure{"not well-formed JSON"};
  return JsonBridge::From(native);
}

std::string Json::Dump(int indent) const {
  return JsonBridge::To(*this).dump(indent, ' ', false, Native::error_handler_t::replace);
}

std::string Json::text() const {
  if (isText()) return std::get<std::string>(value);
  return isNull() || isArray() || isObject() ? "" : Dump();
}

int64_t Json::integer() const {
  if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
  if (isText()) return ParseLong(text()).value_or(0);
  return std::abs(number()) < 0x1p62 ? static_cast<int64_t>(number()) : 0;
}

double Json::number() const {
  if (const auto* whole = std::get_if<int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return isText() ? ParseFloat(text()).value_or(0) : 0;
}

bool Json::flag() const { return text() == "true" || integer() != 0; }

const Json::Array& Json::items() const { return isArray() ? std::get<Array>(value) : Nothing<Array>(); }

const Json::Object& Json::members() const { return isObject() ? std::get<Object>(value) : Nothing<Object>(); }

bool Json::Has(std::string_view key) const { return &(*this)[key] != &Nothing<Json>(); }

const Json& Json::operator[](std::string_view key) const {
  for (const auto& [name, member] : members()) {
    if (name == key) return member;
  }
  return Nothing<Json>();
}

Json& Json::Set(std::string_view key, Json member) {
  if (!isObject()) value = Object();
  for (auto& [name, old] : std::get<Object>(value)) {
    if (name == key) return old = std::move(member), *this;
  }
  std::get<Object>(value).emplace_back(key, std::move(member));
  return *this;
}

bool Json::operator==(const Json& other) const { return value == other.value; }

}  // namespace tumbo
