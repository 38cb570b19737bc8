// Pictures made by the tools that illustrators, cameras and print shops use, read as those tools read them.
#include <random>

#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

// Writes what no drawing program here writes on request: a grey PNG with a transparent grey at any depth, and a
// camera's EXIF orientation.
constexpr std::string_view kMaker = R"(
import struct, sys, zlib

def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

def grey(path, depth, width=16, height=8):
    top = (1 << depth) - 1
    key = top // 3
    rows = []
    for y in range(height):
        values = [key if (x + y) % 5 == 0 else (x * top) // (width - 1) for x in range(width)]
        if depth == 16:
            row = b''.join(struct.pack('>H', v) for v in values)
        elif depth == 8:
            row = bytes(values)
        else:
            row = bytes((values[x] << 4) | values[x + 1] for x in range(0, width, 2))
        rows.append(b'\0' + row)
    header = struct.pack('>IIBBBBB', width, height, depth, 0, 0, 0, 0)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'tRNS', struct.pack('>H', key))
    open(path, 'wb').write(png + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))

def orient(source, path, value, order):
    jpeg = open(source, 'rb').read()
    e = '>' if order == 'MM' else '<'
    tiff = order.encode() + struct.pack(e + 'HIH', 42, 8, 1) + struct.pack(e + 'HHIHHI', 0x112, 3, 1, value, 0, 0)
    body = b'Exif\0\0' + tiff
    open(path, 'wb').write(jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(body) + 2) + body + jpeg[2:])

if sys.argv[1] == 'grey':
    grey(sys.argv[2], int(sys.argv[3]))
else:
    orient(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5])
)";

struct Made {
  std::string file, command;
};

const Made kPictures[] = {
    {"grey4.png", "python3 maker.py grey grey4.png 4"},
    {"grey8.png", "python3 maker.py grey grey8.png 8"},
    {"grey16.png", "python3 maker.py grey grey16.png 16"},
    {"cmyk.jpg", "convert rose: -colorspace CMYK -quality 95 cmyk.jpg"},
    {"ycck.jpg", "convert rose: -colorspace CMYK -define jpeg:colorspace=5 -quality 95 ycck.jpg"},
    {"grey.jpg", "convert rose: -colorspace Gray -quality 95 grey.jpg"},
    {"arithmetic.jpg", "jpegtran -arithmetic rose.jpg > arithmetic.jpg"},
    {"arithmetic-progressive.jpg", "jpegtran -arithmetic -progressive rose.jpg > arithmetic-progressive.jpg"},
    {"oriented1.jpg", "python3 maker.py orient rose.jpg oriented1.jpg 1 MM"},
    {"oriented2.jpg", "python3 maker.py orient rose.jpg oriented2.jpg 2 II"},
    {"oriented3.jpg", "python3 maker.py orient rose.jpg oriented3.jpg 3 MM"},
    {"oriented4.jpg", "python3 maker.py orient rose.jpg oriented4.jpg 4 II"},
    {"oriented5.jpg", "python3 maker.py orient rose.jpg oriented5.jpg 5 MM"},
    {"oriented6.jpg", "python3 maker.py orient rose.jpg oriented6.jpg 6 II"},
    {"oriented7.jpg", "python3 maker.py orient rose.jpg oriented7.jpg 7 MM"},
    {"oriented8.jpg", "python3 maker.py orient rose.jpg oriented8.jpg 8 II"},
    {"interlaced.png", "convert rose: -interlace PNG interlaced.png"},
};

class PictureFiles : public EngineTest {
 protected:
  PictureFiles() {
    EXPECT_TRUE(WriteFile(data / "maker.py", std::string(kMaker)));
    RunTool("convert rose: -quality 95 rose.jpg", data.path());
  }

  fs::path Make(const Made& picture) {
    RunTool(picture.command, data.path());
    return data / picture.file;
  }

  // As the reference tool shows it: upright, in screen colours, with its alpha.
  Result<std::string> Reference(const fs::path& file) {
    RunTool(fmt::format("convert '{}' -auto-orient -colorspace sRGB -depth 8 rgba:reference.rgba", file.string()),
            data.path());
    return ReadFile(data / "reference.rgba");
  }
};

TEST_F(PictureFiles, EachKindReadsAsTheReferenceToolReadsItUprightWithItsAlpha) {
  for (const Made& made : kPictures) {
    const fs::path file = Make(made);
    const std::string bytes = *ReadFile(file);
    const auto size = MeasurePicture(bytes);
    const auto decoded = DecodePicture(bytes);
    ASSERT_TRUE(decoded) << made.file << ": " << decoded.failure().reason;
    const std::string reference = *Reference(file);
    ASSERT_EQ(decoded->rgba.size(), reference.size()) << made.file;
    EXPECT_EQ(*size, Vec2(decoded->width, decoded->height)) << made.file;
    double colour = 0, alpha = 0;
    int clear = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
      const double difference = std::abs(decoded->rgba[i] - static_cast<uint8_t>(reference[i]));
      (i % 4 == 3 ? alpha : colour) += difference;
      clear += i % 4 == 3 && decoded->rgba[i] == 0;
    }
    const double pixels = static_cast<double>(reference.size()) / 4;
    EXPECT_LE(colour / pixels / 3, 2) << made.file;
    EXPECT_LE(alpha / pixels, 2) << made.file;
    EXPECT_EQ(clear > 0, made.file.starts_with("grey") && made.file.ends_with(".png")) << made.file;
  }
}

