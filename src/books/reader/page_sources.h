// What a reader holds of the pages near the one on view: each page's hot-spot animations, clips, pictures and
// narration, loaded from the book's unpacked files, and the rules of which pages come and go as the child turns.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/game_json_model.h"
#include "engine/audio/clip.h"
#include "engine/graphics/texture.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_data.h"

namespace tumbo {

// One page's resources, keyed by hot-spot number from 0, narrations by their place.
struct EveryPageSource {
  int page = 0;
  std::map<int, SkeletonRef> skeData;
  std::map<int, ClipRef> audios;
  std::map<int, ClipRef> narrations;
  std::map<int, Sprite> sprites;
  std::map<int, std::string> hotEffects;
  std::map<int, bool> transitions, autoPlay;

  int hotCount() const { return static_cast<int>(skeData.size()); }
  ClipRef Audio(int k) const;
  bool Transition(int k) const { return transitions.contains(k) && transitions.at(k); }
  bool AutoPlays(int k) const { return autoPlay.contains(k) && autoPlay.at(k); }
};
using PageSource = std::shared_ptr<EveryPageSource>;

// The window of page sources, in ascending page order, at most one a page.
class PageWindow {
 public:
  const std::vector<PageSource>& sources() const { return list; }
  // The last source of that page, or null.
  PageSource Find(int page) const;
  bool Holds(int page) const { return Find(page) != nullptr; }
  void Append(PageSource source);
  void Prepend(PageSource source);
  std::vector<int> Pages() const;

  // The newer reader's trims after an arrival: each drops at most one source, far behind the way the child reads.
  // Give the page that was dropped.
  std::optional<int> TrimAfterForward(int index, int pageCount);
  std::optional<int> TrimAfterBackward(int index, int pageCount);

 private:
  std::vector<PageSource> list;
};

// The pages a forward turn to `index` loads, in order.
std::vector<int> PagesAheadOf(int index, int pageCount);
// The page a backward turn to `index` loads.
std::optional<int> PageBehind(int index);

// Where a book's files lie: its edition, theme and id.
struct BookPlace {
  std::string edition, theme, bookID;

  // The hot spot's bundle.
  std::string BundleAddress(int page, int hot) const;
  // Both of the book's folders go, so that the shelf downloads it again.
  void DeleteFolders() const;
};

// The message of a page that cannot be loaded.
inline constexpr char kPageLoadFailure[] = "网络异常038";

// Loads one page: each hot spot's animation, then its clip and picture, then the narrations in order. A hot-spot clip
// comes when it comes, through `owner`, and a hot spot without one plays silently. A bundle or skeleton that cannot
// be read raises the failure, deletes the book's folders, and gives null; so does a narration, but the folders stay.
Task<PageSource> LoadPageSource(const model::PageList& page, int number, BookPlace place, const Object& owner);

}  // namespace tumbo

namespace tumbo {

// What the older reader keeps of a page: its hot spots with their clips, and its lines, each with a clip, words, a
// picture or none and a speaker, and the speakers' head pictures by their place from 0.
struct OlderPage {
  int page = 0;
  std::vector<SkeletonRef> actions;
  std::vector<bool> transitions;
  std::vector<ClipRef> hotClips;
  std::vector<ClipRef> lineClips;
  std::vector<std::string> texts;
  std::vector<Sprite> pics;  // Empty when no line has a picture.
  std::vector<int> roles;
  std::map<int, Sprite> avatars;
};
using OlderPageRef = std::shared_ptr<OlderPage>;

// The words as a line shows them: "\n" written out breaks the line, and spaces do not.
std::string PrepareLine(std::string_view words);
// The pages the older reader loads before it shows the first: at most five.
int OlderStartPages(int pageCount);

// Which load of the older reader it is: the start's, or a turn's forwards or backwards, which each log their pages.
enum class OlderLoad { Start, Forward, Backward };

// Loads pages for the older reader phase by phase over all of them: every page's hot spots with their clips, then
// every page's lines, then every page's head pictures. A bundle or skeleton that cannot be read raises the failure
// and deletes the book's folders, as LoadPageSource does; a line's clip that cannot be read raises it too, and keeps
// them. Gives nothing after a failure, else the pages in the order asked.
Task<std::vector<OlderPageRef>> LoadOlderPages(const JsonList<model::PageList>& book, std::vector<int> numbers,
                                               BookPlace place, const Object& owner, OlderLoad load);

}  // namespace tumbo
