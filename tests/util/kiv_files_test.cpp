/*
 * Checks the helpers for files, archives, saved models, fetched pictures and signed download
 * addresses. Archive calls report through a callback, and the fixture gathers those reports in
 * order, so a test can check them all at its end. Most of the tests work in the data folder.
 */
#include "core/paths.h"
#include "engine/graphics/image.h"
#include "tests/support/module/module_test.h"
#include "util/kiv_assets.h"
#include "util/kiv_numbers.h"
#include "util/kiv_storage.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

struct KivFiles : ModuleTest {
  std::vector<bool> results;
  // Keeps a pointer to the fixture, so it must not be called once the test is over.
  const std::function<void(bool)> note = [this](bool result) { results.push_back(result); };
  const std::string archive = data / "a.zip";

  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    // The reader is declared in the loop's head so that it outlives the entries being walked. The
    // archive must exist and open, as nothing is checked here.
    for (const auto zip = ZipReader::Open(archive); const ZipEntry& entry : zip->entries()) names.push_back(entry.name);
    return names;
  }
};

TEST_F(KivFiles, AFolderIsZippedWithoutMetaFilesAndLeavesAnUnreadableFileOut) {
  for (const char* name : {"a/x.png", "a/x.png.meta", "a/b/y.png"}) ASSERT_TRUE(WriteFile(data / name, name));
  KivTool::ZipFile({data / "a"}, archive, note);
  EXPECT_THAT(Entries(), ElementsAre("a/", "a/x.png", "a/b/", "a/b/y.png"));
  fs::create_symlink("nowhere", data / "a/broken");
  // The link leads nowhere, yet zipping still reports success. The same list again also shows that
  // the archive was replaced, not added to.
  KivTool::ZipFile({data / "a"}, archive, note);
  EXPECT_THAT(Entries(), ElementsAre("a/", "a/x.png", "a/b/", "a/b/y.png"));
  KivTool::UnZipFile(archive, data / "out", note);
  EXPECT_EQ(*ReadFile(data / "out/a/b/y.png"), "a/b/y.png");
  EXPECT_THAT(results, ElementsAre(true, true, true));
}

TEST_F(KivFiles, UnzippingRefusesAnEscapeAndAFileWithoutItsFolder) {
  // The first name climbs out of the target folder; the second lies in a folder that has no entry
  // of its own in the archive.
  for (const char* name : {"../evil.txt", "sub/evil.txt"}) {
    ASSERT_TRUE(WriteZip(archive, {{name, "!"}}));
    KivTool::UnZipFile(archive, data / "out", note);
    EXPECT_FALSE(fs::exists(data / "out" / name));
  }
  EXPECT_THAT(results, ElementsAre(false, false));
}

TEST_F(KivFiles, FilesAndModelsComeBackAsTheyWereSaved) {
  KivTool::SaveBytesToFile("0123456789", "a", "x/y");
  // Six bytes over the ten saved before, so remains of the longer file would show up below.
  // Loading as a string drops the byte order mark, loading as bytes keeps it.
  KivTool::SaveStringToFile("\xEF\xBB\xBF猫", "a", "x/y");
  EXPECT_EQ(KivTool::LoadStringFromFile("a", "x/y"), "猫");
  EXPECT_EQ(KivTool::LoadBytesFromFilePath(data / "Download/x/y/a"), "\xEF\xBB\xBF猫");
  // What cannot be read is one zero byte.
  EXPECT_EQ(KivTool::LoadBytesFromFilePath(data / "missing"), std::string(1, '\0'));
  EXPECT_EQ(KivTool::LoadBytesFromFilePath(data / "Download/x"), std::string(1, '\0'));

  model::Challengeresult result;
  result.id = 7;
  // The folder given for a model has no effect: it is saved under one name and found again under
  // another.
  KivTool::SaveModelToFile(result, "model.json", "ignored");
  EXPECT_EQ(*ReadFile(data / "model.json"), R"({"id":7,"result":null})");
  EXPECT_EQ(KivTool::LoadModelFromFile<model::Challengeresult>("model.json", "other")->id, 7);
  EXPECT_FALSE(KivTool::JsonStringToModel<model::Challengeresult>("{"));
}

TEST_F(KivFiles, PackagedAndWebPicturesReplaceTheBlankAndAreFetchedOnce) {
  const std::string url = server.AddFile("a.png", EncodePng(Bitmap(100, 100, kWhite)));
  Image& image = Spawn<Image>();
  for (int i = 0; i < 2; ++i) {
    KivTool::GetOLImage(image.node(), url);
    // Lets the first fetch finish, so the second request can be served without asking the server
    // again.
    RunFrames(2);
    EXPECT_EQ(image.sprite().border, (Insets{40, 40, 40, 42}));
  }
  EXPECT_EQ(server.Count("*.png"), 1u);

  TextureRef packaged;
  constexpr auto kBlank = "Resources/KivUtility/Images/kivblank.png";
  KivTool::GetLocalTexture(image.node(), kBlank, false,
                           {owner, [&](const TextureRef& texture) { packaged = texture; }});
  EXPECT_TRUE(RunUntil([&] { return packaged != nullptr; }, 1));
  EXPECT_TRUE(ReadFile(KivTool::OnlyReadPath(kBlank)));
}

TEST_F(KivFiles, ASignatureCoversPathTimeAndKeyAndIsNotLogged) {
  // In milliseconds; the signed address carries it in seconds, as 1700000000.
  settings.startUnixMillis = 1'700'000'000'000;
  settings.cdnOrigin = "https://cdn.example";
  settings.cdnPrivateKey = "key";
  Reopen();
  const std::string digest = "99dc0158691a09d8bfb903546932b376";
  EXPECT_EQ(KivTool::EncryptDownloadURL("https://cdn.example/a/b.zip"),
            "https://cdn.example/a/b.zip?auth_key=1700000000-0-0-" + digest);
  EXPECT_FALSE(Logged(digest));
  // The digits are joined and the sign and point dropped. A number too large for an int, as in the
  // next line, gives 0.
  EXPECT_EQ(KivTool::GetNumberFromString("x-4.2"), 42);
  EXPECT_EQ(KivTool::GetNumberFromString("99999999999"), 0);
}

}  // namespace
}  // namespace tumbo