// Pictures go up to the GPU band by band. Only an interlaced PNG, whole at its last pass, and a turned JPEG come whole.
TEST_F(PictureFiles, EachKindReadRowByRowIsThePictureReadWholeTopFirst) {
  constexpr int kRows = 7;
  for (const Made& made : kPictures) {
    const std::string bytes = *ReadFile(Make(made));
    const auto whole = DecodePicture(bytes);
    ASSERT_TRUE(whole) << made.file;
    const bool comesWhole = made.file == "interlaced.png" || (made.file.starts_with("oriented") && made.file[8] != '1');
    Bitmap joined(whole->width, whole->height);
    int next = 0;
    const Result<> read = DecodePictureRows(bytes, kRows, [&](Bitmap& rows, int top, int height) {
      ASSERT_EQ(top, next) << made.file;
      ASSERT_EQ(height, whole->height) << made.file;
      ASSERT_EQ(rows.width, whole->width) << made.file;
      EXPECT_EQ(rows.height, comesWhole ? height : std::min(kRows, height - top)) << made.file;
      std::copy(rows.rgba.begin(), rows.rgba.end(), joined.At(0, top));
      next += rows.height;
    });
    ASSERT_TRUE(read) << made.file << ": " << read.failure().reason;
    EXPECT_EQ(next, whole->height) << made.file;
    EXPECT_TRUE(joined.rgba == whole->rgba) << made.file;
  }
}

TEST_F(PictureFiles, ACutOrGarbledCopyIsAnErrorAndALogLine) {
  for (const Made& made : kPictures) {
    const std::string whole = *ReadFile(Make(made));
    std::string garbled = whole;
    for (size_t i = whole.size() / 3; i < whole.size() * 2 / 3; i += 2) garbled.replace(i, 2, "\xFF\x01");
    for (const std::string& broken : {whole.substr(0, whole.size() / 2), garbled}) {
      log.clear();
      EXPECT_FALSE(DecodePicture(broken)) << made.file;
      const auto texture = Texture::FromFileBytes(broken);
      if (texture) (*texture)->ReadPixels();
      EXPECT_TRUE(Logged("cannot read a picture") || Logged("cannot decode a picture")) << made.file;
      if (!texture) continue;
      // Read row by row, it ends as it does read whole, whatever bands came before the damage showed.
      Vec2 last;
      (*texture)->ReadRows(7, [&](Bitmap& rows, int top, int height) {
        if (top == 0) last = {rows.width, height};
      });
      EXPECT_EQ(last, Vec2(1, 1)) << made.file;
    }
  }
}

// Screens are written in bands on several threads; whatever the size, the file reads back as the pixels it was made of.
TEST_F(PictureFiles, AWrittenPngReadsBackExactlyInTheReferenceTool) {
  std::mt19937 noise(1);
  for (const auto [width, height, plain] : {std::tuple{1, 1, false},
                                            {3, 2, false},
                                            {8192, 2, false},
                                            {1000, 700, false},
                                            {1921, 1081, false},
                                            {1921, 301, true},
                                            {67, 5, true}}) {
    // Runs of one colour as well as noise, and every alpha; or one colour, whose rows are a run each, longer than
    // the longest that deflate can say at once.
    Bitmap picture(width, height, plain ? Color{0.2f, 0.4f, 0.6f, 0.8f} : Color{});
    for (size_t i = 0; i < picture.rgba.size() && !plain; ++i) {
      picture.rgba[i] = i / 4 % 97 < 40 ? static_cast<uint8_t>(i % 4 * 60) : static_cast<uint8_t>(noise());
    }
    const std::string png = EncodePng(picture);
    ASSERT_TRUE(WriteFile(data / "written.png", png));
    EXPECT_EQ(*Reference(data / "written.png"), std::string(picture.rgba.begin(), picture.rgba.end())) << width;
    EXPECT_EQ(DecodePicture(png)->rgba, picture.rgba) << width;
  }
}

// What a screen mostly is: a panel of one colour, a gradient, and small busy things, as letters are.
Bitmap Screenful() {
  Bitmap screen(1920, 1080, Color{0.4f, 0.7f, 1, 1});
  std::mt19937 noise(2);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      uint8_t* pixel = screen.At(x, y);
      if (y > 700) pixel[0] = pixel[1] = static_cast<uint8_t>(x * 255 / screen.width);
      if (y % 120 < 30 && x % 200 < 40) pixel[2] = static_cast<uint8_t>(noise() % 2 * 255);
    }
  }
  return screen;
}

// A picture of the screen that a game asks for in a frame is written before the frame ends, so what it costs the thread
// that asks is the frame's. That is far less than reading the picture back.
TEST_F(PictureFiles, WritingAScreenfulCostsTheThreadThatAsksAFractionOfReadingItBack) {
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
  GTEST_SKIP() << "the sanitizers' checks, not the work, would be measured";
#endif
  const Bitmap screen = Screenful();
  double writing = 1e9, reading = 1e9;
  for (int round = 0; round < 3; ++round) {
    const double started = ThreadSeconds();
    const std::string png = EncodePng(screen);
    const double written = ThreadSeconds();
    EXPECT_EQ(DecodePicture(png)->rgba, screen.rgba);
    writing = std::min(writing, written - started);
    reading = std::min(reading, ThreadSeconds() - written);
  }
  EXPECT_LT(writing, reading / 8) << "writing took " << writing << " s, reading " << reading << " s";
}

}  // namespace
}  // namespace tumbo
