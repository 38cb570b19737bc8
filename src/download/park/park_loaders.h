// The loaders of the character parks' lists: the first park's word list with its pictures, and the revamped park's
// year, level and month resources ahead of its level map.
#pragma once

#include "download/loader.h"

namespace tumbo {

// Asks for the three themes of the first park at once, fetches the pictures that the run has not fetched yet, and
// opens the level list or, when the child asked for it, the trophy gallery.
class WordListDownload : public download::Loader {
 public:
  Routine PostRequestGetToken(std::string version, std::string themeId);
  // Registers a theme's pictures in the park's file table and fetches those it did not know.
  void DataTransformation(const std::string& themeId);
  // Fetches one file and checks its size. Nothing in the park asks for it.
  Routine CNWordDownload(std::string url, int64_t size, std::string downloadPath);
  // Unpacks a park package into the park's bundle folder.
  void CNWResUnZip(const std::string& path);
  // Fetches the test picture of the settings, which nothing in the module asks for.
  void DownLoadFileRequest();

 private:
  Routine Load() override;
  Routine Fetch(download::Manifest manifest);
  void Fail(const std::string& error);
  void OpenWhenDone();

  int FilesNumber = 0, DownloadNumber = 0, DFilesNumber = 0;
  int replies = 0, jobs = 0;
  bool failed = false, opened = false;
};

}  // namespace tumbo
