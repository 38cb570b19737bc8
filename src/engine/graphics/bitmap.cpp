#include "engine/graphics/bitmap.h"

#include "engine/graphics/picture_file.h"

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <tuple>

namespace tumbo {
namespace {

constexpr float kLongestSide = 8192;

size_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  size_t value = 0;
  for (const char byte : bytes.substr(at, count)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

size_t Checksum(std::string_view bytes) {
  return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

Result<Vec2> MeasurePng(std::string_view png) {
  constexpr size_t kSignature = 8, kChunkFrame = 12, kWidthAt = 16, kHeightAt = 20;
  for (size_t at = kSignature; at + kChunkFrame <= png.size(); at += kChunkFrame + BigEndian(png, at, 4)) {
    const size_t length = BigEndian(png, at, 4);
    if (length > png.size() - at - kChunkFrame) break;
    // Decoding waits until the picture is drawn, which is too late to tell anyone that it is damaged.
    const bool isCritical = png[at + 4] <= 'Z';
    if (isCritical && Checksum(png.substr(at + 4, 4 + length)) != BigEndian(png, at + 8 + length, 4)) {
      return Failure{"the PNG is damaged"};
    }
    if (at > kHeightAt && png.substr(at + 4, 4) == "IEND") {
      return Vec2(BigEndian(png, kWidthAt, 4), BigEndian(png, kHeightAt, 4));
    }
  }
  return Failure{"the PNG is cut short"};
}

// Every start of frame: baseline, extended, progressive and lossless, with Huffman or arithmetic coding. The three
// codes between them that are no frames are a Huffman table, a reserved code and an arithmetic table.
bool StartsAFrame(size_t marker) {
  constexpr size_t kFirst = 0xFFC0, kLast = 0xFFCF, kHuffmanTable = 0xFFC4, kReserved = 0xFFC8, kArithmetic = 0xFFCC;
  return marker >= kFirst && marker <= kLast && marker != kHuffmanTable && marker != kReserved && marker != kArithmetic;
}

// As it shows, upright.
Result<Vec2> MeasureJpeg(std::string_view jpeg) {
  for (size_t at = 2; at + 9 <= jpeg.size(); at += 2 + BigEndian(jpeg, at + 2, 2)) {
    if (StartsAFrame(BigEndian(jpeg, at, 2)) && jpeg.find("\xFF\xD9", at) != jpeg.npos) {
      const Vec2 stored(BigEndian(jpeg, at + 7, 2), BigEndian(jpeg, at + 5, 2));
      return SwapsSides(JpegOrientation(jpeg)) ? Vec2(stored.y, stored.x) : stored;
    }
  }
  return Failure{"the JPEG is cut short"};
}

// PNG writing. A game that asks for a picture of the screen waits for the file within its frame, and zlib's quickest
// deflate takes longer than a frame for a screenful. Every row is filtered by its left neighbours, which leaves what
// screens mostly show, areas of one colour, as runs of zeros; those are deflated here as runs of the byte before, and
// the rest as bytes, in the fixed codes. The rows are cut into bands, each on a thread of its own: every band ends on a
// byte boundary with the stream left open, so the bands join into one stream, and their checksums combine.
constexpr size_t kBandBytes = 256 * 1024;
constexpr int kMostBands = 8;

void AppendBigEndian(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png += type;
  png += data;
  AppendBigEndian(png, static_cast<uint32_t>(Checksum(std::string_view(png).substr(start))));
}

// A deflate code, first bit lowest, as the stream takes it.
struct Code {
  uint32_t bits = 0;
  int length = 0;
};

// Deflate's fixed code for a byte, a run's length or the end of a block.
constexpr Code FixedCode(int symbol) {
  const auto [first, base, length] = symbol < 144   ? std::tuple{0, 0x30, 8}
                                     : symbol < 256 ? std::tuple{144, 0x190, 9}
                                     : symbol < 280 ? std::tuple{256, 0, 7}
                                                    : std::tuple{280, 0xC0, 8};
  // Huffman codes go into the stream highest bit first.
  const uint32_t code = base + symbol - first;
  uint32_t reversed = 0;
  for (int bit = 0; bit < length; ++bit) reversed |= (code >> bit & 1) << (length - 1 - bit);
  return {reversed, length};
}

constexpr int kShortestRun = 3, kLongestRun = 258, kEndOfBlock = 256;

struct RunCodes {
  std::array<Code, 256> bytes;
  // Each length with its extra bits and the distance of one byte, whose code is five zeros.
  std::array<Code, kLongestRun + 1> runs;
  Code end;

  constexpr RunCodes() : end(FixedCode(kEndOfBlock)) {
    for (int byte = 0; byte < 256; ++byte) bytes[byte] = FixedCode(byte);
    constexpr int kDistanceOne = 5;
    int symbol = 257, base = kShortestRun;
    for (int extra = 0; symbol < 285; ++extra) {
      for (int group = 0; group < (extra == 0 ? 8 : 4); ++group, ++symbol, base += 1 << extra) {
        const Code code = FixedCode(symbol);
        for (int more = 0; more < 1 << extra && base + more < kLongestRun; ++more) {
          runs[base + more] = {code.bits | static_cast<uint32_t>(more) << code.length,
                               code.length + extra + kDistanceOne};
        }
      }
    }
    const Code longest = FixedCode(285);
    runs[kLongestRun] = {longest.bits, longest.length + kDistanceOne};
  }
};
constexpr RunCodes kRunCodes;

// Bits go in lowest first, into a buffer that the deflated bytes of a few rows fit: no byte takes more than nine bits.
class BitStream {
 public:
  explicit BitStream(size_t mostBytesAtOnce) : buffer(mostBytesAtOnce * 9 / 8 + 16) {}

  void Put(Code code) {
    waiting |= static_cast<uint64_t>(code.bits) << count;
    count += code.length;
    if (count < 32) return;
    const auto word = static_cast<uint32_t>(waiting);
    for (int shift = 0; shift < 32; shift += 8) buffer[used++] = static_cast<char>(word >> shift & 0xFF);
    waiting >>= 32;
    count -= 32;
  }

  // The whole bytes so far; the bits of one that is not yet whole wait.
  void MoveInto(std::string& bytes) {
    bytes.append(buffer.data(), used);
    used = 0;
  }

  // Ends the block with an empty stored one, which leaves the stream at a byte boundary and open.
  void EndOnAByte(std::string& bytes) {
    Put(kRunCodes.end);
    Put({.bits = 0, .length = 3});
    for (; count > 0; count -= 8, waiting >>= 8) buffer[used++] = static_cast<char>(waiting & 0xFF);
    count = 0;
    waiting = 0;
    MoveInto(bytes);
    bytes += std::string_view("\x00\x00\xFF\xFF", 4);
  }

 private:
  std::vector<char> buffer;
  size_t used = 0;
  uint64_t waiting = 0;
  int count = 0;
};

// How many of the bytes from `from` on repeat `byte`, up to `most`, eight at a time.
size_t RunOf(const uint8_t* from, size_t most, uint8_t byte) {
  const uint64_t repeated = 0x0101010101010101ull * byte;
  size_t run = 0;
  for (; run + 8 <= most; run += 8) {
    uint64_t word;
    std::memcpy(&word, from + run, 8);
    if (const uint64_t differs = word ^ repeated) return run + std::countr_zero(differs) / 8;
  }
  while (run < most && from[run] == byte) ++run;
  return run;
}

void DeflateRuns(const uint8_t* bytes, size_t size, BitStream& stream) {
  for (size_t at = 0; at < size;) {
    const uint8_t byte = bytes[at++];
    stream.Put(kRunCodes.bytes[byte]);
    const size_t run = RunOf(bytes + at, std::min<size_t>(kLongestRun, size - at), byte);
    if (run < kShortestRun) continue;
    stream.Put(kRunCodes.runs[run]);
    at += run;
  }
}

// Adler-32 of the filtered rows, which zlib works out a byte at a time: a third of a band's time. Sixteen at a time
// here, where the processor can: within sixteen bytes, the second sum gains sixteen times the first before them and
// each byte as many times as it has bytes from it to the end.
unsigned long Adler32(unsigned long checksum, const uint8_t* bytes, size_t size) {
#if defined(__SSE2__)
  constexpr uint64_t kBase = 65521;
  // The most blocks whose sums cannot overflow the 32 bits of a lane.
  constexpr size_t kMostBlocks = 5552 / 16;
  uint64_t first = checksum & 0xFFFF, second = checksum >> 16 & 0xFFFF;
  const __m128i zero = _mm_setzero_si128();
  const __m128i earlier = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9), later = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  const auto total = [](__m128i lanes) {
    alignas(16) uint32_t each[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(each), lanes);
    return uint64_t{each[0]} + each[1] + each[2] + each[3];
  };
  while (size >= 16) {
    const size_t blocks = std::min(size / 16, kMostBlocks);
    __m128i sums = zero, before = zero, weighted = zero;
    for (size_t block = 0; block < blocks; ++block, bytes += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
      before = _mm_add_epi32(before, sums);
      sums = _mm_add_epi32(sums, _mm_sad_epu8(chunk, zero));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), earlier));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), later));
    }
    second = (second + first * 16 * blocks + 16 * total(before) + total(weighted)) % kBase;
    first = (first + total(sums)) % kBase;
    size -= blocks * 16;
  }
  for (; size > 0; --size) {
    first = (first + *bytes++) % kBase;
    second = (second + first) % kBase;
  }
  return static_cast<unsigned long>(second << 16 | first);
