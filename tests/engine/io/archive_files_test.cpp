// Archives made by the zip tools that servers and people use, read as those tools read them.
#include <random>

#include "engine/base/limits.h"
#include "engine/io/bundle.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Field;

// Names in GBK without the UTF-8 flag, as zip tools on Chinese Windows write them, and in UTF-8 with the flag.
constexpr std::string_view kZipper = R"(
import sys, zipfile

class Gbk(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode('gbk'), self.flag_bits

with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as archive:
    for name in ['课文/', '课文/小猫.txt', '表.txt']:
        data = b'' if name.endswith('/') else name.encode('utf-8') * 50
        archive.writestr(Gbk(name) if sys.argv[1] == 'gbk' else zipfile.ZipInfo(name), data)
)";

// Each test packs the files that the constructor lays under data / "files" with an outside tool,
// then compares what ZipReader gives back with those same files.
class ArchiveFiles : public EngineTest {
 protected:
  ArchiveFiles() {
    EXPECT_TRUE(WriteFile(data / "zipper.py", std::string(kZipper)));
    fs::create_directories(data / "files/课文");
    EXPECT_TRUE(WriteFile(data / "files/课文/小猫.txt", std::string(3000, 'm')));
    std::string noise;
    // 7919 and 251 share no factor, so the bytes run through 251 values and then repeat: long
    // enough to be worth compressing, and the same on every run.
    for (int i = 0; i < 70000; ++i) noise += static_cast<char>(i * 7919 % 251);
    EXPECT_TRUE(WriteFile(data / "files/noise.bin", noise));
    // Bytes that no method shrinks, which the tools then store as they are.
    std::mt19937 random(35);
    std::string bytes(100000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    fs::create_directories(data / "files/assets");
    EXPECT_TRUE(WriteFile(data / "files/assets/random.bin", bytes));
    EXPECT_TRUE(WriteFile(data / "files/c.txt", "abc"));
  }

  // The command runs in the data folder, so its paths are relative to that, and it has to leave
  // its archive there under `name`.
  fs::path Make(const std::string& name, const std::string& command) {
    RunTool(command, data.path());
    return data / name;
  }

  // Every entry written under a fresh folder, or the first failure.
  Result<fs::path> ExtractAll(const fs::path& archive, const std::string& password = {}) {
    // The folder is named after the archive's stem, aes.zip giving out-aes, so archives unpacked
    // in one test need different stems to stay apart.
    const fs::path folder = data / ("out-" + archive.stem().string());
    fs::create_directories(folder);
    auto zip = ZipReader::Open(archive, password);
    if (!zip) return zip.failure();
    for (size_t i = 0; i < zip->entries().size(); ++i) {
      // Entries go out in archive order, and Extract does not make a missing parent folder, so a
      // folder's own entry has to come before the files in it.
      if (auto written = zip->Extract(i, folder); !written) return written.failure();
    }
    return folder;
  }

  // The files under `folder` with their bytes, by name.
  static std::map<std::string, std::string> Tree(const fs::path& folder) {
    // Folders themselves are left out, so an empty one makes no difference. The map sorts by
    // relative path, which lets two trees compare equal whatever order the disk lists them in.
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
      if (item.is_regular_file()) tree[fs::relative(item.path(), folder).string()] = *ReadFile(item.path());
    }
    return tree;
  }
};

TEST_F(ArchiveFiles, EncryptedArchivesOfEveryKindUnpackByteForByte) {
  struct Case {
    std::string name, command;
  };
  // Between them the cases cover the three AES key lengths, entries stored without compression
  // (-mx0), and the older ZipCrypto as two different tools write it.
  const Case kCases[] = {
      {"aes.zip", "cd files && 7z a -bd -tzip -mem=AES256 -psecret ../aes.zip 课文 assets noise.bin c.txt > /dev/null"},
      {"aes128-stored.zip", "cd files && 7z a -bd -tzip -mx0 -mem=AES128 -psecret ../aes128-stored.zip . > /dev/null"},
      {"aes192.zip", "cd files && 7z a -bd -tzip -mem=AES192 -psecret ../aes192.zip . > /dev/null"},
      {"zipcrypto-7z.zip", "cd files && 7z a -bd -tzip -mem=ZipCrypto -psecret ../zipcrypto-7z.zip . > /dev/null"},
      {"zipcrypto.zip", "cd files && zip -q -r -P secret ../zipcrypto.zip ."},
  };
  for (const Case& each : kCases) {
    const fs::path archive = Make(each.name, each.command);
    const auto folder = ExtractAll(archive, "secret");
    ASSERT_TRUE(folder) << each.name << ": " << folder.failure().reason;
    EXPECT_EQ(Tree(*folder), Tree(data / "files")) << each.name;
    // Names are not encrypted here, so the archive opens and lists its entries even with a wrong
    // password or none; the refusal has to come from Read.
    for (const std::string& password : {"wrong", ""}) {
      const auto zip = ZipReader::Open(archive, password);
      for (size_t i = 0; i < zip->entries().size(); ++i) {
        // Folders are skipped because they hold no bytes to decrypt. ZipCrypto's own password
        // check is so short that a wrong password sometimes passes it, and Read must fail even
        // then.
        if (!zip->entries()[i].isFolder()) EXPECT_FALSE(zip->Read(i)) << each.name << " " << i;
      }
    }
  }
}

