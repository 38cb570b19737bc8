// The fixture of the loaders' tests: lessons made of tiny files, a bare loading scene, and games that do nothing.
#pragma once

#include "core/paths.h"
#include "download/loader.h"
#include "engine/graphics/text.h"
#include "engine/io/store.h"
#include "engine/io/zip.h"
#include "tests/support/module/module_test.h"

namespace tumbo {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Members = Json::Object;
using Items = Json::Array;

// Fetches the next question as a course game does.
struct IdleGame : SingletonBaseUI<IdleGame> {
  void OnStart() override;
};

class LoaderTest : public ModuleTest {
 protected:
  static constexpr char kFileBytes[] = "0123456789";

  // File records of files that the server has. A package holds the one file "<name>.ab", or `entry`.
  Json File(const std::string& name, const std::string& bytes = kFileBytes);
  Json Package(const std::string& name, const std::string& entry = {});
  static Json Question(int id, const std::string& quesType, Members content, const std::string& subType = "1");
  // Makes them the answer to every request for questions. `more` holds further members of the lesson.
  void Serve(Items questions, Members data = {}, Members more = {});
  // Serves a whole lesson document instead, as lesson.h describes it.
  void ServeLesson(const Json& lesson);

  // A new run, which waits in the loading scene.
  void Begin(const demo::Fields& changes = {});
  Component& Add(std::string_view loader);
  void Stall(const std::string& file, demo::Fault::Kind kind = demo::Fault::Stall);
  void Release();

  // The names of the files requested in this run, in order.
  std::vector<std::string> Fetched() const;
  // The files in a folder of the data folder.
  std::vector<std::string> FilesIn(const std::string& folder) const;
  bool Exists(const std::string& path) const { return fs::exists(data / path); }
  Json::Array Record(const std::string& folder = "") const;
  // The text of the dialog that comes up within a few seconds, provided that it leaves no way but out.
  std::string FatalDialog();
  bool DialogShown() const;
  Slider& bar() const { return *FindNode("LoadView")->Find("Slider")->Get<Slider>(); }
};

}  // namespace tumbo
