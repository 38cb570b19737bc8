// A JSON value that keeps the order of its keys. Asking for what is not there gives null, never an exception.
//
//   Json body = Json::Object{{"version", 4}, {"basicId", "12"}};
//   std::string name = reply["data"]["nickName"].text();
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/result.h"

namespace tumbo {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json();
  Json(std::nullptr_t) : Json() {}
  Json(bool flag);
  template <std::integral Integer>
  Json(Integer number) : Json(static_cast<int64_t>(number)) {}
  Json(int64_t number);
  Json(double number);
  Json(const char* text) : Json(std::string(text)) {}
  Json(std::string_view text) : Json(std::string(text)) {}
  Json(std::string text);
  Json(Array items);
  Json(Object members);
  // An object of texts.
  Json(const std::vector<std::pair<std::string, std::string>>& members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Result<Json> Parse(std::string_view text);
  // On one line, or indented by that many blanks.
  std::string Dump(int indent = -1) const;

  bool isNull() const { return value.index() == 0; }
  bool isText() const { return std::holds_alternative<std::string>(value); }
  bool isNumber() const { return std::holds_alternative<int64_t>(value) || std::holds_alternative<double>(value); }
  bool isArray() const { return std::holds_alternative<Array>(value); }
  bool isObject() const { return std::holds_alternative<Object>(value); }

  // Servers are loose about types, so these convert: 3 reads as "3" and "3" as 3. Anything else reads as empty or 0.
  std::string text() const;
  int64_t integer() const;
  double number() const;
  bool flag() const;
  const Array& items() const;
  const Object& members() const;

  bool Has(std::string_view key) const;
  const Json& operator[](std::string_view key) const;
  // Replaces the member or adds it at the end. What was no object becomes one.
  Json& Set(std::string_view key, Json member);

  bool operator==(const Json& other) const;

 private:
  friend struct JsonBridge;

  std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> value;
};

}  // namespace tumbo
