// The events of the picture books and their shelf. Most come twice: in the older reader's form, and as a "_2309" twin.
#include "reporting/event_row.h"

namespace tumbo::UpLoadBILog {
namespace {

// "10" stands in for the edition when the book is a periphery one; ReturnVersionName has a label
// for it.
std::optional<std::string> BookVersion() {
  const Main& main = Main::Instance();
  return main.isPeripheryBook ? "10" : main.versionName;
}

// Both paths of BookVersion give a value, so it is read without a test.
std::optional<std::string> BookEditionName() { return ReturnVersionName(*BookVersion()); }

// Whoever reads these events expects the edition under "monthage".
constexpr Key kNumber{"versionName", BookVersion};
// Items that start with the common fields already hold a "monthage" from commonLog. This one comes
// later in the item and repeats the key with another value.
constexpr Key kNumberAsAge{"monthage", BookVersion};
constexpr Key kName{"versionname", BookEditionName};
constexpr Key kBookMonth{"bookmonth", &Main::bookMonth};

constexpr Key kOlderEdition[] = {kNumber, kNumberAsAge, kThemeId};
constexpr Key kOlderTitles[] = {{"bookName", &Main::bookName}, {"mainTitle", &Main::mainTitle}};
// A run of runs, which is sent as versionName, monthage, themeId, bookName, mainTitle. Runs hold
// pointers to their arrays, so the arrays must outlive every key made from them.
constexpr Key kOlderBook[] = {kOlderEdition, kOlderTitles};

// The edition's name goes out twice, under "versionname" and then "monthage", where the older form
// sends its number.
constexpr Key kEdition[] = {kName, kName.As("monthage")};
constexpr Key kTitles[] = {{"bookname", &Main::bookName}, {"maintitle", &Main::mainTitle}};
constexpr Key kBook[] = {kEdition, kLowerThemeId, kTitles};

// These notes serve both the older event and its "_2309" twin, so a change shows in the debug
// lines of both.
constexpr Text kCompleteNote = "看到最后一页提交结果";
constexpr Text kDailyNote = "进入绘本第一页统计, 加时间戳每天只发一次";
constexpr Text kExitNote = "这一页退出,带退出状态";
constexpr Text kDownloadNote = "绘本下载次数";
constexpr Text kHotSpotNote = "热点点击次数";
constexpr Text kLoadingExitNote = "绘本loading时的退出总次数";

// Copying the row does not copy its keys, only the reference to them. They live until the caller's
// statement ends, so the row must be passed on at once and not kept.
void RaiseOlder(EventRow row) {
  row.head = Head::OlderBook;
  Raise(row);
}

}  // namespace

// Here "monthage" is the current value from BIData and not the edition, and the edition number is
// never replaced by "10".
void APPEnterBookShelfMoudle() {
  RaiseOlder({"nums_appenter_bookshelf", {{"monthage", &BIData::monthage}, kEditionNumber, kThemeId}, "APP进入书架"});
}

void ClickPictureInBookShelfMoudle(Text bookID, bool) {
  RaiseOlder({"nums_enter_picturebook",
              {{"bookID", bookID}, kOlderBook, kBookMonth},
              "在书架点击绘本：monthage:{monthage}；bookmonth:{bookMonth}；webID:{webID}"});
}

void PictureOverSubmitMoudle(Text bookID) {
  RaiseOlder({"nums_picturebook_complete", {{"bookID", bookID}, kOlderBook}, kCompleteNote});
}

// Each call sends an event. Keeping it to one a day is up to the caller.
void EnterFirstPagePicture_EveryDay_Moudle(Text bookID) {
  RaiseOlder({"nums_read_picturebook_everyday", {{"bookID", bookID}, kOlderBook}, kDailyNote});
}

// The entry path comes first and the book's id sits between edition and titles, so kOlderBook
// cannot be used without changing the order.
void EnterFirstPagePictureMoudle(Text bookID) {
  RaiseOlder({"nums_read_picturebook",
              {kEntryPath.As("inSpecialThemeType"), kOlderEdition, {"bookID", bookID}, kOlderTitles},
              "进入绘本第一页统计"});
}

void PictureExit_Page_Moudle(Text bookID, Text page, Text playStatus) {
  RaiseOlder(
      {"nums_page_exit", {{"bookID", bookID}, {"page", page}, {"playStatus", playStatus}, kOlderBook}, kExitNote});
}

void PictureDownloadTimesMoudle(Text bookID, Text downLoadStatus, bool) {
  RaiseOlder(
      {"nums_book_download", {{"bookID", bookID}, {"downLoadStatus", downLoadStatus}, kOlderBook}, kDownloadNote});
  // The status gets its own line because the shared note cannot show it.
  Log("下载完成={}", downLoadStatus);
}

void PictureHotTipsClickMoudle(Text bookID, Text page) {
  RaiseOlder({"nums_hot_click", {{"bookID", bookID}, {"page", page}, kOlderBook}, kHotSpotNote});
}

void PictureLoadingExitTimesMoudle(Text bookID) {
  RaiseOlder({"nums_loading_exit", {{"bookID", bookID}, kOlderBook}, kLoadingExitNote});
}

// The Dex head brings no new time stamp, and "monthage" comes before "versionName" here, the
// reverse of kOlderEdition. That head adds "istestdata" itself, so the row does not.
void PictureFirstGetAtlasMoudle() {
  Raise({"nums_first_getaltas", {kNumberAsAge, kNumber, kThemeId, kOlderTitles}, "第一次获得图鉴", Head::Dex});
}

void PictureAtlasGetTimesMoudle(Text bookID, Text atlasID) {
  Raise({"nums_altas_getnums",
         {kNumberAsAge, {"bookID", bookID}, {"atlasID", atlasID}, kNumber, kThemeId, kOlderTitles},
         "每张图鉴被获得的次数",
         Head::Dex});
}

// The common head has no "istestdata", so the rows that use it here list the key themselves.
void EnterPictureBookGame(bool) {
  Raise({"enter_picture_book_game",
         {kIsTestData, kNumberAsAge, kName, kLowerThemeId, kEntryPath, kWeekPair},
         "进入绘本：monthage:{monthage}；inspecialthemetype:{entry}；webid:{webID}"});
}

void NewAPPEnterBookShelfMoudle(bool) {
  Raise({"nums_appenter_bookshelf_2309",
         {kIsTestData, kEdition, kLowerThemeId, kEntryPath},
         "APP进入书架2309：inspecialthemetype:{entry}；webid:{webID}"});
}

void PictureBookClick(Text bookID, bool) {
  Raise({"picture_book_click",
         {kIsTestData, {"bookid", bookID}, kBook, kBookMonth, kWeekPair},
         "绘本点击：monthage:{monthage}；bookmonth:{bookMonth}；webid:{webID}"});
}

// Has the same keys as picture_book_click; only the name and the note differ.
void NewClickPictureInBookShelfMoudle(Text bookID, bool) {
  Raise({"nums_enter_picturebook_2309",
         {kIsTestData, {"bookid", bookID}, kBook, kBookMonth, kWeekPair},
         "在书架点击绘本2309：monthage:{monthage}；bookmonth:{bookMonth}；webid:{webID}"});
}

void NewPictureOverSubmitMoudle(Text bookID) {
  Raise({"nums_picturebook_complete_2309", {kIsTestData, {"bookid", bookID}, kBook, kWeekPair}, kCompleteNote});
}

// The theme goes under "themeId" here, while the other "_2309" events use "themeid". That is why
// the row spells out its parts instead of using kBook.
void NewEnterFirstPagePicture_EveryDay_Moudle(Text bookID) {
  Raise({"nums_read_picturebook_everyday_2309",
         {kIsTestData, {"bookid", bookID}, kEdition, kThemeId, kTitles, kWeekPair},
         kDailyNote});
}

// The entry path is sent twice, near the start and at the end, and the week pair is not sent at
// all.
void NewEnterFirstPagePictureMoudle(Text bookID) {
  Raise({"nums_read_picturebook_2309",
         {kIsTestData, kEntryPath, kEdition, kLowerThemeId, {"bookid", bookID}, kTitles, kEntryPath},
         "进入绘本第一页统计2309：inspecialthemetype:{entry}；webid:{webID}"});
}

void NewPictureExit_Page_Moudle(Text bookID, Text page, Text playStatus) {
  Raise({"nums_page_exit_2309",
         {kIsTestData, {"bookid", bookID}, {"page", page}, {"playstatus", playStatus}, kBook, kWeekPair},
         kExitNote});
}

void NewPictureDownloadTimesMoudle(Text bookID, Text downLoadStatus, bool) {
  Raise({"nums_book_download_2309",
         {kIsTestData, {"bookid", bookID}, {"downloadstatus", downLoadStatus}, kBook, kWeekPair},
         kDownloadNote});
  Log("下载完成={}", downLoadStatus);
}

void NewPictureHotTipsClickMoudle(Text bookID, Text page) {
  Raise({"nums_hot_click_2309", {kIsTestData, {"bookid", bookID}, {"page", page}, kBook, kWeekPair}, kHotSpotNote});
}

void NewPictureLoadingExitTimesMoudle(Text bookID) {
  Raise({"nums_loading_exit_2309", {kIsTestData, {"bookid", bookID}, kBook, kWeekPair}, kLoadingExitNote});
}

}  // namespace tumbo::UpLoadBILog