#else
  return adler32_z(checksum, bytes, size);
#endif
}

// Filtered a few rows at a time, so that little more than the deflated bytes is held.
PngWriter::Deflated DeflateRows(const Bitmap& bitmap, int top, int bottom) {
  constexpr uint8_t kSubtractLeft = 1;
  constexpr size_t kChunk = 64 * 1024;
  const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
  const int rowsAtOnce = static_cast<int>(std::max<size_t>(1, kChunk / (rowBytes + 1)));
  std::vector<uint8_t> filtered(rowsAtOnce * (rowBytes + 1));
  PngWriter::Deflated part{.checksum = adler32_z(0, nullptr, 0)};
  BitStream stream(filtered.size());
  constexpr Code kFixedBlock{.bits = 0b010, .length = 3};
  stream.Put(kFixedBlock);
  for (int y = top; y < bottom;) {
    const int rows = std::min(rowsAtOnce, bottom - y);
    for (int row = 0; row < rows; ++row) {
      const uint8_t* pixels = bitmap.At(0, y + row);
      uint8_t* into = &filtered[(rowBytes + 1) * row];
      into[0] = kSubtractLeft;
      std::copy_n(pixels, 4, into + 1);
      for (size_t i = 4; i < rowBytes; ++i) into[1 + i] = static_cast<uint8_t>(pixels[i] - pixels[i - 4]);
    }
    const size_t size = (rowBytes + 1) * rows;
    part.checksum = Adler32(part.checksum, filtered.data(), size);
    part.rawSize += size;
    DeflateRuns(filtered.data(), size, stream);
    stream.MoveInto(part.bytes);
    y += rows;
  }
  stream.EndOnAByte(part.bytes);
  part.crc = crc32_z(0, reinterpret_cast<const Bytef*>(part.bytes.data()), part.bytes.size());
  return part;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), rgba(static_cast<size_t>(width) * height * 4) {
  if (fill == Color{0, 0, 0, 0}) return;
  const float channels[] = {fill.r, fill.g, fill.b, fill.a};
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(channels[i % 4] * 255 + 0.5f);
}

