#include "host/launcher.h"

#include <fmt/ranges.h>

#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/ui/builder.h"
#include "host/pacer.h"

namespace tumbo::desktop {
namespace {

constexpr Color kPaper = Color::Hex(0xfff3d6), kInk = Color::Hex(0x6b4226), kOrange = Color::Hex(0xff9a3c);
constexpr Vec2 kDesign{2340, 1080}, kTile{340, 360};
constexpr float kSpacing = 36, kHeading = 110;

Sprite RoundedCard() {
  constexpr int kRadius = 40, kSide = 2 * kRadius + 2;
  Bitmap card(kSide, kSide, kWhite);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float inside = kSide / 2.f - glm::distance(Vec2(x, y) + 0.5f, Vec2(kSide / 2.f));
      card.At(x, y)[3] = static_cast<uint8_t>(255 * glm::clamp(inside + 0.5f, 0.f, 1.f));
    }
  }
  return {Texture::FromBitmap(std::move(card)), Insets::All(kRadius)};
}

Sprite PictureOf(const demo::Lesson& lesson) {
  const auto bytes = ReadFile(lesson.tile);
  const auto texture = bytes ? Texture::FromFileBytes(*bytes) : bytes.failure();
  return texture ? Sprite(*texture) : Sprite();
}

struct TileWords {
  std::vector<Handle<Text>> names, descriptions;
};

// The last two words of a description are joined by a space that does not break, so that a short last word such as
// the "1" of "level 1" never stands alone on a line.
std::string KeepLastWordsTogether(std::string text) {
  if (const size_t space = text.rfind(' '); space != std::string::npos && space > 0) {
    text.replace(space, 1, "\u00a0");
  }
  return text;
}

Handle<Button> BuildTile(Builder shelf, const demo::Lesson& lesson, const Sprite& card, TileWords& words) {
  auto tile = shelf.Button(lesson.name, {.size = kTile}, {.sprite = card, .mode = ImageMode::Sliced});
  // The description has room for three lines, so that the longest of them share one size with the rest.
  tile.Image("Picture", {.anchor = Anchor::Top, .at = {0, -16}, .size = {300, 178}},
             {.sprite = PictureOf(lesson), .mode = ImageMode::Fit});
  words.names.push_back(
      tile.Text("Name", {.anchor = Anchor::Bottom, .at = {0, 112}, .size = {316, 44}},
                {.text = TitleOf(lesson), .size = 36, .color = kInk, .wraps = false, .shrinksToFit = true}));
  words.descriptions.push_back(tile.Text("Description", {.anchor = Anchor::Bottom, .at = {0, 10}, .size = {304, 100}},
                                         {.text = KeepLastWordsTogether(lesson.description),
                                          .size = 24,
                                          .color = kInk.WithAlpha(0.75f),
                                          .shrinksToFit = true}));
  return tile;
}

// Gives the labels one size, the largest from their own down to `smallest` at which every one of them fits its box,
// so that the tiles' words read alike from tile to tile. A label too long even then still shrinks on its own.
void EvenOut(const std::vector<Handle<Text>>& labels, int smallest) {
  if (labels.empty()) return;
  const auto fits = [](const Text& label) {
    constexpr float kSlack = 0.1f;
    const Vec2 need = label.PreferredSize(), room = label.node().rect().size;
    return (label.wraps || need.x <= room.x + kSlack) && need.y <= room.y + kSlack;
  };
  int size = labels.front()->fontSize;
  const auto allFit = [&] {
    return std::ranges::all_of(labels, [&](const Handle<Text>& label) {
      label->fontSize = size;
      return fits(*label);
    });
  };
  while (size > smallest && !allFit()) --size;
  for (const Handle<Text>& label : labels) label->fontSize = size;
}

}  // namespace

std::string TitleOf(const demo::Lesson& lesson) {
  return !lesson.title.empty() ? lesson.title : !lesson.description.empty() ? lesson.description : lesson.name;
}

std::string HandBackLine(std::string_view handBack) {
  const auto results = Json::Parse(handBack);
  if (!results || !results->isArray()) return std::string(handBack);
  std::vector<std::string> parts;
  for (const Json& result : results->items()) {
    const std::string info = result["info"].text();
    if (result.Has("starNum")) {
      parts.push_back(fmt::format("{}颗星，答对{}%", result["starNum"].text(), result["accuracy"].text()));
    } else if (info == "exit") {
      parts.push_back("中途退出");
    } else if (!info.empty()) {
      parts.push_back(info);
    }
  }
  return parts.empty() ? "玩完了" : fmt::format("{}", fmt::join(parts, "；"));
}

