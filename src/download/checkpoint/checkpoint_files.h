// Which files and packages the checkpoint loaders take from a checkpoint's resource record.
#pragma once

#include "core/model/game_json_model.h"
#include "download/manifest.h"

namespace tumbo::download {

// The older loader knows only the fields that the first word games had.
enum class Fields { All, Older };

// Keys "<prefix>_<field>_<name>".
void ExpandCheckpoint(QuesContent& content, int prefix, Manifest& manifest, Fields fields);

// In the order they are unpacked, each into `folder`, but `resource`, which goes into `resourceFolder`.
std::vector<Package> CheckpointPackages(QuesContent& content, Fields fields, const std::string& folder,
                                        const std::string& resourceFolder);

}  // namespace tumbo::download
