/*
 * Tweens of colour, opacity and typed text. The colour and opacity tweens give Glide a way to read
 * and write a property through a handle, while typing turns a number on its way from 0 into a
 * growing piece of the text.
 */
#include <glm/vec4.hpp>

#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/graphics/text.h"
#include "engine/tween/glide.h"

namespace tumbo::tween {
namespace {

// The length in bytes of `text` after each of its characters. A tag counts with the character before it.
std::vector<size_t> Keystrokes(std::string_view text) {
  std::vector<size_t> ends{0};
  // "a<b>c" gives 0, 4, 5: the tag stretches the entry of `a`, so no step shows half a tag. A
  // leading tag stretches the first entry, and a `<` without a `>` is typed as a letter.
  for (std::string_view rest = text; !rest.empty(); ends.back() = text.size() - rest.size()) {
    if (const size_t close = rest.find('>'); rest.front() == '<' && close != rest.npos) {
      rest.remove_prefix(close + 1);
    } else {
      TakeLetter(rest);
      ends.emplace_back();
    }
  }
  return ends;
}

}  // namespace

Tween Tint(Handle<Graphic> graphic, Color to, float seconds) {
  const auto channels = [](Color color) { return glm::vec4(color.r, color.g, color.b, color.a); };
  return StartMotion<Glide<glm::vec4>>(
      graphic, channels(to), seconds, [=] { return channels(graphic->color); },
      [=](glm::vec4 value) { graphic->color = {value.r, value.g, value.b, value.a}; });
}

Tween Fade(Handle<Graphic> graphic, float alpha, float seconds) {
  return StartMotion<Glide<float>>(
      graphic, alpha, seconds, [=] { return graphic->color.a; }, [=](float value) { graphic->color.a = value; });
}

Tween FadeGroup(Handle<Node> node, float alpha, float seconds) {
  return StartMotion<Glide<float>>(
      node, alpha, seconds, [=] { return node->GetOrAdd<Group>().alpha; },
      [=](float value) { node->GetOrAdd<Group>().alpha = value; });
}

Tween Type(Handle<Text> text, std::string full, float seconds) {
  const std::vector<size_t> ends = Keystrokes(full);
  const auto count = static_cast<float>(ends.size() - 1);
  // Rounding picks a whole keystroke, and the clamp keeps an ease that overshoots, such as
  // OutBack, inside the table.
  return Value(text, 0, count, seconds,
               [=](float typed) { text->text = full.substr(0, ends[std::lround(std::clamp(typed, 0.f, count))]); });
}

}  // namespace tumbo::tween
