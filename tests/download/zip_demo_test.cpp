/*
 * Packs a small folder with Test_Zip, then has a spawned Test_ZipWrapper unpack it again.
 */
#include "download/test_zip_wrapper.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

TEST_F(ModuleTest, TheZipDemonstrationUnpacksWhatItPacked) {
  const fs::path folder = data / "project";
  fs::create_directory(folder);
  // The link puts the packaged folder inside project, so that the folders used beside it belong to
  // this test.
  fs::create_directory_symlink(settings.packagedFolder, folder / "packaged");
  settings.packagedFolder = folder / "packaged";
  Reopen();
  ASSERT_TRUE(WriteFile(folder / "ZIPTest/Folder/a.txt", "a") && WriteFile(folder / "ZIPTest/TestFile.txt", "b"));
  Test_ZipWrapper::Test_Zip("");
  // The component unpacks AssetBundle.zip, not the name that Test_Zip writes.
  fs::rename(folder / "zipTest.zip", folder / "AssetBundle.zip");
  Spawn<Test_ZipWrapper>();
  RunFrames(1);
  EXPECT_TRUE(fs::exists(folder / "UnZip/Folder/a.txt") && fs::exists(folder / "UnZip/TestFile.txt"));
  EXPECT_TRUE(Logged("预解压 Name： Folder/a.txt"));
}

}  // namespace
}  // namespace tumbo
