// Plays a GIF on its node's image, ten frames a second whatever the file says.
#pragma once

#include "engine/graphics/image.h"
#include "engine/video/gif.h"

namespace tumbo {

class KivGif : public Component {
 public:
  int playKind = 0;  // 0 repeats the frames; any other value holds the last one.

  // Nothing shows until the file has arrived, nor after a failure, which is logged.
  void loadRes(std::string gifResourcePath);
  void LodingGifPicture(std::vector<GifFrame> frames);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Routine Show(std::string bytes);

  Handle<Image> rawImage;
  std::vector<GifFrame> gifTextures;
  size_t index = 0;  // The next frame to show.
  float timer = 0;
};

namespace KivTool {
// Calls back with the file, on success only.
void GetgifTexture(std::string path, Callback<const std::string&> action);
}  // namespace KivTool

}  // namespace tumbo
