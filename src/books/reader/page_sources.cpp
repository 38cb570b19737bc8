/*
 * Fetches what the book's pages need, and keeps track of which pages are held. LoadPageSource
 * gathers one page for PageWindow, and LoadOlderPages a batch of pages for the strip of lines.
 * Both wait for their bundles and spoken lines one after another. A missing bundle ends the
 * reading and deletes the book's folders, an unreadable spoken line ends it but leaves them, and a
 * missing picture is passed over. PageWindow relies on its pages standing in ascending order,
 * since trimming looks only at its two ends.
 */
#include "books/reader/page_sources.h"

#include "books/shelf/book_files.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/screen.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/skeleton/skeleton_reader.h"

namespace tumbo {

namespace {

constexpr int kLargestUntrimmedBook = 5;
constexpr int kTrimReach = 2;
constexpr int kSmallestHeldWindow = 3;

// Hot spots count from 0 but the names in the bundles from 1: hot spot 0 is
// "c_action_animation1_SkeletonData".
std::string SkeletonName(int hot) { return "c_action_animation" + std::to_string(hot + 1) + "_SkeletonData"; }

// Turns the callback into something to wait for. The outer optional tells that an answer has come,
// the texture inside whether it holds a picture, so a failed load ends the wait with an empty
// texture. The shared pointer keeps the slot alive for a callback that comes late.
Task<TextureRef> LoadPicture(const model::ImageFile& file, const Object& owner) {
  auto arrived = std::make_shared<std::optional<TextureRef>>();
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size,
                                            {owner, [arrived](const TextureRef& texture) { *arrived = texture; }});
  co_await Until([arrived] { return arrived->has_value(); });
  co_return **arrived;
}

// The clip service has deleted a sound file that holds no sound, so the next opening of the book fetches that file
// alone and the rest of the book stays. The book cannot be read on without the sound: rather than wait for it for
// good, which on a page turn would leave the child only the return button, the error dialog leads back at once.
void QuitOnUnreadableSound() { QuitWithError(kPageLoadFailure); }

}  // namespace

// Null for a hot spot without a clip, and also while its clip is still on the way.
ClipRef EveryPageSource::Audio(int k) const {
  const auto found = audios.find(k);
  return found == audios.end() ? nullptr : found->second;
}

PageSource PageWindow::Find(int page) const {
  for (auto at = list.rbegin(); at != list.rend(); ++at) {
    if ((*at)->page == page) return *at;
  }
  return nullptr;
}

// A page already held is not added twice. The source must not be null, so a failed LoadPageSource
// has to be sorted out before this call.
void PageWindow::Append(PageSource source) {
  if (!Holds(source->page)) list.push_back(std::move(source));
}

void PageWindow::Prepend(PageSource source) {
  if (!Holds(source->page)) list.insert(list.begin(), std::move(source));
}

std::vector<int> PageWindow::Pages() const {
  std::vector<int> pages;
  for (const PageSource& source : list) pages.push_back(source->page);
  return pages;
}

// Drops at most one page, the first, and returns its number so that the caller can clear it away.
// In a book of 10 with pages 2 to 6 held, index 5 drops page 2, since 2 is below 5 - 2; index 4
// drops nothing. Short books, the last page and a window of three or fewer pages are left alone.
std::optional<int> PageWindow::TrimAfterForward(int index, int pageCount) {
  if (pageCount <= kLargestUntrimmedBook || index >= pageCount - 1 || std::ssize(list) <= kSmallestHeldWindow) {
    return std::nullopt;
  }
  const int first = list.front()->page;
  Log("index={},要删除的上一页是{}", index, first);
  if (first >= index - kTrimReach) return std::nullopt;
  list.erase(list.begin());
  for (const PageSource& source : list) Log("loading~~~~~~ 现存页码为{}", source->page);
  return first;
}

// The same at the other end: with pages 2 to 6 held, index 3 drops page 6, as 6 is beyond 3 + 2,
// while index 4 keeps it. There is no smallest window here, only the check for an empty list that
// back() needs.
std::optional<int> PageWindow::TrimAfterBackward(int index, int pageCount) {
  if (pageCount <= kLargestUntrimmedBook || list.empty()) return std::nullopt;
  const int last = list.back()->page;
  Log("index={},要删除的下一页是{}", index, last);
  if (last <= index + kTrimReach) return std::nullopt;
  list.pop_back();
  for (const PageSource& source : list) Log("loading~~~~~~ 现存页码为{}", source->page);
  return last;
}

