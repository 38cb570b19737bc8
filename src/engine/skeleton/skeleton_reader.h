// Loads skeletons. The asset N is the files N.json and N.atlas, and the pages that the atlas names.
#pragma once

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace tumbo {

class Bundle;

// A failure is logged as well as returned. The skeleton needs nothing of `files` afterwards.
Result<SkeletonRef> ReadSkeleton(const std::string& name, const FileSource& files);

// Null, with the reason logged, when the asset is missing or broken. The skeleton outlives the bundle.
SkeletonRef LoadSkeleton(const Bundle& bundle, const std::string& name);

}  // namespace tumbo
