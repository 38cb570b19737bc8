#include "engine/graphics/picture_file.h"

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace tumbo {
namespace {

size_t Unsigned(std::string_view bytes, size_t at, size_t count, bool bigEndian) {
  size_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[at + (bigEndian ? i : count - 1 - i)]);
    value = value << 8 | byte;
  }
  return value;
}

// The orientation tag of the first directory of an EXIF block, which starts with its TIFF header.
Orientation ExifOrientation(std::string_view tiff) {
  constexpr size_t kOrientationTag = 0x112, kShort = 3, kEntrySize = 12;
  if (tiff.size() < 8 || (tiff.substr(0, 2) != "MM" && tiff.substr(0, 2) != "II")) return Orientation::Upright;
  const bool big = tiff[0] == 'M';
  const size_t directory = Unsigned(tiff, 4, 4, big);
  if (directory > tiff.size() - 2) return Orientation::Upright;
  const size_t count = Unsigned(tiff, directory, 2, big);
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = directory + 2 + i * kEntrySize;
    if (entry + kEntrySize > tiff.size()) break;
    if (Unsigned(tiff, entry, 2, big) != kOrientationTag || Unsigned(tiff, entry + 2, 2, big) != kShort) continue;
    const size_t value = Unsigned(tiff, entry + 8, 2, big);
    return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::Upright;
  }
  return Orientation::Upright;
}

// libjpeg reports a fatal error by calling this, which must not return.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf exit;
  bool decoding = false, damaged = false;
  char message[JMSG_LENGTH_MAX] = "";
};

void LeaveJpeg(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->exit, 1);
}

// Stray bytes among the header's segments are common and harmless. Any other warning, and stray bytes among the
// pictures, where a scan ended early, mean that the pixels are wrong.
void NoteJpegWarning(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  const bool harmless = errors->manager.msg_code == JWRN_EXTRANEOUS_DATA && !errors->decoding;
  if (level >= 0 || harmless || errors->damaged) return;
  errors->damaged = true;
  errors->manager.format_message(info, errors->message);
}

// Print colours as a JPEG holds them. Files with Adobe's marker store them inverted, as nearly all print tools write.
void CmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
    const int k = inverted ? cmyk[3] : 255 - cmyk[3];
    for (int channel = 0; channel < 3; ++channel) {
      const int ink = inverted ? cmyk[channel] : 255 - cmyk[channel];
      rgba[channel] = static_cast<uint8_t>((ink * k + 127) / 255);
    }
    rgba[3] = 255;
  }
}

// Where a JPEG being written goes: a string that grows a buffer at a time.
struct JpegSink {
  static constexpr size_t kBufferBytes = 64 << 10;
  jpeg_destination_mgr manager{};
  std::string bytes;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(kBufferBytes);

  JpegSink() {
    manager.init_destination = [](j_compress_ptr info) { Of(info).Restart(); };
    manager.empty_output_buffer = [](j_compress_ptr info) -> boolean {
      JpegSink& sink = Of(info);
      sink.bytes.append(reinterpret_cast<const char*>(sink.buffer.data()), sink.buffer.size());
      sink.Restart();
      return TRUE;
    };
    manager.term_destination = [](j_compress_ptr info) {
      JpegSink& sink = Of(info);
      sink.bytes.append(reinterpret_cast<const char*>(sink.buffer.data()),
                        sink.buffer.size() - sink.manager.free_in_buffer);
    };
  }
  static JpegSink& Of(j_compress_ptr info) { return *static_cast<JpegSink*>(info->client_data); }
  void Restart() {
    manager.next_output_byte = buffer.data();
    manager.free_in_buffer = buffer.size();
  }
};

struct PngErrors {
  std::jmp_buf exit;
  std::string message;
};

void LeavePng(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  errors->message = message;
  std::longjmp(errors->exit, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

struct PngSource {
  std::string_view bytes;
  size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep into, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "the PNG is cut short");
  std::memcpy(into, source->bytes.data() + source->at, count);
  source->at += count;
}

}  // namespace

Orientation JpegOrientation(std::string_view jpeg) {
  constexpr size_t kApp1 = 0xFFE1, kStartOfScan = 0xFFDA;
  for (size_t at = 2; at + 4 <= jpeg.size();) {
    const size_t marker = Unsigned(jpeg, at, 2, true), length = Unsigned(jpeg, at + 2, 2, true);
    if ((marker >> 8) != 0xFF || marker == kStartOfScan || length < 2) break;
    const std::string_view body = jpeg.substr(at + 4, length - 2);
    if (marker == kApp1 && body.starts_with(std::string_view("Exif\0\0", 6))) return ExifOrientation(body.substr(6));
    at += 2 + length;
  }
  return Orientation::Upright;
}

