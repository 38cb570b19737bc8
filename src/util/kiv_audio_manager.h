// KivTool's sound operations as a component of their own, with one source for music and one for effects.
#pragma once

#include "util/kiv_record.h"
#include "util/kiv_sounds.h"
#include "util/kiv_tool.h"

namespace tumbo {

class KivAudioManager : public KivSounds {
 public:
  // The newest one. Its node outlives scene changes.
  static Handle<KivAudioManager> ins();

  // Added on first use, unless the scene gives them, and again after they were destroyed.
  Source BGMSource, SESource;

  using KivSounds::PlayLocalBGMPath;
  using KivSounds::PlayLocalSEPath;
  using KivSounds::PlaySEClip;
  using KivSounds::PlaySEResPath;

  void PlaySEClip(ClipRef ac) { PlaySEClip(Own(SESource), std::move(ac)); }
  void PlaySEResPath(std::string_view path) { PlaySEResPath(Own(SESource), path); }
  void PlayLocalSEPath(const std::string& url, bool isPathCanWrite, ClipCallback action = {}) {
    PlayLocalSEPath(Own(SESource), url, isPathCanWrite, std::move(action));
  }
  void PlayLocalBGMPath(const std::string& url) { PlayLocalBGMPath(Own(BGMSource), url); }

  static constexpr auto& CanWritePath = KivTool::CanWritePath;
  static constexpr auto& StreamingAssetsPath = KivTool::StreamingAssetsPath;
  static constexpr auto& ConvertClipToBytes = KivTool::ConvertClipToBytes;
  static constexpr auto& Combine = KivTool::Combine;

 protected:
  void OnCreate() override;

 private:
  Source Own(Source& source);
};

}  // namespace tumbo