bool Premultiply(Bitmap& bitmap) {
  bool opaque = true;
  for (uint8_t *pixel = bitmap.rgba.data(), *end = pixel + bitmap.rgba.size(); pixel != end; pixel += 4) {
    if (pixel[3] == 255) continue;
    opaque = false;
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * pixel[3] + 127) / 255);
  }
  return opaque;
}

Color Bitmap::Sample(Vec2 point) const {
  if (!(point.x >= 0 && point.y >= 0 && point.x < width && point.y < height)) return {0, 0, 0, 0};
  const uint8_t* pixel = At(static_cast<int>(point.x), height - 1 - static_cast<int>(point.y));
  return Color::Bytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

Rect Bitmap::CropArea(Rect area, Vec2 size) {
  const Vec2 low = glm::clamp(glm::round(area.min), Vec2{}, size);
  const Vec2 high = glm::clamp(glm::round(area.min) + glm::round(area.size), low, size);
  return {low, high - low};
}

Bitmap Bitmap::Crop(Rect area) const {
  const Rect cut = CropArea(area, Vec2(width, height));
  const glm::ivec2 low = cut.min, high = cut.min + cut.size;
  Bitmap part(high.x - low.x, high.y - low.y);
  for (int y = 0; y < part.height && part.width > 0; ++y) {
    std::memcpy(part.At(0, y), At(low.x, height - high.y + y), static_cast<size_t>(part.width) * 4);
  }
  return part;
}

Result<Vec2> MeasurePicture(std::string_view bytes) {
  auto size = bytes.starts_with("\x89PNG\r\n\x1a\n") ? MeasurePng(bytes)
              : bytes.starts_with("\xFF\xD8")        ? MeasureJpeg(bytes)
                                                     : Failure{"neither a PNG nor a JPEG"};
  if (size && (glm::min(size->x, size->y) < 1 || glm::max(size->x, size->y) > kLongestSide)) {
    return Failure{"the picture's size is out of range"};
  }
  return size;
}

Result<> DecodePictureRows(std::string_view bytes, int rows, const RowSink& take) {
  const auto size = MeasurePicture(bytes);
  if (!size) return size.failure();
  if (bytes.starts_with("\x89PNG")) return DecodePngRows(bytes, rows, take);
  const auto mismatch = [&](int width, int height) {
    return Vec2(width, height) != *size ? Failure{"the JPEG's frame and its pictures disagree"} : Result<>();
  };
  if (JpegOrientation(bytes) == Orientation::Upright) {
    // The frame's size comes with the first band, before any rows are handed on.
    Result<> agrees;
    const Result<> read = DecodeJpegRows(bytes, rows, [&](Bitmap& band, int top, int height) {
      if (top == 0) agrees = mismatch(band.width, height);
      if (agrees) take(band, top, height);
    });
    return read ? agrees : read;
  }
  Bitmap whole;
  const Result<> read = DecodeJpegRows(bytes, std::numeric_limits<int>::max(), [&](Bitmap& band, int, int) {
    whole = Orient(std::move(band), JpegOrientation(bytes));
  });
  if (!read) return read;
  if (Result<> agrees = mismatch(whole.width, whole.height); !agrees) return agrees;
  take(whole, 0, whole.height);
  return {};
}

Result<Bitmap> DecodePicture(std::string_view bytes) {
  Bitmap whole;
  constexpr int kRowsAtOnce = 64;
  const Result<> read = DecodePictureRows(bytes, kRowsAtOnce, [&](Bitmap& rows, int top, int height) {
    if (rows.height == height) {
      whole = std::move(rows);
      return;
    }
    if (top == 0) whole = Bitmap(rows.width, height);
    std::copy(rows.rgba.begin(), rows.rgba.end(), whole.At(0, top));
  });
  if (!read) return read.failure();
  return whole;
}

void PngWriter::Add(const Bitmap& rows) {
  if (rows.rgba.empty()) return;
  width = rows.width;
  height += rows.height;
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostBands);
  const int bands = std::clamp(static_cast<int>(rows.rgba.size() / kBandBytes), 1, std::min(threads, rows.height));
  const size_t first = parts.size();
  parts.resize(first + bands);
  std::vector<std::jthread> helpers;
  for (int band = 0; band < bands; ++band) {
    const int top = rows.height * band / bands, bottom = rows.height * (band + 1) / bands;
    auto work = [&, band, top, bottom] { parts[first + band] = DeflateRows(rows, top, bottom); };
    if (band + 1 < bands) {
      helpers.emplace_back(work);
    } else {
      work();
    }
  }
}

