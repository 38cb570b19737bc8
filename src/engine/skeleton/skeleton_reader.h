// Loads skeletons. The asset N is the file N.json with the atlas N.atlas, or else with the bundle's atlas that holds
// all its pictures, and the pages that the atlas names.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/io/worker.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace tumbo {

class Bundle;

// A failure is logged as well as returned. The skeleton needs nothing of `files` afterwards. Without N.atlas, the first
// of `atlases` (file names) that holds every picture that the skeleton names serves.
Result<SkeletonRef> ReadSkeleton(const std::string& name, const FileSource& files,
                                 const std::vector<std::string>& atlases = {});

// Null, with the reason logged, when the asset is missing or broken. The skeleton outlives the bundle.
SkeletonRef LoadSkeleton(const Bundle& bundle, const std::string& name);
// The same from a bundle file. A scene that shows one skeleton many times reads it once: what was read is shared for as
// long as anyone holds it and the file stays as it was. A failure, not logged, when the file is no bundle.
Result<SkeletonRef> LoadSkeleton(const std::filesystem::path& bundleFile, const std::string& name);
// The same on a worker, since a large skeleton takes milliseconds to read: nothing else may read the bundle until it
// is done.
Work<SkeletonRef> LoadSkeletonOnWorker(std::shared_ptr<const Bundle> bundle, std::string name);

}  // namespace tumbo
