/*
 * Moves values between JSON and records, knowing of a record only what its Visit shows.
 * ReadDocument parses a text and checks its outer kind, then ReadField picks the overload of
 * Reading for the field's type, and records and lists call ReadField again for what they hold.
 * WriteField goes the other way through Writing. The chosen JsonReader is passed down unchanged to
 * every depth.
 */
#include "core/model/record.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"

namespace tumbo {
namespace {

// A question is some 100 kB in memory however short its JSON, so a list without end would take the device down.
constexpr size_t kLongestList = 2000;

struct Reading {
  const Json& json;
  JsonReader reader;

  // A null leaves the text as it was, so a default set by a constructor survives.
  void operator()(JsonText* text) const {
    // Where a text holds a document, some servers send the document itself.
    if (!json.isNull()) *text = json.isObject() || json.isArray() ? json.Dump() : json.text();
  }
  // Clamped, because a plain cast would wrap: 3000000000 becomes 2147483647.
  void operator()(int* number) const {
    using Limits = std::numeric_limits<int>;
    *number = static_cast<int>(std::clamp<int64_t>(json.integer(), Limits::min(), Limits::max()));
  }
  void operator()(int64_t* number) const { *number = json.integer(); }
  void operator()(float* number) const { *number = static_cast<float>(json.number()); }
  void operator()(bool* flag) const { *flag = json.flag(); }

  void operator()(Record* record) const {
    // Set before the return below, so that reading an object also clears an earlier mark.
    record->absent = !json.isObject() && reader == JsonReader::General;
    if (!json.isObject()) return;
    record->Visit([&](std::string_view key, Field field) { ReadField(json[key], field, reader); });
  }

  void operator()(AnyList* list) const {
    if (!json.isArray()) return;
    // Replaces the old items with default ones and marks the list as given, so that [] is written
    // back as [] and not as null. Of 2500 items the first 2000 are read and the rest dropped
    // without a log line.
    list->Reset(std::min(json.items().size(), kLongestList));
    for (size_t i = 0; i < list->Count(); ++i) ReadField(json.items()[i], list->Item(i), reader);
  }
};

struct Writing {
  Json operator()(JsonText* text) const { return text->isNull() ? Json() : Json(*text); }
  Json operator()(auto* scalar) const { return *scalar; }

  Json operator()(Record* record) const {
    if (record->absent) return {};
    Json::Object members;
    // Null fields are written too, so the object has every key that Visit names.
    record->Visit([&](std::string_view key, Field field) { members.emplace_back(key, WriteField(field)); });
    return members;
  }

  Json operator()(AnyList* list) const {
    if (list->isNull()) return {};
    Json::Array items;
    for (size_t i = 0; i < list->Count(); ++i) items.push_back(WriteField(list->Item(i)));
    return items;
  }
};

}  // namespace

void ReadField(const Json& json, Field field, JsonReader reader) { std::visit(Reading{json, reader}, field); }

Json WriteField(Field field) { return std::visit(Writing{}, field); }

Result<> ReadDocument(std::string_view text, Field field, JsonReader reader) {
  auto json = Json::Parse(text);
  // Only the outermost value is checked for its kind. Further in, a value that is no object or
  // array leaves a record's fields or a list as they were. On failure the field is not touched.
  if (json && !(std::holds_alternative<AnyList*>(field) ? json->isArray() : json->isObject())) {
    json = Failure{"JSON of the wrong kind"};
  }
  if (!json) {
    LogError("cannot read a record: {}", json.failure().reason);
    return json.failure();
  }
  ReadField(*json, field, reader);
  return {};
}

}  // namespace tumbo
