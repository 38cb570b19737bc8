#include "demo/server/catalogue.h"

#include <set>

#include "demo/server/content_host.h"

namespace tumbo::demo {

std::string TextOf(const Json& value) {
  if (value.is_null()) return "";
  return value.is_string() ? value.get<std::string>() : value.dump();
}

Fields MembersOf(const Json& object) {
  Fields members;
  if (!object.is_object()) return members;
  for (const auto& [name, value] : object.items()) members.emplace_back(name, TextOf(value));
  return members;
}

Json At(const Json& document, const std::string& pointer, Json fallback) {
  const Json::json_pointer place(pointer);
  return document.contains(place) ? document[place] : fallback;
}

Json ToWire(const Json& value) {
  constexpr std::string_view kNested = ".json";
  if (!value.is_structured()) return value;
  Json wire(value.type());
  for (const auto& [name, member] : value.items()) {
    if (value.is_array()) {
      wire.push_back(ToWire(member));
    } else if (name.ends_with(kNested)) {
      wire[name.substr(0, name.size() - kNested.size())] = ToWire(member).dump();
    } else {
      wire[name] = name == "quesContent" ? Json(TextOf(ToWire(member))) : ToWire(member);
    }
  }
  return wire;
}

void Catalogue::Add(const std::string& name, std::string_view json) {
  Json document = Json::parse(json, nullptr, false);
  if (!document.is_object()) throw std::runtime_error("The lesson " + name + " is not a JSON object");
  documents[name] = std::move(document);
}

std::vector<std::string> Catalogue::Names() const {
  std::set<std::string> names;
  for (const auto& [name, document] : documents) names.insert(name);
  std::error_code noFolder;
  for (const auto& file : std::filesystem::directory_iterator(contentFolder / "lessons", noFolder)) {
    if (file.path().extension() == ".json") names.insert(file.path().stem());
  }
  return {names.begin(), names.end()};
}

const Json* Catalogue::Document(const std::string& name) {
  if (!documents.contains(name)) {
    const auto text = ReadInside(contentFolder / "lessons", name + ".json");
    if (!text) return nullptr;
    Add(name, *text);
  }
  return &documents[name];
}

std::optional<Lesson> Catalogue::Find(const std::string& name) {
  const Json* document = Document(name);
  if (!document) return std::nullopt;
  const std::string tile = TextOf(At(*document, "/tile"));
  return Lesson{.name = name,
                .title = TextOf(At(*document, "/title")),
                .description = TextOf(At(*document, "/description")),
                .tile = tile.empty() ? std::filesystem::path() : contentFolder / tile,
                .message = MembersOf(At(*document, "/message")),
                .scene = TextOf(At(*document, "/scene"))};
}

std::string Catalogue::NameOfCourse(std::string_view courseId) {
  for (const std::string& name : Names()) {
    const auto lesson = Find(name);
    if (lesson && lesson->MessageValue("courseId") == courseId) return name;
  }
  return "";
}

}  // namespace tumbo::demo
