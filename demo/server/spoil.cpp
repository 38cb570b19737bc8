#include "demo/server/spoil.h"

#include <fmt/format.h>
#include <zip.h>

#include <cmath>
#include <functional>
#include <span>

#include "demo/server/catalogue.h"
#include "demo/server/zip_writer.h"

namespace tumbo::demo {
namespace {

constexpr int kHuge = 1'000'000;
constexpr int64_t kBeyondInt = int64_t{1} << 31;
constexpr double kEnormous = 1e300;
constexpr std::string_view kInBundle = "|";

using Entries = std::vector<std::pair<std::string, std::string>>;

// The whole of a text that holds an object or a list, as the course API nests its content.
std::optional<Json> NestedJson(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || (text.front() != '{' && text.front() != '[')) return std::nullopt;
  Json inner = Json::parse(text, nullptr, false);
  if (inner.is_discarded()) return std::nullopt;
  return inner;
}

bool IsWholeNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.size() < 10 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Whole numbers parted by commas, as an answer of several tiles is written: "2,5".
bool IsWholeList(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return false;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(',', start), text.size());
    if (!IsWholeNumber(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// The length of an object's longest list, of its own or held in one of its texts.
size_t LongestList(const Json& object) {
  size_t longest = 0;
  for (const auto& [key, member] : object.items()) {
    const std::optional<Json> inner = NestedJson(member);
    const Json& list = inner ? *inner : member;
    if (list.is_array()) longest = std::max(longest, list.size());
  }
  return longest;
}

std::string ExtensionOf(const std::string& url) {
  const size_t dot = url.rfind('.'), slash = url.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : url.substr(dot);
}

// A file's record, whose every fault is the failing-request rounds' and the garbled-file rounds'.
bool IsFileRecord(const Json& object) {
  const auto url = object.find("url");
  return url != object.end() && url->is_string() &&
         url->get_ref<const std::string&>().find("/files/") != std::string::npos;
}

std::string Step(std::string key) {
  for (size_t at = 0; (at = key.find_first_of("~/", at)) != std::string::npos; at += 2)
    key.replace(at, 1, key[at] == '~' ? "~0" : "~1");
  return "/" + key;
}

std::vector<std::string> Steps(std::string_view place) {
  std::vector<std::string> steps;
  while (!place.empty()) {
    place.remove_prefix(1);
    const size_t end = std::min(place.find('/'), place.size());
    std::string step(place.substr(0, end));
    for (size_t at = 0; (at = step.find('~', at)) != std::string::npos; ++at)
      step.replace(at, 2, step.compare(at, 2, "~1") == 0 ? "/" : "~");
    steps.push_back(std::move(step));
    place.remove_prefix(end);
  }
  return steps;
}

// `longestBeside` is the longest list of the object that holds the value, when it has one.
void Collect(const Json& value, const std::string& place, std::vector<Spoil>& spoils,
             std::optional<size_t> longestBeside = {}) {
  const auto add = [&](std::initializer_list<Spoil::Way> ways) {
    for (const Spoil::Way way : ways) spoils.push_back({.way = way, .place = place});
  };
  const auto pastEnd = [&] {
    if (longestBeside)
      spoils.push_back({.way = Spoil::IndexPastEnd, .place = place, .with = fmt::format("{}", *longestBeside + 1)});
  };
  static constexpr Spoil::Way kNumbers[] = {Spoil::MinusOne,  Spoil::Zero,     Spoil::Huge, Spoil::NotANumber,
                                            Spoil::BeyondInt, Spoil::Enormous, Spoil::Half};
  if (const auto inner = NestedJson(value)) return Collect(*inner, place, spoils, longestBeside);
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (IsWholeNumber(text)) {
      for (const Spoil::Way way : kNumbers) add({way});
    }
    if (IsWholeNumber(text) || IsWholeList(text)) pastEnd();
    return add({Spoil::EmptyText});
  }
  if (value.is_number()) {
    const bool whole = value.is_number_integer() || value.get<double>() == std::floor(value.get<double>());
    for (const Spoil::Way way : kNumbers) {
      if (way != Spoil::Half || whole) add({way});
    }
    if (whole) pastEnd();
    return;
  }
  if (value.is_array()) {
    add({Spoil::ListAsObject});
    if (value.empty()) return;
    add({Spoil::EmptyList, Spoil::FirstDoubled});
    if (value.size() > 1) add({Spoil::OneItem});
    // The other items are of the same model as the first.
    return Collect(value.front(), place + "/0", spoils);
  }
  if (!value.is_object()) return;
  // Another kind of file is found for it once the whole reply is known.
  if (IsFileRecord(value)) return add({Spoil::OtherKindOfFile});
  if (!place.empty()) add({Spoil::ObjectAsList});
  const size_t longest = LongestList(value);
  for (const auto& [key, member] : value.items()) {
    const std::string at = place + Step(key);
    spoils.push_back({.way = Spoil::KeyRemoved, .place = at});
    spoils.push_back({.way = Spoil::Null, .place = at});
    Collect(member, at, spoils, longest > 0 ? std::optional(longest) : std::nullopt);
  }
}

// Every file's record of a reply, in every item of every list: its address and its size.
void CollectFiles(const Json& value, std::vector<Json>& files) {
  if (const auto inner = NestedJson(value)) return CollectFiles(*inner, files);
  if (value.is_object() && IsFileRecord(value)) {
    files.push_back(Json{{"url", value["url"]}, {"size", value.value("size", Json())}});
    return;
  }
  if (value.is_array() || value.is_object()) {
    for (const Json& member : value) CollectFiles(member, files);
  }
}

// Changes what lies at `steps`, reading through texts that hold JSON. False when it is not there. Unless `whole`, a
// text that holds an object is no place of its own: its members are.
bool ChangeAt(Json& value, std::span<const std::string> steps, const std::function<void(Json&)>& change,
              bool whole = false) {
  if (steps.empty()) {
    if (auto inner = NestedJson(value); inner && !inner->is_array() && !whole) return false;
    change(value);
    return true;
  }
  if (auto inner = NestedJson(value)) {
    if (!ChangeAt(*inner, steps, change, whole)) return false;
    value = inner->dump();
    return true;
  }
  Json* next = nullptr;
  if (value.is_object()) {
    const auto found = value.find(steps.front());
    if (found != value.end()) next = &*found;
  } else if (value.is_array() && IsWholeNumber(steps.front())) {
    const size_t index = std::stoul(steps.front());
    if (index < value.size()) next = &value[index];
  }
  return next && ChangeAt(*next, steps.subspan(1), change, whole);
}

// A list held as text is spoiled as text again.
void SpoilValue(Json& value, const Spoil& spoil) {
  std::optional<Json> list = NestedJson(value);
  Json& target = list ? *list : value;
  const bool asText = target.is_string();
  const auto number = [&](auto n) { target = asText ? Json(fmt::format("{}", n)) : Json(n); };
  switch (spoil.way) {
    case Spoil::Null:
      value = nullptr;
      return;
    case Spoil::NotANumber:
      target = "abc";
      break;
    case Spoil::BeyondInt:
      number(kBeyondInt);
      break;
    case Spoil::Enormous:
      target = asText ? Json("1e300") : Json(kEnormous);
      break;
    case Spoil::Half:
      number(0.5);
      break;
    case Spoil::ListAsObject:
      target = Json::object();
      break;
    case Spoil::ObjectAsList:
      target = Json::array();
      break;
    case Spoil::FirstDoubled:
      if (target.is_array() && !target.empty()) target.insert(target.begin(), Json(target.front()));
      break;
    case Spoil::IndexPastEnd:
      if (!asText) {
        target = std::stoll(spoil.with);
      } else if (auto& text = target.get_ref<std::string&>(); IsWholeList(text)) {
        text = text.substr(0, text.rfind(',') + 1) + spoil.with;
      } else {
        text = spoil.with;
      }
      break;
    case Spoil::OtherKindOfFile: {
      const Json other = Json::parse(spoil.with);
      target["url"] = other["url"];
      if (!other["size"].is_null()) target["size"] = other["size"];
      break;
    }
    case Spoil::EmptyList:
      target = Json::array();
      break;
    case Spoil::OneItem:
      if (target.is_array() && !target.empty()) target = Json::array({target.front()});
      break;
    case Spoil::MinusOne:
      number(-1);
      break;
    case Spoil::Zero:
      number(0);
      break;
    case Spoil::Huge:
      number(kHuge);
      break;
    default:
      target = "";
  }
  if (list) value = list->dump();
}

// A zip in memory, read and written with libzip.
Entries Unzip(const std::string& bytes) {
  zip_error_t error;
  zip_source_t* source = Packed().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? Packed().zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    if (source) Packed().zip_source_free(source);
    return {};
  }
  Entries entries;
  for (zip_int64_t index = 0; index < Packed().zip_get_num_entries(archive, 0); ++index) {
    zip_stat_t stat;
    Packed().zip_stat_index(archive, index, 0, &stat);
    std::string data(stat.size, '\0');
    zip_file_t* file = Packed().zip_fopen_index(archive, index, 0);
    if (!file) continue;
    Packed().zip_fread(file, data.data(), data.size());
    Packed().zip_fclose(file);
    entries.emplace_back(stat.name, std::move(data));
  }
  Packed().zip_discard(archive);
  return entries;
}

std::string Zip(const Entries& entries) {
  return ZipInMemory([&](zip_t& archive) {
    for (const auto& [name, data] : entries) {
      if (name.ends_with('/')) {
        Packed().zip_dir_add(&archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        continue;
      }
      Packed().zip_file_add(&archive, name.c_str(), Packed().zip_source_buffer(&archive, data.data(), data.size(), 0),
                            ZIP_FL_ENC_UTF_8);
    }
  });
}

// The skeletons of a bundle, each as its data's entry: "rig.json" beside "rig.atlas".
std::vector<std::string> SkeletonsOf(const Entries& bundle) {
  std::vector<std::string> names;
  for (const auto& [name, data] : bundle) {
    if (!name.ends_with(".json")) continue;
    const std::string stem = name.substr(0, name.size() - 5);
    if (std::ranges::any_of(bundle, [&](const auto& entry) { return entry.first == stem + ".atlas"; }))
      names.push_back(stem);
  }
  return names;
}

// Spoils the skeleton `stem` of a bundle. False when it has none such.
bool SpoilSkeleton(Entries& bundle, const std::string& stem, const Spoil& spoil) {
  if (spoil.way == Spoil::MissingSkeleton) {
    const size_t before = bundle.size();
    std::erase_if(bundle,
                  [&](const auto& entry) { return entry.first == stem + ".json" || entry.first == stem + ".atlas"; });
    return bundle.size() < before;
  }
  for (auto& [name, data] : bundle) {
    if (name != stem + ".json") continue;
    Json skeleton = Json::parse(data, nullptr, false);
    if (!skeleton.is_object()) return false;
    Json& animations = skeleton["animations"];
    if (spoil.way == Spoil::NoAnimations) {
      animations = Json::object();
    } else if (!animations.is_object() || animations.erase(spoil.animation) == 0) {
      return false;
    }
    data = skeleton.dump();
    return true;
  }
  return false;
}

}  // namespace

std::string Spoil::Name() const {
  switch (way) {
    case KeyRemoved:
      return place + " removed";
    case Null:
      return place + " set to null";
    case NotANumber:
      return place + " set to \"abc\"";
    case BeyondInt:
      return fmt::format("{} set to {}", place, kBeyondInt);
    case Enormous:
      return place + " set to 1e300";
    case Half:
      return place + " set to 0.5";
    case ListAsObject:
      return place + " made an object";
    case ObjectAsList:
      return place + " made a list";
    case FirstDoubled:
      return place + " with its first item doubled";
    case IndexPastEnd:
      return fmt::format("{} set one past its list, to {}", place, with);
    case OtherKindOfFile:
      return fmt::format("{} pointing at {}", place, Json::parse(with, nullptr, false).value("url", std::string()));
    case EmptyList:
      return place + " emptied";
    case OneItem:
      return place + " cut to one item";
    case MinusOne:
      return place + " set to -1";
    case Zero:
      return place + " set to 0";
    case Huge:
      return fmt::format("{} set to {}", place, kHuge);
    case EmptyText:
      return place + " set to \"\"";
    case NoAnimations:
      return "the skeleton " + place + " without animations";
    case WithoutAnimation:
      return fmt::format("the skeleton {} without the animation \"{}\"", place, animation);
    case MissingSkeleton:
      return "the skeleton " + place + " missing from its bundle";
  }
  return place;
}

std::vector<Spoil> SpoilsOfReply(std::string_view body) {
  Json reply = Json::parse(body, nullptr, false);
  std::vector<Spoil> spoils;
  if (reply.is_object() || reply.is_array()) Collect(reply, "", spoils);
  std::vector<Json> files;
  CollectFiles(reply, files);
  // Each record points at the first file of another kind, and keeps its own name.
  std::erase_if(spoils, [&](Spoil& spoil) {
    if (spoil.way != Spoil::OtherKindOfFile) return false;
    Json record;
    if (!ChangeAt(reply, Steps(spoil.place), [&](Json& value) { record = value; })) return true;
    const std::string kind = ExtensionOf(record.value("url", std::string()));
    const auto other = std::ranges::find_if(
        files, [&](const Json& file) { return ExtensionOf(file["url"].get<std::string>()) != kind; });
    if (other == files.end()) return true;
    spoil.with = other->dump();
    return false;
  });
  return spoils;
}

std::vector<Spoil> SpoilsOfPackage(const std::string& package) {
  std::vector<Spoil> spoils;
  for (const auto& [entry, bytes] : Unzip(package)) {
    const Entries bundle = Unzip(bytes);
    for (const std::string& stem : SkeletonsOf(bundle)) {
      const std::string place = entry + std::string(kInBundle) + stem;
      spoils.push_back({.way = Spoil::NoAnimations, .place = place});
      const auto data = std::ranges::find(bundle, stem + ".json", &Entries::value_type::first);
      const Json skeleton = Json::parse(data->second, nullptr, false);
      if (skeleton.is_object() && skeleton.contains("animations") && skeleton["animations"].is_object()) {
        for (const auto& [name, animation] : skeleton["animations"].items())
          spoils.push_back({.way = Spoil::WithoutAnimation, .place = place, .animation = name});
      }
      spoils.push_back({.way = Spoil::MissingSkeleton, .place = place});
    }
  }
  return spoils;
}

std::optional<std::string> Spoiled(std::string_view body, const Spoil& spoil) {
  if (spoil.way >= Spoil::NoAnimations) {
    const size_t cut = spoil.place.find(kInBundle);
    if (cut == std::string::npos) return std::nullopt;
    const std::string entry = spoil.place.substr(0, cut), stem = spoil.place.substr(cut + 1);
    Entries package = Unzip(std::string(body));
    for (auto& [name, bytes] : package) {
      if (name != entry) continue;
      Entries bundle = Unzip(bytes);
      if (!SpoilSkeleton(bundle, stem, spoil)) return std::nullopt;
      bytes = Zip(bundle);
      return Zip(package);
    }
    return std::nullopt;
  }
  Json reply = Json::parse(body, nullptr, false);
  if (reply.is_discarded()) return std::nullopt;
  const std::vector<std::string> steps = Steps(spoil.place);
  if (spoil.way == Spoil::KeyRemoved) {
    if (steps.empty()) return std::nullopt;
    bool removed = false;
    const auto remove = [&](Json& holder) {
      std::optional<Json> inner = NestedJson(holder);
      Json& object = inner ? *inner : holder;
      removed = object.is_object() && object.erase(steps.back()) > 0;
      if (inner) holder = inner->dump();
    };
    if (!ChangeAt(reply, std::span(steps).first(steps.size() - 1), remove, true) || !removed) return std::nullopt;
    return reply.dump();
  }
  const bool whole = spoil.way == Spoil::Null || spoil.way == Spoil::ObjectAsList;
  if (!ChangeAt(reply, steps, [&](Json& value) { SpoilValue(value, spoil); }, whole)) return std::nullopt;
  return reply.dump();
}

}  // namespace tumbo::demo
