/*
 * Runs ZipWrapper once in each direction on fixed paths below the engine's data folder, with
 * callbacks that write the entries to the log. The two directions are independent: the archive
 * that Test_Zip writes is not the one that Test_UnZip opens.
 */
#include "download/test_zip_wrapper.h"

#include "core/paths.h"
#include "core/zip_wrapper.h"
#include "engine/base/log.h"

namespace tumbo {
namespace {

// Gives the log a capitalised word, where formatting the bool itself would print "true" or
// "false".
const char* Word(bool flag) { return flag ? "True" : "False"; }

struct PackingLog : ZipWrapper::ZipCallback {
  bool OnPreZip(const ZipEntry& entry) override {
    Log("预压缩 Name： {}", entry.name);
    Log("预压缩 IsFile：{}", Word(!entry.isFolder()));
    return true;
  }
  void OnPostZip(const ZipEntry& entry) override { Log("OnPostZip Name： {}", entry.name); }
  void OnFinished(bool result) override { Log("解压结果 _result： {}", Word(result)); }
};

// Replaces just the two calls made per entry; whatever else LoggingUnzipCallback does stays in
// force.
struct UnpackingLog : LoggingUnzipCallback {
  bool OnPreUnzip(const ZipEntry& entry) override {
    Log("预解压  名字 ： {}", entry.name);
    Log("预解压  IsFile：{}", Word(!entry.isFolder()));
    return true;
  }
  void OnPostUnzip(const ZipEntry& entry) override { Log("预解压 Name： {}", entry.name); }
};

}  // namespace

void Test_ZipWrapper::Test_Zip(const std::string& password) {
  const std::string folder = Tools::EngineDataFolder();
  PackingLog log;
  ZipWrapper::Zip({folder + "/ZIPTest/Folder", folder + "/ZIPTest/TestFile.txt"}, folder + "/zipTest.zip", password,
                  &log);
}

void Test_ZipWrapper::Test_UnZip() {
  const std::string folder = Tools::EngineDataFolder();
  UnpackingLog log;
  ZipWrapper::UnzipFile(folder + "/AssetBundle.zip", folder + "/UnZip", "", &log);
}

}  // namespace tumbo
