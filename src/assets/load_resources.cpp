/*
 * Runs the shared art cache: it waits for Main to fill, starts the sets, and stores each picture
 * or skeleton in its field as it arrives. StartUp needs the token first and then the question
 * type, because the later sets choose their groups by that type. LoadShipped walks the table for
 * one set and issues its loads, pausing only where a group has a chain. WillLoad answers from the
 * list of pictures asked for so far.
 */
#include "assets/load_resources.h"

#include "assets/preload_table.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "engine/graphics/image.h"
#include "engine/io/worker.h"
#include "engine/skeleton/skeleton_reader.h"

namespace tumbo {
namespace {

// The routine holds the handle itself, but only points to the field, which must therefore belong
// to the cache. An image that goes away ends the wait with nothing set.
Routine ShowLater(Handle<Image> image, const Sprite* field) {
  co_await Until([&] { return !image || *field; });
  if (image) image->SetSprite(*field);
}

}  // namespace

LoadResources& LoadResources::ins() { return RunLong<LoadResources>("LoadResources"); }

void LoadResources::OnCreate() {
  // A second copy steps aside before it reads Main.
  if (this != &ins()) {
    SetEnabled(false);
    return Destroy();
  }
  GetMainInfo();
  beiban = Art("books/beiban");
}

void LoadResources::OnStart() { StartRoutine(StartUp()); }

Routine LoadResources::StartUp() {
  co_await Until([&] { return !main.TestToken.empty(); });
  LoadingCommonResources();
  StartRoutine(LoadPhase_1());
  thinkgameV2();

  co_await Until([&] { return !main.curr_quesType.empty(); });
  LogError("main.curr_quesType=={}", main.curr_quesType);
  StartRoutine(LoadPhase_2());
  StartRoutine(LoadPhase_3());
  StartRoutine(LoadPhase_4());
  BookShelf();
  // Must follow the set starts above: raised earlier, it would let WillLoad say no to a picture
  // that is about to be asked for.
  setsChosen = true;
}

Task<bool> LoadResources::WillLoad(Sprite PreloadedArt::* field) {
  co_await Until([this] { return setsChosen; });
  co_return Asked(field);
}

void LoadResources::LoadingCommonResources() { StartRoutine(LoadShipped(PreloadSet::Common)); }
void LoadResources::BookShelf() { StartRoutine(LoadShipped(PreloadSet::BookShelf)); }
void LoadResources::PictureLoadMemory() { StartRoutine(LoadShipped(PreloadSet::PictureBook)); }
void LoadResources::thinkgameV2() { StartRoutine(LoadShipped(PreloadSet::ThinkingMap)); }
Routine LoadResources::LoadPhase_1() { return LoadShipped(PreloadSet::Phase1); }
Routine LoadResources::LoadPhase_2() { return LoadShipped(PreloadSet::Phase2); }
Routine LoadResources::LoadPhase_3() { return LoadShipped(PreloadSet::Phase3); }
Routine LoadResources::LoadPhase_4() { return LoadShipped(PreloadSet::Phase4); }

// Only a chain waits, so a set without one has issued all its loads when it is started.
Routine LoadResources::LoadShipped(PreloadSet set) {
  if (!ServesThisRun(set, main)) co_return;
  const std::string root = Tools::StreamingAssetsPath("");
  for (const PreloadGroup& group : PreloadTable()) {
    // The when test comes before the chain wait, so a group that does not apply never holds up
    // those after it.
    if (group.set != set || (group.when && !group.when(main))) continue;
    for (const PictureRow& row : group.pictures) LoadPicture(root, row);
    for (const NumberedRow& row : group.numbered) {
      NumberedSprites& slots = this->*row.field;
      for (size_t slot = 0; slot < slots.size(); ++slot) {
        LoadPicture(root + row.File(slot),
                    [&slots, slot](TextureRef texture) { slots[slot] = {texture, kStandardBorder}; });
      }
    }
    // A field that is already filled passes at once; one that stays empty holds back this group's
    // skeletons and all later groups of the set.
    if (group.chainAfter) co_await Loaded(this->*group.chainAfter);
    if (!group.note.empty()) Log("{}", group.note);
    for (const SkeletonRow& row : group.skeletons) {
      LoadShippedSkeleton(row);
      if (group.chainAfter) co_await Loaded(this->*row.field);
    }
  }
}

void LoadResources::LoadPicture(const std::string& url, std::function<void(TextureRef)> store) {
  HttpRequest::Instance().GetBigAgeTexture(url, {*this, std::move(store)}, kPublic);
}

void LoadResources::LoadPicture(const std::string& root, const PictureRow& row) {
  asked.push_back(row.field);
  // The callback keeps a reference to the row, so a row must live as long as its load; those in
  // the static tables do.
  LoadPicture(root + row.file, [this, &row](TextureRef texture) {
    if (row.pointFilter) texture->pointFilter = true;
    if (row.field == &PreloadedArt::LogicalThinking_gridframe) LogicalThinking_gridframeSize = texture->size();
    this->*row.field = {texture, row.border};
  });
}

void LoadResources::LoadShippedSkeleton(const SkeletonRow& row) {
  // A skeleton takes milliseconds to read, too long for the frame its bundle comes in; the bundle is this load's own.
  const auto store = [this, &row](const std::shared_ptr<Bundle>& bundle) {
    if (!bundle) return;
    // Everything is passed as a parameter because the routine keeps its parameters in its own
    // frame, whereas captures would go with the temporary lambda while the routine still runs.
    StartRoutine([](LoadResources* self, SkeletonRef PreloadedArt::* field, std::shared_ptr<Bundle> bundle,
                    std::string asset) -> Routine {
      // The worker's copy of the pointer keeps the bundle alive while it is read.
      self->*field = co_await OnWorker([bundle, asset] { return LoadSkeleton(*bundle, asset); });
    }(this, row.field, bundle, row.asset));
  };
  HttpRequest::Instance().GetAssetBundle(Tools::SpinePath(row.file), {*this, store});
}

void ShowWhenLoaded(Handle<Image> image, const Sprite& field) {
  if (field) return image->SetSprite(field);
  // On the cache's own node, since the image may be hidden for now.
  LoadResources::ins().StartRoutine(ShowLater(std::move(image), &field));
}

}  // namespace tumbo
