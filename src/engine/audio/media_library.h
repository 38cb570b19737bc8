// FFmpeg, opened on first use rather than with the program: its libraries bring more than a hundred of their own, and
// loading and linking them all would come before the first frame. The module opens it on a thread of its own at start.
//
//   const MediaLibrary* av = Media();
//   if (av) av->av_frame_free(&frame);
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <type_traits>

#include "engine/base/shared_libraries.h"

namespace tumbo {

// clang-format off
#define TUMBO_MEDIA_FUNCTIONS(F) \
  F(av_buffer_create) F(av_buffer_unref) F(av_channel_layout_default) F(av_display_rotation_get) \
  F(av_find_input_format) F(av_frame_alloc) F(av_frame_free) F(av_frame_ref) F(av_frame_unref) F(av_freep) \
  F(av_image_fill_linesizes) F(av_image_fill_plane_sizes) F(av_log_set_level) F(av_malloc) F(av_mallocz) \
  F(av_opt_set_double) F(av_packet_alloc) F(av_packet_free) F(av_packet_get_side_data) \
  F(av_packet_unref) F(av_pix_fmt_desc_get) F(av_read_frame) F(av_seek_frame) F(av_strdup) \
  F(av_stream_get_side_data) F(av_strerror) F(avcodec_align_dimensions2) F(avcodec_alloc_context3) \
  F(avcodec_default_get_buffer2) F(avcodec_find_decoder) F(avcodec_flush_buffers) \
  F(avcodec_free_context) F(avcodec_open2) F(avcodec_parameters_to_context) F(avcodec_receive_frame) \
  F(avcodec_send_packet) F(avformat_alloc_context) F(avformat_close_input) \
  F(avformat_index_get_entries_count) F(avformat_index_get_entry) F(avformat_open_input) \
  F(avio_alloc_context) F(avio_context_free) F(swr_alloc_set_opts2) F(swr_convert) F(swr_free) \
  F(swr_get_out_samples) F(swr_init) F(sws_freeContext) F(sws_getCachedContext) \
  F(sws_getCoefficients) F(sws_scale) F(sws_setColorspaceDetails)
// clang-format on

// The functions that the module calls, under their own names.
struct MediaLibrary {
  TUMBO_MEDIA_FUNCTIONS(TUMBO_LIBRARY_POINTER)
};

// Opens the libraries the first time, on whichever thread asks first, while any other that asks waits. Null, once
// logged, when they cannot be opened or lack a function: then there is no sound or film, and nothing else is missed.
const MediaLibrary* Media();

// Owns what FFmpeg frees through a pointer to the pointer: `Owned<AVFrame, &MediaLibrary::av_frame_free>`, or a
// function of our own that takes one.
template <class T, auto Free>
struct FreeWith {
  void operator()(T* object) const {
    if constexpr (std::is_member_pointer_v<decltype(Free)>) {
      (Media()->*Free)(&object);
    } else {
      Free(&object);
    }
  }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<T, Free>>;

}  // namespace tumbo
