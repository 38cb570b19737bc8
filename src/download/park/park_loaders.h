// The loaders of the character parks' lists: the first park's word list with its pictures, and the revamped park's
// year, level and month resources ahead of its level map.
#pragma once

#include "download/job.h"
#include "download/loader.h"
#include "engine/scene/scenes.h"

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

// Reads the revamped park's months, fetches the year's, the level cartoons' and each month's files group by group,
// unpacks the year's and the months' packages, and lets the level map open.
class NetWorkLoadChineseCharacter : public download::Loader {
 private:
  struct Group {
    std::vector<std::string> keys;
    void Add(download::Manifest& manifest, const std::string& key, FileRecord& record);
  };
  // The record that the passes write: the year's group, the level cartoons' and one for each month.
  struct ResumeFromPoint {
    Group dicForVersion_year, dicForLevelCartoon;
    std::vector<std::pair<std::string, Group>> dic_Cur;  // By month, in the order of the level map.
  };

  Routine Load() override;
  Routine Request();
  // False after ErrorQuit.
  bool monthResume();
  bool EnterGameInfo(const std::string& reply);
  // The year's, the months' and the level cartoons' files and packages.
  bool ReadManifests(const ResData& data, std::vector<model::ChineseCharactermonthCartoon>& matched);
  void GetDetails() const;
  Routine Download();
  Routine SaveJson(const download::Job& job);
  void SliderComplete();
  std::string PackageFolder(const std::string& label) const;

  std::vector<std::string> currmonthList, themeIds;
  std::string pathFile, currYear;
  download::Manifest manifest;
  ResumeFromPoint resumeFromPoint;
  SceneLoad async;
};

}  // namespace tumbo
