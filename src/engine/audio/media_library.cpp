#include "engine/audio/media_library.h"

#include <mutex>

#include "engine/base/shared_libraries.h"

namespace tumbo {
namespace {

#define TUMBO_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)
// The versions that the headers describe, and so the only ones whose functions fit the pointers.
constexpr const char* kLibraries[] = {
    TUMBO_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),     TUMBO_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    TUMBO_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), TUMBO_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    TUMBO_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
};
#undef TUMBO_SONAME

std::unique_ptr<const MediaLibrary> Open() {
  // FFmpeg keeps pointers into its libraries for the rest of the run.
  auto media = OpenTable<MediaLibrary>(
      kLibraries, "no sound or film", "FFmpeg",
      [](SharedLibraries& library, MediaLibrary& table) { TUMBO_MEDIA_FUNCTIONS(TUMBO_LIBRARY_FIND) });
  // Failures come back as values and reach our own log; FFmpeg's would go straight to standard error.
  if (media) media->av_log_set_level(AV_LOG_QUIET);
  return media;
}

}  // namespace

const MediaLibrary* Media() {
  static const std::unique_ptr<const MediaLibrary> media = Open();
  return media.get();
}

}  // namespace tumbo