glm::ivec2 StoredPixel(Orientation orientation, glm::ivec2 upright, int w, int h) {
  const int x = upright.x, y = upright.y;
  switch (orientation) {
    case Orientation::Upright:
      return {x, y};
    case Orientation::Mirrored:
      return {w - 1 - x, y};
    case Orientation::HalfTurn:
      return {w - 1 - x, h - 1 - y};
    case Orientation::MirroredHalfTurn:
      return {x, h - 1 - y};
    case Orientation::MirroredQuarterCounterClockwise:
      return {y, x};
    case Orientation::QuarterClockwise:
      return {y, h - 1 - x};
    case Orientation::MirroredQuarterClockwise:
      return {w - 1 - y, h - 1 - x};
    case Orientation::QuarterCounterClockwise:
      return {w - 1 - y, x};
  }
  return {x, y};
}

Bitmap Orient(Bitmap stored, Orientation orientation) {
  if (orientation == Orientation::Upright) return stored;
  const int w = stored.width, h = stored.height;
  Bitmap upright = SwapsSides(orientation) ? Bitmap(h, w) : Bitmap(w, h);
  for (int y = 0; y < upright.height; ++y) {
    for (int x = 0; x < upright.width; ++x) {
      const glm::ivec2 from = StoredPixel(orientation, {x, y}, w, h);
      std::memcpy(upright.At(x, y), stored.At(from.x, from.y), 4);
    }
  }
  return upright;
}

Result<> DecodeJpegRows(std::string_view bytes, int rows, const RowSink& take) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveJpeg;
  errors.manager.emit_message = NoteJpegWarning;
  // On the heap, so that what the decoder wrote before an error is still there to be freed.
  const auto work = std::make_unique<std::pair<Bitmap, std::vector<uint8_t>>>();
  auto& [band, row] = *work;
  // Nothing with a destructor may be made between here and the end.
  if (setjmp(errors.exit)) {
    jpeg_destroy_decompress(&info);
    return Failure{std::string("the JPEG is damaged: ") + errors.message};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  const bool print = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = print ? JCS_CMYK : JCS_EXT_RGBA;
  errors.decoding = true;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  row.resize(static_cast<size_t>(width) * 4);
  for (int top = 0; top < height; top += band.height) {
    if (const int count = std::min(rows, height - top); band.height != count || band.rgba.empty()) {
      band = Bitmap(width, count);
    }
    for (int y = 0; y < band.height; ++y) {
      JSAMPROW into = print ? row.data() : band.At(0, y);
      jpeg_read_scanlines(&info, &into, 1);
      if (print) CmykToRgba(row.data(), band.At(0, y), width, info.saw_Adobe_marker);
    }
    take(band, top, height);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (errors.damaged) return Failure{std::string("the JPEG is damaged: ") + errors.message};
  return {};
}

Result<> DecodePngRows(std::string_view bytes, int rows, const RowSink& take) {
  PngErrors errors;
  PngSource source{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, LeavePng, IgnorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Failure{"out of memory"};
  }
  // On the heap, so that what the decoder wrote before an error is still there to be freed.
  const auto work = std::make_unique<std::pair<Bitmap, std::vector<png_bytep>>>();
  auto& [band, starts] = *work;
  // Nothing with a destructor may be made between here and the end.
  if (setjmp(errors.exit)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Failure{"the PNG is damaged: " + errors.message};
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_read_info(png, info);
  // Whatever it holds becomes eight bits of red, green, blue and alpha; a transparent colour becomes alpha.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const bool interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row size");
  if (interlaced) {
    band = Bitmap(width, height);
    for (int y = 0; y < height; ++y) starts.push_back(band.At(0, y));
    png_read_image(png, starts.data());
    take(band, 0, height);
  } else {
    for (int top = 0; top < height; top += band.height) {
      if (const int count = std::min(rows, height - top); band.height != count || band.rgba.empty()) {
        band = Bitmap(width, count);
      }
      for (int y = 0; y < band.height; ++y) png_read_row(png, band.At(0, y), nullptr);
      take(band, top, height);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

std::string EncodeJpegRows(const Bitmap& bitmap, int quality) {
  if (bitmap.rgba.empty()) return {};
  jpeg_compress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveJpeg;
  // On the heap, so that what the encoder wrote before an error is still there to be freed.
  const auto work = std::make_unique<std::pair<JpegSink, std::vector<uint8_t>>>();
  auto& [sink, row] = *work;
  // Nothing with a destructor may be made between here and the end.
  if (setjmp(errors.exit)) {
    jpeg_destroy_compress(&info);
    return {};
  }
  jpeg_create_compress(&info);
  info.client_data = &sink;
  info.dest = &sink.manager;
  info.image_width = static_cast<JDIMENSION>(bitmap.width);
  info.image_height = static_cast<JDIMENSION>(bitmap.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // A row at a time in its three colours; the alpha is left out, as a JPEG has none.
  row.resize(static_cast<size_t>(bitmap.width) * 3);
  while (info.next_scanline < info.image_height) {
    const uint8_t* pixels = bitmap.At(0, static_cast<int>(info.next_scanline));
    for (size_t from = 0, to = 0; to < row.size(); from += 4, to += 3) std::copy_n(pixels + from, 3, &row[to]);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::move(sink.bytes);
}

}  // namespace tumbo
