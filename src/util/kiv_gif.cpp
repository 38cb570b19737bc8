/*
 * Fetches a GIF, decodes it in a routine and steps its frames across the node's image. The new
 * frames replace the old ones only once decoded, so an earlier GIF plays on until then.
 */
#include "util/kiv_gif.h"

#include "engine/scene/clock.h"
#include "util/kiv_tool.h"

namespace tumbo {
namespace {

constexpr float kFrameSeconds = 0.1f;

}  // namespace

void KivTool::GetgifTexture(std::string path, Callback<const std::string&> action) {
  _GetgifTexture(std::move(path), std::move(action));
}

void KivGif::OnCreate() {
  rawImage = node().GetOrAdd<Image>();
  rawImage->hiddenWhileEmpty = true;
}

void KivGif::loadRes(std::string gifResourcePath) {
  const auto decode = [this](const std::string& bytes) { StartRoutine(Show(bytes)); };
  KivTool::GetgifTexture(std::move(gifResourcePath), {*this, decode});
}

Routine KivGif::Show(std::string bytes) {
  if (auto frames = co_await LoadGif(std::move(bytes))) LodingGifPicture(*std::move(frames));
}

void KivGif::LodingGifPicture(std::vector<GifFrame> frames) {
  gifTextures = std::move(frames);
  index = 0;
}

void KivGif::OnUpdate() {
  if (gifTextures.empty() || (timer += DeltaTime()) < kFrameSeconds) return;
  timer = 0;
  if (index < gifTextures.size()) {
    rawImage->SetSprite(gifTextures[index++].texture);
  } else if (playKind == 0) {
    // This tick only rewinds and shows nothing new, so the last frame holds for one tick more:
    // three frames take four ticks a round.
    index = 0;
  }
}

}  // namespace tumbo
