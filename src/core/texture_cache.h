// Pictures by address, each loaded once. Private ones are let go when a scene unloads, public ones when the run ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/scene/signal.h"

namespace tumbo {

class Image;
struct FileRecord;

inline constexpr char kPublic[] = "Public";
inline constexpr char kPrivate[] = "Private";

using TextureCallback = Callback<const TextureRef&>;

// How one kind of load checks its file and tells of a failure. The messages go out with NetErrorQuit.
struct TextureLoad {
  std::string_view logPrefix;
  std::string_view failureMessage;
  std::string_view emptyFileMessage;    // When set, an empty file is deleted.
  std::optional<int64_t> expectedSize;  // When set, any bad file is deleted.
  bool callsBackOnFailure = false;
  bool logsHits = false;
};

struct ImageTextureData {
  std::string url;
  TextureRef texture2D;  // Null while it loads, and after a failure.
  std::string sceneName;
  std::string publicOrPrivate;
};

class TextureCache : public Object {
 public:
  TextureCache();

  std::vector<std::shared_ptr<ImageTextureData>> TextureCollect;
  // The scenes whose private pictures stay.
  std::vector<std::string> TextureClearWhiteList;

  // Calls back at once when the picture is there already.
  void Load(std::string url, std::string mark, const TextureLoad& load, TextureCallback callback);

  void ClearMemory();
  void ClearMemory(std::string_view url);

 private:
  void SceneUninstallationClearMemory();
};

TextureCache& Textures();

// Puts a question's downloaded picture on an image as soon as it is loaded, with the sized load's checks. `border`
// slices it as Tools::CreateSprite does. A record that names no file leaves the image as it is.
void ShowPicture(Handle<Image> image, const FileRecord& file, bool border = false);

}  // namespace tumbo