// The page at index and the one after it, cut off at the book's end. In a book of 10, index 3
// gives 3 and 4, index 8 gives 8 and 9, and index 9 gives none. A book of two pages gives page 1
// for index 1, which the rule for the last page would otherwise shut out.
std::vector<int> PagesAheadOf(int index, int pageCount) {
  if (index < 1 || (pageCount > 2 && index >= pageCount - 1)) return {};
  const int end = pageCount < 3 ? 2 : index + 2;
  std::vector<int> pages;
  for (int page = index; page < end && page < pageCount; ++page) pages.push_back(page);
  return pages;
}

std::optional<int> PageBehind(int index) {
  if (index < 1) return std::nullopt;
  return index - 1;
}

std::string BookPlace::BundleAddress(int page, int hot) const {
  return Tools::PictureABPath(edition, theme, bookID, page, hot) + "picturebook";
}

void BookPlace::DeleteFolders() const {
  for (const std::string& folder :
       {books::BookFolder(edition, theme, bookID), books::UnpackFolder(edition, theme, bookID)}) {
    // A folder without a name is skipped rather than handed on for deletion.
    if (!folder.empty()) Tools::DeleteDictory(folder);
  }
}

// Returns null once the error dialog has been raised. The place is taken by value, but page and
// owner are references and must outlive the task, which reads them again after its waits.
Task<PageSource> LoadPageSource(const model::PageList& page, int number, BookPlace place, const Object& owner) {
  auto source = std::make_shared<EveryPageSource>();
  source->page = number;
  const auto fail = [&] {
    QuitWithError(kPageLoadFailure);
    place.DeleteFolders();
  };

  // The maps are keyed by the hot spot's position, so one that lacks something leaves a gap and
  // the others keep their numbers.
  for (int k = 0; k < std::ssize(page.hotResList); ++k) {
    const model::HotRes& hot = page.hotResList[k];
    const auto bundle = co_await HttpRequest::FetchAssetBundle(place.BundleAddress(number, k));
    if (!bundle) {
      LogError("第{}页,第{}个动画\n{}", number + 1, k + 1, bundle.failure().reason);
      fail();
      co_return nullptr;
    }
    // A bundle that came but lacks the hot spot's animation leaves that place of the page empty; the book reads on.
    source->skeData[k] = LoadSkeleton(**bundle, SkeletonName(k));
    if (!source->skeData[k]) LogError("第{}页,第{}个动画\nno {}", number + 1, k + 1, SkeletonName(k));
    source->transitions[k] = hot.isTransition;
    source->autoPlay[k] = hot.animationIsTransition;

    if (k < std::ssize(page.hotAudioList) && !page.hotAudioList[k].localPath.empty()) {
      // Not waited for: the clip may arrive after the page has been returned. The callback shares
      // ownership of the source, so it can still store the clip then.
      HttpRequest::Instance().GetAudioClip(page.hotAudioList[k].localPath, {owner, [source, k](const ClipRef& clip) {
                                                                              if (clip) source->audios[k] = clip;
                                                                            }});
    }
    if (hot.hotEffect.empty()) {
      LogError("Error  未选择动画提示动效类型");
    } else {
      source->hotEffects[k] = hot.hotEffect;
      // Every kind but the first has its picture. The book's download fetches only the effect panel's, so a
      // picture that never came to the book's folder is passed over rather than failing the book.
      if (hot.hotEffect != "1" && !hot.hotPic.localPath.empty()) {
        const TextureRef texture = co_await LoadPicture(hot.hotPic, owner);
        if (texture) source->sprites[k] = Tools::CreateSprite(texture);
      } else if (hot.hotEffect != "1") {
        LogError("第{}页,第{}个动画的图片没有下载", number + 1, k + 1);
      }
    }
  }

  for (int j = 0; j < std::ssize(page.narrationAudioList); ++j) {
    auto clip = co_await FetchClip(page.narrationAudioList[j].localPath);
    // Two failures are told apart in the log: the fetch itself failed, or it brought an empty
    // clip.
    if (!clip || !*clip) {
      LogError("第{}页,第{}段旁白\n{}", number + 1, j + 1, clip ? "empty" : clip.failure().reason);
      QuitOnUnreadableSound();
      co_return nullptr;
    }
    source->narrations[j] = *clip;
  }
  co_return source;
}

}  // namespace tumbo

