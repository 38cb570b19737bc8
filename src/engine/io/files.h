// Whole files, and paths that stay where they belong.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace tumbo {

namespace fs = std::filesystem;

Result<std::string> ReadFile(const fs::path& path);

// Makes the folders on the way, and renames the file into place: a kill at any moment leaves the old file or the new.
Result<> WriteFile(const fs::path& path, std::string_view bytes);

// Takes the folder and all it holds away at once. Deleting many files takes the file system milliseconds, so a folder
// of the data folder is moved into its trash, which a worker empties; anything else is deleted in this frame. While an
// engine runs, a folder outside its data folder (and a desktop editor's folder) is left alone, with the error
// "permission denied". False when something could not be deleted there and then.
bool RemoveFolder(const fs::path& folder, std::error_code& error);

// Empty when there is no such file.
std::optional<uintmax_t> FileSize(const fs::path& path);

// Whether `path` lies below `folder` once "." and ".." are worked out.
bool IsInside(const fs::path& folder, const fs::path& path);

// `folder` / `relative`, or nothing when that would not lie below the folder.
std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view relative);

}  // namespace tumbo
