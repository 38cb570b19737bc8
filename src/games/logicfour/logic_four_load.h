// The loader of the logic-four theme's list: the levels, the stories with all their pages and the skins, one file at a
// time into their own folder, then the map's pictures, and then the level map.
#pragma once

#include "download/loader.h"
#include "download/manifest.h"
#include "engine/scene/scenes.h"

namespace tumbo {

class LogicFourLoad : public download::Loader {
 protected:
  Routine Load() override;

 private:
  // Each of these gives false after it has ended the load with a message.
  Task<bool> Request();
  Task<bool> StoryList();
  Task<bool> StoryDetails();
  Task<bool> SkinList();
  // Enters a file into the manifest under its key, and refuses a key that leaves the folder or names two files.
  bool AddFile(const std::string& key, FileRecord& file);
  // The reply of a request for one of the lists, or nothing after the quit dialog.
  Task<std::optional<ResData>> GetList(std::string path, const char* logLine);
  bool Refuse(const std::string& error);
  void SliderComplete();

  download::Manifest manifest;
  std::optional<SceneLoad> list;
};

}  // namespace tumbo
