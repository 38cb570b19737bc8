#include "demo/server/spoil.h"

#include <fmt/format.h>
#include <zip.h>

#include <functional>
#include <span>

#include "demo/server/catalogue.h"
#include "demo/server/zip_writer.h"

namespace tumbo::demo {
namespace {

constexpr int kHuge = 1'000'000;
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

void Collect(const Json& value, const std::string& place, std::vector<Spoil>& spoils) {
  const auto add = [&](std::initializer_list<Spoil::Way> ways) {
    for (const Spoil::Way way : ways) spoils.push_back({.way = way, .place = place});
  };
  if (const auto inner = NestedJson(value)) return Collect(*inner, place, spoils);
  if (value.is_string()) {
    if (IsWholeNumber(value.get_ref<const std::string&>())) add({Spoil::MinusOne, Spoil::Zero, Spoil::Huge});
    return add({Spoil::EmptyText});
  }
  if (value.is_number()) return add({Spoil::MinusOne, Spoil::Zero, Spoil::Huge});
  if (value.is_array()) {
    if (value.empty()) return;
    add({Spoil::EmptyList});
    if (value.size() > 1) add({Spoil::OneItem});
    // The other items are of the same model as the first.
    return Collect(value.front(), place + "/0", spoils);
  }
  if (!value.is_object() || IsFileRecord(value)) return;
  for (const auto& [key, member] : value.items()) Collect(member, place + Step(key), spoils);
}

// Changes what lies at `steps`, reading through texts that hold JSON. False when it is not there.
bool ChangeAt(Json& value, std::span<const std::string> steps, const std::function<void(Json&)>& change) {
  if (steps.empty()) {
    if (auto inner = NestedJson(value); inner && !inner->is_array()) return false;
    change(value);
    return true;
  }
  if (auto inner = NestedJson(value)) {
    if (!ChangeAt(*inner, steps, change)) return false;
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
  return next && ChangeAt(*next, steps.subspan(1), change);
}

// A list held as text is spoiled as text again.
void SpoilValue(Json& value, Spoil::Way way) {
  std::optional<Json> list = NestedJson(value);
  Json& target = list ? *list : value;
  const bool asText = target.is_string();
  const auto number = [&](int n) { target = asText ? Json(std::to_string(n)) : Json(n); };
  switch (way) {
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
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    return {};
  }
  Entries entries;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    zip_stat_t stat;
    zip_stat_index(archive, index, 0, &stat);
    std::string data(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) continue;
    zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    entries.emplace_back(stat.name, std::move(data));
  }
  zip_discard(archive);
  return entries;
}

std::string Zip(const Entries& entries) {
  return ZipInMemory([&](zip_t& archive) {
    for (const auto& [name, data] : entries) {
      if (name.ends_with('/')) {
        zip_dir_add(&archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        continue;
      }
      zip_file_add(&archive, name.c_str(), zip_source_buffer(&archive, data.data(), data.size(), 0), ZIP_FL_ENC_UTF_8);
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
  const Json reply = Json::parse(body, nullptr, false);
  std::vector<Spoil> spoils;
  if (reply.is_object() || reply.is_array()) Collect(reply, "", spoils);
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
  if (!ChangeAt(reply, steps, [&](Json& value) { SpoilValue(value, spoil.way); })) return std::nullopt;
  return reply.dump();
}

}  // namespace tumbo::demo
