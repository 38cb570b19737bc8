// The blind box's loader: the draw counts, the card catalogue and the card screens' shared files, all fetched into one
// folder before the cards open. The challenge list runs it too, in silence, so that the cards are fresh on arrival.
#pragma once

#include "download/course/draw_count.h"
#include "download/job.h"
#include "download/loader.h"

namespace tumbo {

class NetWorkLoadDWK : public download::Loader {
 public:
  // Shows nothing in preload mode.
  void ErrorQuit(const std::string& error) override;

  // The key under which the last run's files are listed, and the scene that it opens.
  static constexpr char kScene[] = "BlindBox";

 private:
  Routine Load() override;
  struct History {
    std::vector<std::string> versionMonths;
    std::vector<download::CourseEntry> courses;
  };
  // The child's courses, repeats kept; none after ErrorQuit.
  std::optional<History> Request();
  // Reads a reply into Main, and enters its files. False after ErrorQuit.
  bool DataHandle(const std::string& jsonText, const std::string& interfaceUrl,
                  const std::vector<std::string>& versionMonthList);
  // Enters one file into the manifest, and tells the record where it will lie.
  void AutomationGameDownload(FileRecord& record);
  void ClearExpireFile(const std::string& key);
  void ProgressBar(download::Progress progress);

  // The loading scene's slider and text are shown only when the child sees them.
  const bool screenMode = main.isSpecialTheme == "3";
  download::Manifest manifest;
  std::vector<download::Package> packages;
  std::vector<std::string> DownLoadFile;
  int ZipNumber = 0;
  std::optional<download::Progress> started;
};

}  // namespace tumbo