std::optional<std::string> Launcher::Pick(const std::string& news) {
  Engine engine(
      {.screenSize = {settings.screen.width, settings.screen.height}, .packagedFolder = settings.packagedFolder});
  engine.Provide(std::make_shared<Renderer>(settings.window));
  std::optional<std::string> picked;

  auto canvas = Builder(SceneRoot()).Canvas("Launcher");
  canvas->referenceResolution = Vec2(ScreenSize().x * kDesign.y / ScreenSize().y, kDesign.y);
  canvas.Image("Paper", kFill, {.color = kPaper});
  auto list = canvas.ScrollView("Lessons", {.anchor = Anchor::Fill, .at = {0, -30}, .size = {0, -220}});
  // Each family of lessons under its heading, its tiles in rows below.
  list->content->Add<Column>().align = {0, 1};
  list->content->Add<SizeFitter>(false, true);
  // A turn of the wheel by one notch moves one row.
  list->unitsPerNotch = kTile.y + kSpacing;
  list->content->position.y = scrolled;
  const Sprite card = RoundedCard();
  // The headings and the rows of tiles span the list, whose width follows the window.
  std::vector<Handle<Node>> spans;
  std::vector<Handle<Node>> tiles;
  TileWords words;
  // The margin of a full row of tiles, centred in the list.
  const float width = canvas->referenceResolution->x;
  const int columns = std::max(1, int((width - kSpacing) / (kTile.x + kSpacing)));
  const float inset = std::max(kSpacing, (width - (float(columns) * (kTile.x + kSpacing) - kSpacing)) / 2);
  for (auto lesson = lessons.begin(); lesson != lessons.end();) {
    const auto family = std::find_if(lesson, lessons.end(), [&](const demo::Lesson& other) {
      return other.family != lesson->family || other.scene.empty() != lesson->scene.empty();
    });
    const Builder content(*list->content);
    if (!lesson->family.empty()) {
      // The heading starts where every family's rows do, and stands clear of the tiles below it.
      const auto heading = content.Child("Heading", {.size = {0, kHeading}});
      heading.Text("Text", {.anchor = Anchor::Fill, .size = {-2 * inset, -kSpacing}},
                   {.text = lesson->family,
                    .size = 56,
                    .color = kInk,
                    .align = {0, 0.5f},
                    .wraps = false,
                    .shrinksToFit = true});
      spans.push_back(heading);
    }
    // The rows start at one margin under their headings, wide enough for as many tiles as the list holds across and
    // standing in its middle, so that a window narrower than a phone's keeps even margins; a family of fewer tiles
    // fills its row from the left, as the text of its heading does.
    const auto shelf = content.Grid(lesson->family, {}, {.spacing = Vec2(kSpacing), .align = {0, 1}, .cell = kTile});
    shelf->padding = {inset, kSpacing, kSpacing, 0};
    shelf.Add<SizeFitter>(false, true);
    spans.push_back(shelf);
    for (; lesson != family; ++lesson) {
      const auto tile = BuildTile(shelf, *lesson, card, words);
      tile->onClick.Connect(*list, [&picked, name = lesson->name] { picked = name; });
      tiles.push_back(tile->node());
    }
  }
  canvas.Image("Title", {.anchor = Anchor::TopEdge, .size = {0, 140}}, {.color = kOrange})
      .Text("Text", kFill,
            {.text = "Tumbo Games  选一课，一起玩吧！",
             .size = 72,
             .color = kWhite,
             .wraps = false,
             .shrinksToFit = true});
  canvas.Image("News", {.anchor = Anchor::BottomEdge, .size = {0, 80}}, {.color = kInk})
      .Text("Text", {.anchor = Anchor::Fill, .size = {-60, -8}},
            {.text = news, .size = 34, .color = kPaper, .shrinksToFit = true});

  // Only the tiles within a row of the window show their pictures and words: those of a hundred more would hold back
  // the first frame. The tiles themselves stay, and keep their places in the rows.
  const auto showTilesInSight = [&] {
    const Rect sight = list->node().worldBounds();
    const float margin = kTile.y + kSpacing;
    for (const Handle<Node>& tile : tiles) {
      const Rect bounds = tile->worldBounds();
      const bool near =
          bounds.min.y < sight.min.y + sight.size.y + margin && bounds.min.y + bounds.size.y > sight.min.y - margin;
      for (const auto& part : tile->children()) {
        if (part->active() != near) part->SetActive(near);
      }
    }
  };
  const auto fitTheWindow = [&] {
    // The tiles reflow to the window's shape: the screen takes the window's size, and the rows its width.
    if (const Vec2 room = settings.window->Room(); room.x > 0 && room.y > 0 && room != ScreenSize()) {
      engine.SetScreenSize(room);
    }
    canvas->referenceResolution = Vec2(ScreenSize().x * kDesign.y / ScreenSize().y, kDesign.y);
    list->content->size.x = canvas->referenceResolution->x;
    for (const Handle<Node>& span : spans) span->size.x = list->content->size.x;
  };
  fitTheWindow();
  LayOutNow(canvas.node());
  constexpr int kSmallestName = 28, kSmallestDescription = 20;
  EvenOut(words.names, kSmallestName);
  EvenOut(words.descriptions, kSmallestDescription);
  for (Pacer pacer; !picked && !IsClosed(*settings.window); pacer.WaitForNextFrame(engine)) {
    fitTheWindow();
    showTilesInSight();
    engine.Get<Renderer>().RestWhileStill();
    engine.Step();
  }
  scrolled = list->content->position.y;
  return picked;
}

}  // namespace tumbo::desktop
