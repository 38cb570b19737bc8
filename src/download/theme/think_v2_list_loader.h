// The loader of the second-generation thinking map's art: the router has put the list's one question in place, and
// this fetches the pictures and sounds of its resource content, one at a time with a resume record, then opens the
// list.
#pragma once

#include "download/loader.h"

namespace tumbo {

class NetWorkLoadThinkGameV2Fixed : public download::Loader {
 public:
  static std::string Folder();

  void ErrorQuit(const std::string& error) override;

 private:
  Routine Load() override;
};

}  // namespace tumbo
