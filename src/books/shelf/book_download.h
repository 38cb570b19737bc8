// The download of one picture book: its files into the book's folder with a resume record, a question before a new
// book comes over mobile data, the unpacking of its pages, and the opening of its reader.
//
//   main.bookID = "77"; levelProgress.CurrQuesIndex = position + 1;
//   node.Add<DownLoadBooks>().Init(position, /*fromBookShelf=*/true, /*isPeriphery=*/false);
#pragma once

#include "download/job.h"
#include "download/loader.h"

namespace tumbo {

class DownLoadBooks : public download::Loader {
 public:
  // The starter has put the book at `index` of Main::testDetails, its list reply in Main::jsonText, its id in
  // Main::bookID and index + 1 in CurrQuesIndex.
  void Init(int index, bool fromBookShelf, bool isPeriphery);
  // The shelf's prompt was confirmed for the book at `index`.
  void Temp(int index);
  void ErrorQuit(const std::string& error) override;

  int curr_Index = -1;

 protected:
  void OnCreate() override;
  void OnStart() override {}
  Routine Load() override;
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 private:
  // `reply` is the kept list, read again.
  std::optional<download::Order> DataHandle(Result<GameJsonModel> reply);
  // Whether the child may go on, which asks first for a new book off Wi-Fi.
  Task<bool> Consent(int64_t bytes);
  Task<bool> Finish(download::Job& job);
  void SliderComplete();
  Routine DressSlider();
  void CleanUp();

  bool fromBookShelf = false, isPeriphery = false, packageMissing = false;
  std::string pathFile, coverPath, edition, theme;
  std::optional<bool> answer;
};

}  // namespace tumbo