std::string PngWriter::Finish() {
  if (parts.empty()) return {};
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA, deflate, rows filtered, in order.
  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);

  // The image data is one chunk, written in place: a screenful of it is megabytes. Every band ended on a byte
  // boundary with the stream left open; an empty last block closes it.
  constexpr std::string_view kStreamHeader("\x78\x01", 2), kLastBlock("\x03\x00", 2);
  size_t length = kStreamHeader.size() + kLastBlock.size() + 4;
  for (const Deflated& part : parts) length += part.bytes.size();
  png.reserve(png.size() + length + 12 + 12);
  AppendBigEndian(png, static_cast<uint32_t>(length));
  const size_t chunkStart = png.size();
  png += "IDAT";
  png += kStreamHeader;
  // The chunk's check sum too is made of the bands', which their threads worked out.
  uLong crc = Checksum(std::string_view(png).substr(chunkStart));
  uLong checksum = adler32_z(0, nullptr, 0);
  for (Deflated& part : parts) {
    png += part.bytes;
    crc = crc32_combine(crc, part.crc, static_cast<z_off_t>(part.bytes.size()));
    checksum = adler32_combine(checksum, part.checksum, static_cast<z_off_t>(part.rawSize));
    part.bytes = {};
  }
  const size_t tail = png.size();
  png += kLastBlock;
  AppendBigEndian(png, static_cast<uint32_t>(checksum));
  crc = crc32_combine(crc, Checksum(std::string_view(png).substr(tail)), static_cast<z_off_t>(png.size() - tail));
  AppendBigEndian(png, static_cast<uint32_t>(crc));
  AppendChunk(png, "IEND", {});
  *this = {};
  return png;
}

std::string EncodePng(const Bitmap& bitmap) {
  PngWriter png;
  png.Add(bitmap);
  return png.Finish();
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) { return EncodeJpegRows(bitmap, quality); }

}  // namespace tumbo
