/*
 * Keeps loaded pictures in a list by address and answers a repeated request from it without a new
 * download. A miss adds an entry with no texture, sends the request, and fills the entry once the
 * reply has passed the checks. Entries leave when a scene unloads, unless their mark or their
 * scene protects them, or when one of the clearing calls drops them.
 */
#include "core/texture_cache.h"

#include <algorithm>

#include "core/event_bus.h"
#include "core/http_request.h"
#include "core/model/file_records.h"
#include "core/paths.h"
#include "engine/graphics/image.h"
#include "engine/scene/scenes.h"

namespace tumbo {
namespace {

// Gives the texture, or null after a refusal. The empty-file check comes before the size check so
// that an empty file gets its own message where one is set.
TextureRef Accept(HttpReply& reply, const TextureLoad& load) {
  const auto refuse = [&](std::string_view message, bool deleteFile) {
    if (deleteFile) Tools::DeleteCached(reply.url);
    if (!message.empty()) DispatchUIEvent(UIEventCode::NetErrorQuit, message);
    return nullptr;
  };
  if (reply.ok() && reply.body.empty() && !load.emptyFileMessage.empty()) return refuse(load.emptyFileMessage, true);
  if (reply.ok() && load.expectedSize && std::ssize(reply.body) != *load.expectedSize)
    return refuse("文件不正确047", true);

  const auto texture = reply.ok() ? Texture::FromFileBytes(std::move(reply.body)) : Failure{reply.error};
  if (!texture) {
    LogError("{}{} (url = {})", load.logPrefix, texture.failure().reason, reply.url);
    // A file that arrived but cannot be decoded is deleted, so that it is not read again. After a
    // failed request the cached file goes only if a size was expected.
    return refuse(load.failureMessage, reply.ok() || load.expectedSize);
  }
  (*texture)->name = fs::path(reply.url).filename();
  return *texture;
}

}  // namespace

TextureCache::TextureCache() {
  Get<Scenes>().onUnloaded.Connect(*this, [this] { SceneUninstallationClearMemory(); });
}

void TextureCache::Load(std::string url, std::string mark, const TextureLoad& load, TextureCallback callback) {
  // An entry that is still loading or has failed is no hit, so a request for its address is sent
  // again under an entry of its own.
  const auto hit =
      std::ranges::find_if(TextureCollect, [&](const auto& entry) { return entry->texture2D && entry->url == url; });
  if (hit != TextureCollect.end()) {
    // This copy of the shared pointer keeps the entry alive if the callback clears the cache.
    const auto entry = *hit;
    if (load.logsHits) Log("图片Texture内存已加载url===={}\n图片Texture内存已加载场景===={}", url, entry->sceneName);
    return callback(entry->texture2D);
  }

  const auto entry =
      TextureCollect.emplace_back(new ImageTextureData{url, nullptr, Get<Scenes>().current(), std::move(mark)});
  // The closure shares ownership of the entry, so a reply that comes after its eviction still has
  // a place to land and the callback still runs. `load` is copied, but its messages are views, so
  // their texts must outlive the request.
  const auto finish = [entry, load, callback](HttpReply& reply) {
    entry->texture2D = Accept(reply, load);
    if (entry->texture2D || load.callsBackOnFailure) callback(entry->texture2D);
  };
  Send(WithHeaders(Headers::Referer, {.url = std::move(url)}), {*this, finish});
}

void TextureCache::SceneUninstallationClearMemory() {
  const size_t before = TextureCollect.size();
  // An entry stays if it is marked public or if the scene that was current when it was requested
  // is on the white list.
  const size_t evicted = std::erase_if(TextureCollect, [&](const auto& entry) {
    return entry->publicOrPrivate != kPublic && std::ranges::count(TextureClearWhiteList, entry->sceneName) == 0;
  });
  Log("图片Texture内存清理数量/当前资源总数===={}/{}", evicted, before);
}

// Drops public pictures too, and ends the clearing at scene unloads.
void TextureCache::ClearMemory() {
  TextureCollect.clear();
  Get<Scenes>().onUnloaded.Disconnect(*this);
}

void TextureCache::ClearMemory(std::string_view url) {
  // Removes at most one loaded entry and returns at once, since the erase invalidates the
  // iterator. Entries without a texture are logged and kept.
  for (auto entry = TextureCollect.begin(); entry != TextureCollect.end(); ++entry) {
    if ((*entry)->url != url) continue;
    if ((*entry)->texture2D) {
      LogError("资源内存已清理===={}", url);
      TextureCollect.erase(entry);
      return;
    }
    LogError("要清理的资源内存丢失===={}", url);
  }
}

TextureCache& Textures() { return Get<TextureCache>(); }

void ShowPicture(Handle<Image> image, const FileRecord& file, bool border) {
  if (file.localPath.empty()) return;
  const auto show = [image, border](const TextureRef& texture) {
    image->SetSprite(Tools::CreateSprite(texture, border));
  };
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {*image, show});
}

}  // namespace tumbo
