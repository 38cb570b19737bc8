/*
 * Gives routes typed access to a request's fields and to the lesson's data, and collects the
 * routes that the families register.
 */
#include "demo/server/api.h"

#include <charconv>

namespace tumbo::demo {

// A failed conversion leaves the 0 in place, for "abc", an empty field or a number too large for
// an int. Reading stops at the first character that does not fit, so "12x" gives 12.
int Call::Number(std::string_view field) const {
  const std::string text = Text(field);
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// Parsing is told not to throw, so malformed text also comes out as null.
Json Call::Parsed(std::string_view field) const {
  const Json value = Json::parse(Text(field), nullptr, false);
  return value.is_discarded() ? Json() : value;
}

std::string Call::Message(std::string_view key) const {
  return Lesson{.message = MembersOf(At(lesson, "/message"))}.MessageValue(key);
}

Json Call::QuestionList(const std::string& gameType) const {
  const Json questions = At(lesson, "/modules/" + gameType);
  if (questions.is_null()) throw Refusal{404, "no such lesson"};

  // The loaders trust their cache for as long as the version stays, so it follows the content.
  constexpr size_t kVersions = 1'000'000'000;
  const size_t version = std::hash<std::string>()(questions.dump()) % kVersions;
  Json data = {{"version", std::to_string(version)}, {"isUpdate", "0"}, {"gameDetailsVOList", questions}};
  // Merged last, so the lesson's own data can replace any of the members above, the version
  // included.
  data.update(At(lesson, "/data", Json::object()));
  return data;
}

void Api::Get(std::string path, std::function<Json(const Call&)> answer) {
  routes.push_back({"GET", std::move(path), std::move(answer)});
}

void Api::Post(std::string path, std::function<Json(const Call&)> answer) {
  routes.push_back({"POST", std::move(path), std::move(answer)});
}

Json Acknowledge(const Call&) { return nullptr; }

}  // namespace tumbo::demo
