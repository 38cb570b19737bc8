/*
 * Checks the zip wrapper through its results, the order of its callbacks and what it leaves on
 * disk. Each test works in a scratch folder, and a Recorder passed to the call writes down each
 * callback as a line of text. Packing and unpacking both report their end through OnFinished, so
 * the last recorded line tells how the call went.
 */
#include "core/zip_wrapper.h"

#include <sstream>

#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

// The hooks before an entry return true through the comma operator, so no entry is turned down.
// The one OnFinished overrides the function of both base classes.
struct Recorder : ZipWrapper::ZipCallback, ZipWrapper::UnzipCallback {
  std::vector<std::string> calls;
  bool OnPreZip(const ZipEntry& entry) override { return calls.push_back("pre " + entry.name), true; }
  void OnPostZip(const ZipEntry& entry) override { calls.push_back("post " + entry.name); }
  bool OnPreUnzip(const ZipEntry& entry) override { return calls.push_back("pre " + entry.name), true; }
  void OnFinished(bool result) override { calls.push_back(result ? "finished" : "failed"); }
};

class ZipWrapperTest : public EngineTest {
 protected:
  std::string At(std::string_view name) const { return (folder.path() / name).string(); }
  ScratchFolder folder;
};

// The paths are handled in order and the run stops at the missing one: a.txt gets both callbacks,
// b.txt gets none. The file that stood at the target before must not be readable as an archive
// afterwards.
TEST_F(ZipWrapperTest, AMissingPathFailsSilentlyAtOnceAndLeavesNoArchive) {
  ASSERT_TRUE(WriteFile(At("a.txt"), "a") && WriteFile(At("b.txt"), "b") && WriteFile(At("out.zip"), "an older one"));
  Recorder recorder;
  // Drops what the setup logged, so that the check below sees only the lines of the call itself.
  log.clear();
  EXPECT_FALSE(ZipWrapper::Zip({At("a.txt"), At("missing"), At("b.txt")}, At("out.zip"), "", &recorder));
  EXPECT_THAT(recorder.calls, ElementsAre("pre a.txt", "post a.txt", "failed"));
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_FALSE(ZipReader::Open(At("out.zip")));
}

TEST_F(ZipWrapperTest, AFolderLeavesOutAFileItCannotRead) {
  ASSERT_TRUE(WriteFile(At("Folder/b.txt"), "b") && WriteFile(At("Folder/Sub/c.txt"), "c"));
  // A link to nowhere is listed by the folder but cannot be opened. It therefore gets a "pre" line
  // and no "post" line, while the run goes on and still ends as finished.
  fs::create_symlink(At("nowhere"), At("Folder/a.txt"));
  Recorder recorder;
  EXPECT_TRUE(ZipWrapper::Zip({At("Folder")}, At("out.zip"), "", &recorder));
  EXPECT_THAT(recorder.calls, ElementsAre("pre Folder/", "pre Folder/a.txt", "pre Folder/b.txt", "post Folder/b.txt",
                                          "pre Folder/Sub/", "pre Folder/Sub/c.txt", "post Folder/Sub/c.txt",
                                          "post Folder/Sub/", "post Folder/", "finished"));
  EXPECT_TRUE(Logged("[ZipUtility.ZipFile]: "));
  // The four entries are Folder/, b.txt, Sub/ and Sub/c.txt; folders count as entries of their
  // own.
  EXPECT_EQ(ZipReader::Open(At("out.zip"))->entries().size(), 4);
}

// The path, stream and byte forms are all given data that is no archive. Each must fail, yet leave
// its target folder behind, here two levels deep.
TEST_F(ZipWrapperTest, EveryFormMakesTheTargetFolderBeforeItReadsTheArchive) {
  const std::string damaged = "not an archive";
  ASSERT_TRUE(WriteFile(At("damaged.zip"), damaged));
  std::istringstream stream(damaged);
  // This is only a view, so the string it was made from has to live as long as the forms do.
  const auto bytes = std::as_bytes(std::span(damaged));
  const std::function<bool(const std::string&)> forms[] = {
      [&](const std::string& to) { return ZipWrapper::UnzipFile(At("damaged.zip"), to); },
      [&](const std::string& to) { return ZipWrapper::UnzipFile(stream, to); },
      [&](const std::string& to) { return ZipWrapper::UnzipFile(bytes, to); },
  };
  for (size_t i = 0; i < std::size(forms); ++i) {
    const std::string target = At(fmt::format("target{}/inner", i));
    EXPECT_FALSE(forms[i](target));
    EXPECT_TRUE(fs::is_directory(target)) << i;
  }

  Recorder recorder;
  // A missing archive file is noticed earlier than a damaged one: the call ends before the target
  // folder is made.
  EXPECT_FALSE(ZipWrapper::UnzipFile(At("missing.zip"), At("never"), "", &recorder));
  EXPECT_THAT(recorder.calls, ElementsAre("failed"));
  EXPECT_FALSE(fs::exists(At("never")));
  EXPECT_TRUE(Logged("解压错误: "));
}

}  // namespace
}  // namespace tumbo
