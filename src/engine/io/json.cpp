#include "engine/io/json.h"

#include <nlohmann/json.hpp>

#include "engine/base/strings.h"

namespace tumbo {

using Native = nlohmann::ordered_json;

// Deeper than any real document, and shallow enough to walk by recursion.
constexpr int kDeepest = 64;

struct JsonBridge {
  // Builds the value as the parser reads it, with no document of the library's own on the way, since large files such
  // as skeletons are read in the frame that wants them. A key given twice keeps its first place and its last value.
  struct Builder {
    Json root;
    // The arrays and objects that are open, innermost last. Only the innermost one grows, so these stay valid.
    std::vector<Json*> open;
    bool tooDeep = false;

    Json& Place(Json value) {
      if (open.empty()) return root = std::move(value);
      auto& held = open.back()->value;
      if (auto* items = std::get_if<Json::Array>(&held)) return items->emplace_back(std::move(value));
      return std::get<Json::Object>(held).back().second = std::move(value);
    }
    // Every key, value and container is as deep as the containers open around it, and none may be deeper than that.
    bool Fits() { return !(tooDeep |= std::ssize(open) > kDeepest); }
    bool Add(Json value) { return Fits() && (Place(std::move(value)), true); }
    bool Open(Json empty) { return Fits() && (open.push_back(&Place(std::move(empty))), true); }
    bool Close() {
      if (auto* members = std::get_if<Json::Object>(&open.back()->value)) MergeRepeatedKeys(*members);
      open.pop_back();
      return true;
    }

    static void MergeRepeatedKeys(Json::Object& members) {
      constexpr size_t kFewKeys = 32;
      bool repeated = false;
      if (members.size() <= kFewKeys) {
        for (size_t i = 1; i < members.size() && !repeated; ++i) {
          for (size_t j = 0; j < i && !repeated; ++j) repeated = members[i].first == members[j].first;
        }
      } else {
        std::vector<std::string_view> keys;
        for (const auto& member : members) keys.push_back(member.first);
        std::ranges::sort(keys);
        repeated = std::ranges::adjacent_find(keys) != keys.end();
      }
      if (!repeated) return;
      Json::Object merged;
      for (auto& [key, member] : members) {
        const auto first = std::ranges::find(merged, key, &Json::Object::value_type::first);
        if (first == merged.end()) {
          merged.emplace_back(std::move(key), std::move(member));
        } else {
          first->second = std::move(member);
        }
      }
      members = std::move(merged);
    }

    bool null() { return Add(nullptr); }
    bool boolean(bool flag) { return Add(flag); }
    // Numbers beyond the signed range wrap, as they always have.
    bool number_integer(int64_t number) { return Add(number); }
    bool number_unsigned(uint64_t number) { return Add(static_cast<int64_t>(number)); }
    bool number_float(double number, const std::string&) { return Add(number); }
    bool string(std::string& text) { return Add(std::move(text)); }
    bool binary(Native::binary_t&) { return false; }
    bool start_object(size_t) { return Open(Json::Object()); }
    bool key(std::string& name) {
      if (!Fits()) return false;
      std::get<Json::Object>(open.back()->value).emplace_back(std::move(name), Json());
      return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
  };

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
  JsonBridge::Builder builder;
  // The library's own message quotes the text, which may hold a token.
  if (!Native::sax_parse(text, &builder) || builder.tooDeep) return Failure{"not well-formed JSON"};
  return std::move(builder.root);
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