TEST_F(ArchiveFiles, NamesReadRightWithAndWithoutTheUtf8Flag) {
  const std::string kNames[] = {"课文/", "课文/小猫.txt", "表.txt"};
  for (const char* kind : {"gbk", "utf8"}) {
    // `kind` is both the script's mode and the name of the archive it writes.
    const auto zip = ZipReader::Open(Make(kind, fmt::format("python3 zipper.py {} {}", kind, kind)));
    ASSERT_TRUE(zip);
    std::vector<std::string> names;
    for (const ZipEntry& entry : zip->entries()) names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre(kNames[0], kNames[1], kNames[2])) << kind;
    std::string text;
    // The script fills a file with its own name 50 times, in UTF-8 for both kinds; only the name
    // in the archive changes its encoding.
    for (int i = 0; i < 50; ++i) text += kNames[1];
    EXPECT_EQ(*zip->Read(1), text) << kind;
  }
  // Info-ZIP keeps the bytes of the names as the disk has them, without the flag: UTF-8, or on some disks GBK.
  const auto utf8 = ZipReader::Open(Make("infozip-utf8.zip", "cd files && zip -q -r ../infozip-utf8.zip 课文"));
  ASSERT_TRUE(utf8);
  // With -r the folder's entry comes first, so the file is entry 1.
  EXPECT_EQ(utf8->entries()[1].name, kNames[1]);
  const fs::path raw = data / "raw";
  // The escapes are the GBK bytes of the folder and file that the last check looks up in UTF-8, so
  // the name on disk after unpacking is the decoded one.
  fs::create_directories(raw / "\xBF\xCE\xCE\xC4");
  ASSERT_TRUE(WriteFile(raw / "\xBF\xCE\xCE\xC4/\xD0\xA1\xC3\xA8.txt", "miao"));
  const auto folder = ExtractAll(Make("infozip.zip", "cd raw && zip -q -r ../infozip.zip ."));
  ASSERT_TRUE(folder);
  EXPECT_EQ(*ReadFile(*folder / "课文/小猫.txt"), "miao");
}

TEST_F(ArchiveFiles, ADecodedNameIsStillKeptInsideItsFolder) {
  // In GBK, as in ASCII, "../" is a step out of the folder.
  const fs::path archive = data / "escape.zip";
  const std::string script = R"(
import zipfile
class Gbk(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode('gbk'), self.flag_bits
with zipfile.ZipFile('escape.zip', 'w') as archive:
    archive.writestr(Gbk('../课文.txt'), b'out')
    archive.writestr(Gbk('课文/../../表.txt'), b'out')
)";
  ASSERT_TRUE(WriteFile(data / "escape.py", script));
  RunTool("python3 escape.py", data.path());
  // The target lies one level down so that an escape would land in data / "in", where the last two
  // checks look. From in/deep, "../课文.txt" leads to in/课文.txt, and "课文/../../表.txt" goes down one
  // and up two, to in/表.txt.
  fs::create_directories(data / "in/deep");
  const auto zip = ZipReader::Open(archive);
  ASSERT_TRUE(zip);
  // Opening keeps the name as it was decoded, steps and all; it is Extract that refuses it.
  EXPECT_EQ(zip->entries()[0].name, "../课文.txt");
  for (size_t i = 0; i < zip->entries().size(); ++i) EXPECT_FALSE(zip->Extract(i, data / "in/deep")) << i;
  EXPECT_FALSE(fs::exists(data / "in/课文.txt"));
  EXPECT_FALSE(fs::exists(data / "in/表.txt"));
}

