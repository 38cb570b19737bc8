// Tries whether the log account and a log store accept writes. Real behaviour events go through reporting/.
#pragma once

#include <string>

namespace tumbo {

class KivUpLoadBILog {
 public:
  static KivUpLoadBILog& ins();

  // Puts one fixed item into that store, and returns at once.
  void UploadAliyunBILog(std::string logStoreStr) const;
};

}  // namespace tumbo
