/*
 * Finds lessons by name, first among the documents held in memory and then among the JSON files of
 * the lessons folder. Find goes through Document, which parses the whole file and keeps it, so a
 * later change to that file goes unseen. Listing reads only the head of a file and keeps nothing.
 * The free functions turn JSON values into text and into the form that is sent.
 */
#include "demo/server/catalogue.h"

#include <set>

#include "demo/server/content_host.h"

namespace tumbo::demo {
namespace {

// Takes a lesson file's members until the first that holds an object or an array, which is where it stops reading.
class Head : public nlohmann::json_sax<Json> {
 public:
  Json members = Json::object();

  bool key(string_t& name) override {
    last = name;
    return true;
  }
  bool string(string_t& value) override { return Take(value); }
  bool number_integer(number_integer_t value) override { return Take(value); }
  bool number_unsigned(number_unsigned_t value) override { return Take(value); }
  bool number_float(number_float_t value, const string_t&) override { return Take(value); }
  bool boolean(bool value) override { return Take(value); }
  bool null() override { return Take(nullptr); }
  bool binary(binary_t&) override { return false; }
  // The first object is the document itself and is entered; a second one returns false, which ends
  // the parse. From {"title": "A", "message": {}, "tile": "b"} only the title is kept, so members
  // meant for the listing must stand before any object or array.
  bool start_object(std::size_t) override {
    isObject |= depth == 0;
    return depth++ == 0;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return true; }
  // Called for malformed text only. A handler that returns false to stop early does not lead here,
  // which is how the two endings are told apart.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    return false;
  }

  bool isObject = false;
  bool failed = false;

 private:
  bool Take(Json value) {
    // A depth of 0 means that the document is a bare value such as 5, with no member to store it
    // under.
    if (depth != 1) return false;
    members[last] = std::move(value);
    return true;
  }

  int depth = 0;
  std::string last;
};

// Leaves the message empty, since a head never contains it; Find fills it in afterwards.
Lesson ListingOf(const std::string& name, const Json& document, const std::filesystem::path& contentFolder) {
  const std::string tile = TextOf(At(document, "/tile"));
  const Json order = At(document, "/familyOrder");
  return Lesson{.name = name,
                .title = TextOf(At(document, "/title")),
                .description = TextOf(At(document, "/description")),
                .tile = tile.empty() ? std::filesystem::path() : contentFolder / tile,
                .family = TextOf(At(document, "/family")),
                .familyOrder = order.is_number_integer() ? order.get<int>() : 0,
                .scene = TextOf(At(document, "/scene"))};
}

}  // namespace

// Strings come out without quotes and other values as JSON: "a" gives a, 5 gives 5, and null gives
// an empty text.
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

// The fallback stands in only for a place that is missing. A member that is there and holds null
// is returned as null.
Json At(const Json& document, const std::string& pointer, Json fallback) {
  const Json::json_pointer place(pointer);
  return document.contains(place) ? document[place] : fallback;
}

// A member whose name ends in .json is sent as a string of JSON under the shorter name:
// {"extra.json": {"a": 1}} becomes {"extra": "{\"a\":1}"}. Members are converted from the inside
// out, so nested ones are already in their sent form when the outer one is dumped.
Json ToWire(const Json& value) {
  constexpr std::string_view kNested = ".json";
  if (!value.is_structured()) return value;
  // Made with the type of the source, so that an empty list stays a list and does not turn into
  // null.
  Json wire(value.type());
  for (const auto& [name, member] : value.items()) {
    if (value.is_array()) {
      wire.push_back(ToWire(member));
    } else if (name.ends_with(kNested)) {
      wire[name.substr(0, name.size() - kNested.size())] = ToWire(member).dump();
    } else {
      // TextOf leaves a quesContent that is already a string as it is, where dump would put quotes
      // around it.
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
  // With an error code, a lessons folder that cannot be opened gives no files instead of an
  // exception.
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
  Lesson lesson = ListingOf(name, *document, contentFolder);
  lesson.message = MembersOf(At(*document, "/message"));
  return lesson;
}

std::optional<Lesson> Catalogue::Listing(const std::string& name) {
  if (const auto added = documents.find(name); added != documents.end()) {
    return ListingOf(name, added->second, contentFolder);
  }
  const auto text = ReadInside(contentFolder / "lessons", name + ".json");
  if (!text) return std::nullopt;
  Head head;
  Json::sax_parse(*text, &head);
  // Text that breaks off after some members were read is still listed with those; an empty object
  // passes too.
  if (!head.isObject || (head.failed && head.members.empty()))
    throw std::runtime_error("The lesson " + name + " is not a JSON object");
  // The head is not stored in documents, where Find would take it for the whole lesson.
  return ListingOf(name, head.members, contentFolder);
}

// Names come sorted, so the first in that order wins when two lessons share a course id. Each
// lesson up to the match is loaded in full and kept.
std::string Catalogue::NameOfCourse(std::string_view courseId) {
  for (const std::string& name : Names()) {
    const auto lesson = Find(name);
    if (lesson && lesson->MessageValue("courseId") == courseId) return name;
  }
  return "";
}

}  // namespace tumbo::demo