TEST_F(ArchiveFiles, WithoutFolderEntriesAFileInAFolderThatIsNotThereFails) {
  const fs::path archive = Make("flat.zip", "cd files && zip -q -r -D ../flat.zip .");
  const auto zip = ZipReader::Open(archive);
  ASSERT_TRUE(zip);
  // -D leaves folder entries out. This makes sure of that, so that the failure below comes from
  // the missing parent folder.
  EXPECT_TRUE(std::ranges::none_of(zip->entries(), &ZipEntry::isFolder));
  EXPECT_FALSE(ExtractAll(archive));
}

TEST_F(ArchiveFiles, ACutOrGarbledCopyIsAnErrorNeverWrongBytes) {
  const std::string whole = *ReadFile(
      Make("aes.zip", "cd files && 7z a -bd -tzip -mem=AES256 -psecret ../aes.zip noise.bin c.txt > /dev/null"));
  std::string garbled = whole;
  // XOR with a value other than zero changes each of the 100 bytes. The directory of a zip is at
  // its end, out of reach, so the archive still opens and only the damaged entry fails.
  for (size_t i = 100; i < 200; ++i) garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
  // Both cuts lose the record that closes a zip and points to its directory. It is at least 22
  // bytes long, so even 10 missing bytes break it.
  for (const std::string& cut : {whole.substr(0, whole.size() / 2), whole.substr(0, whole.size() - 10)}) {
    EXPECT_FALSE(Bundle::FromBytes(cut));
  }
  EXPECT_TRUE(Logged("cannot read a bundle"));
  const auto zip = ZipReader::FromBytes(garbled, "secret");
  ASSERT_TRUE(zip);
  // The short entry comes first, and the garbling lies in the other's bytes.
  ASSERT_THAT(zip->entries(), ElementsAre(Field(&ZipEntry::name, "c.txt"), Field(&ZipEntry::name, "noise.bin")));
  EXPECT_EQ(*zip->Read(0), "abc");
  EXPECT_FALSE(zip->Read(1));

  // A stored entry has only its authentication code to tell.
  std::string stored = *ReadFile(
      Make("stored.zip", "cd files/assets && 7z a -bd -tzip -mem=AES256 -psecret ../../stored.zip . > /dev/null"));
  const auto intact = ZipReader::FromBytes(stored, "secret");
  ASSERT_TRUE(intact);
  // Reading the intact copy first shows that the failure below is due to the one changed bit.
  EXPECT_EQ(*intact->Read(0), *ReadFile(data / "files/assets/random.bin"));
  // The archive is little more than its single entry of 100000 bytes, so its middle falls within
  // that entry's data.
  stored[stored.size() / 2] = static_cast<char>(stored[stored.size() / 2] ^ 1);
  EXPECT_FALSE(ZipReader::FromBytes(stored, "secret")->Read(0));
}

// A package that would fill the disk or take minutes to unpack is refused as it is opened, before an entry is written.
TEST_F(ArchiveFiles, APackageBeyondTheLimitsIsRefusedAsItOpens) {
  std::vector<ZipItem> many, lesson;
  // The <= makes one entry more than kMostEntries, just as the bomb below is one byte over
  // kSmallUnpacked.
  for (size_t i = 0; i <= limits::kMostEntries; ++i) many.push_back({fmt::format("{}.txt", i), "x"});
  // The counterpart that must still open: 400 pages of 5000 bytes, 2,000,000 in all.
  for (int i = 0; i < 400; ++i) lesson.push_back({fmt::format("page{}.png", i), std::string(5000, 'p')});
  const std::vector<ZipItem> bomb = {{"a.json", std::string(limits::kSmallUnpacked + 1, '\0')}};
  const std::pair<std::string, std::vector<ZipItem>> cases[] = {{"many", many}, {"bomb", bomb}, {"lesson", lesson}};
  for (const auto& [name, items] : cases) {
    const fs::path archive = data / (name + ".zip");
    ASSERT_TRUE(WriteZip(archive, items));
    const bool fits = name == "lesson";
    const auto opened = ZipReader::Open(archive);
    EXPECT_EQ(static_cast<bool>(opened), fits) << name;
    // The limits have to hold for an archive in memory as well as for one on disk.
    EXPECT_EQ(static_cast<bool>(ZipReader::FromBytes(*ReadFile(archive))), fits) << name;
    // The word "too" tells a refusal for size or number from a failure to read the archive at all.
    if (!fits) EXPECT_THAT(opened.failure().reason, testing::HasSubstr("too")) << name;
  }
}

}  // namespace
}  // namespace tumbo
