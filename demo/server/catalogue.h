// The lesson files as the routes see them: whole JSON documents, read when first asked for.
#pragma once

#include <map>
#include <nlohmann/json.hpp>

#include "demo/server/lesson.h"

namespace tumbo::demo {

using Json = nlohmann::ordered_json;

// A string as it reads, null as empty text, anything else as JSON text.
std::string TextOf(const Json& value);
Fields MembersOf(const Json& object);
// The value at a JSON pointer such as "/modules/1", or `fallback`.
Json At(const Json& document, const std::string& pointer, Json fallback = nullptr);
// Turns the members that the API nests in strings into text (see lesson.h).
Json ToWire(const Json& value);

class Catalogue {
 public:
  explicit Catalogue(std::filesystem::path contentFolder) : contentFolder(std::move(contentFolder)) {}

  void Add(const std::string& name, std::string_view json);
  std::vector<std::string> Names() const;
  // Null when there is no such lesson.
  const Json* Document(const std::string& name);
  std::optional<Lesson> Find(const std::string& name);
  // What the list shows of it, read from the file no further than that: `message` stays empty.
  std::optional<Lesson> Listing(const std::string& name);
  // Empty when no lesson has that id.
  std::string NameOfCourse(std::string_view courseId);

 private:
  std::filesystem::path contentFolder;
  std::map<std::string, Json> documents;
};

}  // namespace tumbo::demo