namespace tumbo {

namespace {

constexpr int kOlderStartPages = 5;

// Like LoadPicture, but for files whose size is not passed along.
Task<TextureRef> LoadAnyPicture(std::string url, const Object& owner) {
  auto arrived = std::make_shared<std::optional<TextureRef>>();
  HttpRequest::Instance().GetLocalTexture2D(std::move(url),
                                            {owner, [arrived](const TextureRef& texture) { *arrived = texture; }});
  co_await Until([arrived] { return arrived->has_value(); });
  co_return **arrived;
}

}  // namespace

// Turns a written backslash and n into a real line break, and spaces into non-breaking ones, so
// that the text does not wrap at a space but at the breaks its writer set.
std::string PrepareLine(std::string_view words) {
  std::string text = ReplaceAll(std::string(words), "\\n", "\n");
  return ReplaceAll(text, " ", "\u00a0");
}

// A book of 3 pages loads all 3 at the start, one of 12 its first 5.
int OlderStartPages(int pageCount) { return std::min(pageCount, kOlderStartPages); }

// Works in three passes over the same records: hot spots, then spoken lines, then avatars. The
// result is all or nothing: a failure returns an empty list even if earlier pages were complete.
// The numbers must be valid pages of the book and keep their order in the result; the kind of load
// only changes what is logged.
Task<std::vector<OlderPageRef>> LoadOlderPages(const JsonList<model::PageList>& book, std::vector<int> numbers,
                                               BookPlace place, const Object& owner, OlderLoad load) {
  std::vector<OlderPageRef> loaded;
  for (const int number : numbers) {
    loaded.push_back(std::make_shared<OlderPage>());
    loaded.back()->page = number;
  }

  for (const OlderPageRef& into : loaded) {
    const model::PageList& page = book.at(into->page);
    if (load == OlderLoad::Backward) Log("{}", into->page);
    for (int h = 0; h < std::ssize(page.hotResList); ++h) {
      Log("加载AB包路径{}", place.BundleAddress(into->page, h));
      const auto bundle = co_await HttpRequest::FetchAssetBundle(place.BundleAddress(into->page, h));
      if (!bundle) {
        LogError("第{}页,第{}个动画\n{}", into->page + 1, h + 1, bundle.failure().reason);
        QuitWithError(kPageLoadFailure);
        place.DeleteFolders();
        co_return {};
      }
      // As in the newer reader, a bundle without the hot spot's animation leaves its place empty.
      SkeletonRef skeleton = LoadSkeleton(**bundle, SkeletonName(h));
      if (!skeleton) LogError("第{}页,第{}个动画\nno {}", into->page + 1, h + 1, SkeletonName(h));
      // Added even when empty, like the clip below, so that one index fits actions, transitions
      // and hotClips alike.
      into->actions.push_back(std::move(skeleton));
      into->transitions.push_back(page.hotResList[h].isTransition);
      // A hot spot without its clip plays silently.
      ClipRef clip;
      if (h < std::ssize(page.hotAudioList)) {
        // Waited for, unlike in LoadPageSource, but a failed fetch does not end the book.
        if (auto fetched = co_await FetchClip(page.hotAudioList[h].localPath); fetched) clip = *fetched;
      }
      into->hotClips.push_back(std::move(clip));
    }
  }
  Log("动画和音频加载完成");

  for (const OlderPageRef& into : loaded) {
    const model::PageList& page = book.at(into->page);
    bool anyPicture = false;
    for (const model::DialogList& line : page.dialogList) {
      auto clip = co_await FetchClip(line.dialogAudio.localPath);
      if (!clip || !*clip) {
        // The failed line has not been added yet, so the size plus one is its number counted from
        // 1.
        LogError("第{}页,第{}句\n{}", into->page + 1, into->lineClips.size() + 1,
                 clip ? "empty" : clip.failure().reason);
        QuitOnUnreadableSound();
        co_return {};
      }
      into->lineClips.push_back(*clip);
      into->texts.push_back(PrepareLine(line.dialogContent));
      into->roles.push_back(line.dialogRole);
      Sprite picture;
      if (!line.dialogPic.localPath.empty()) {
        if (const TextureRef texture = co_await LoadAnyPicture(line.dialogPic.localPath, owner)) {
          picture = Tools::CreateSprite(texture);
          anyPicture = true;
        }
      }
      // A line without a picture still takes its place, because PlayLine looks pictures up by the
      // line's number.
      into->pics.push_back(std::move(picture));
    }
    // An empty list tells the strip that the page has no pictures at all, so it need not show the
    // picture's node.
    if (!anyPicture) into->pics.clear();
  }
  Log("音频图片加载完成");

  for (const OlderPageRef& into : loaded) {
    const model::PageList& page = book.at(into->page);
    for (int k = 0; k < std::ssize(page.avatarList); ++k) {
      if (const TextureRef texture = co_await LoadPicture(page.avatarList[k], owner)) {
        // Keyed from 0 by place in the list, which PlayLine matches with the role less one. An
        // avatar that did not load leaves a gap, and its lines fall back to the first avatar held.
        into->avatars[k] = Tools::CreateSprite(texture);
      }
    }
    if (load == OlderLoad::Forward) LogError("下一页+{}", into->page);
    if (load == OlderLoad::Backward) Log("loading~~~~~~添加{}", into->page);
  }
  co_return loaded;
}

}  // namespace tumbo
