/*
 * Gives file records their wire fields by name, and finds the files inside a record. A record type
 * passes its key list to VisitKeys, which matches the keys to the members that FileRecord holds
 * for all of them. Readers, writers and ForEachFile then go through the same Visit.
 */
#include "core/model/file_records.h"

#include "engine/base/strings.h"

namespace tumbo {

void FileRecord::Visit(const FieldVisitor& visit) {
  VisitKeys("name url ext fileName size localPath key answer isSame position month", visit);
}

void FileRecord::VisitKeys(std::string_view keys, const FieldVisitor& visit) {
  const std::pair<std::string_view, Field> members[] = {
      {"name", &name},           {"url", &url}, {"ext", &ext},       {"fileName", &fileName}, {"size", &size},
      {"localPath", &localPath}, {"key", &key}, {"answer", &answer}, {"isSame", &isSame},     {"position", &position},
      {"month", &month},
  };
  // The order of `keys` sets the order of the visits, and so of the written members. A key that no
  // member has is skipped without notice.
  for (const std::string& wanted : Split(keys, ' ')) {
    for (const auto& [each, field] : members) {
      if (each == wanted) visit(each, field);
    }
  }
}

void model::HotRes::Visit(const FieldVisitor& visit) {
  VisitKeys("name fileName url localPath ext size key", visit);
  visit("hotEffect", &hotEffect);
  visit("hotCartoon", &hotCartoon);
  visit("hotPic", &hotPic);
  visit("isTransition", &isTransition);
  visit("animationIsTransition", &animationIsTransition);
}

void ForEachFile(Record& record, const std::function<void(std::string_view, FileRecord&)>& visit) {
  FieldVisitor walk = [&](std::string_view key, Field field) {
    if (AnyList** list = std::get_if<AnyList*>(&field)) {
      for (size_t i = 0; i < (*list)->Count(); ++i) walk(key, (*list)->Item(i));
    } else if (Record** nested = std::get_if<Record*>(&field)) {
      // A file comes before the files in it: first a HotRes under `hotResList`, then its
      // `hotCartoon` and `hotPic`. A Boxed record is no FileRecord and is only walked through,
      // which makes it if it is unmade and gives a shared one its own copy.
      if (auto* file = dynamic_cast<FileRecord*>(*nested)) visit(key, *file);
      (*nested)->Visit(walk);
    }
  };
  record.Visit(walk);
}

}  // namespace tumbo
