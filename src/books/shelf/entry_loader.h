// The picture-book theme's loader: the child's nickname, the lists of editions and months, the book list and its
// covers; then the shelf, or the one book that the host named.
#pragma once

#include "download/loader.h"

namespace tumbo {

class NetWorkResumeTest : public download::Loader {
 protected:
  Routine Load() override;

 private:
  void SendEntrySource() const;
  Routine NickNameRequest();
  // False after ErrorQuit.
  bool BuildEditionLists();
  Task<bool> HandleReply(std::string body);
  // Index of the single book in Main::testDetails, or none after ErrorQuit.
  std::optional<int> ChooseBook();
  void OpenBook(int position);

  bool PeripheryShelf = false;
};

}  // namespace tumbo
