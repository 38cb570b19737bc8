/*
 * Opens an SDL window with an OpenGL ES 2 context, draws the engine's screen into it between bands
 * where the shapes differ, and feeds SDL's events to Input. Three measures meet here: the screen's
 * own units, the window's units in which SDL reports the mouse, and the drawable's pixels, which
 * can be finer on a dense display. Drawing fits the screen into the pixels, and pointer positions
 * take the reverse way from window units to the screen.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <optional>

#include "engine/graphics/gpu.h"
#include "engine/input/input.h"

namespace tumbo {
namespace {

// Pictures that are out of sight stay uploaded up to this much, since many come back: a pressed face, a hint.
constexpr size_t kSpareTextureBytes = 6 << 20;

// The largest size in the screen's proportions that leaves some desktop around it.
glm::ivec2 ComfortableSize(Vec2 screen) {
  // These bounds serve when SDL can report none, as the result of the call is not looked at.
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &desktop);
  // On a desktop of 1920 by 1080, a screen of 2340 by 1080 gives ratios of 0.656 and 0.8. The
  // smaller one wins, for a window of about 1536 by 708. The cap of 1 in the next line keeps a
  // small screen from being enlarged.
  const Vec2 ratio = Vec2(desktop.w, desktop.h) * 0.8f / screen;
  return screen * glm::min(1.f, glm::min(ratio.x, ratio.y));
}

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      // Any other key keeps SDL's keycode as its value, so it needs no entry here.
      return Key{code};
  }
}

class SdlWindow : public Window {
 public:
  explicit SdlWindow(Vec2 screenSize) : screen(screenSize) {}

  ~SdlWindow() override {
    // Taken down in the reverse order of Start: the Gpu needs the context, and the context the
    // window. Either pointer is null when Start gave up early.
    gpu.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Start(const std::string& title) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Otherwise SDL would also report each touch as a mouse click, and one tap would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (const std::string_view driver = SDL_GetCurrentVideoDriver(); driver == "offscreen" || driver == "dummy") {
      // SDL_SetError returns -1, so this is false: it leaves the text for Window::Open to read and
      // fails in one go.
      return SDL_SetError("there is no display") == 0;
    }
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
      SDL_GL_SetAttribute(bits, 8);
    }
    const glm::ivec2 size = ComfortableSize(screen);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) gpu.emplace(kSpareTextureBytes);
    return context;
  }

  bool closed() const override { return closeAsked; }
  bool ShowsFrames() const override { return true; }

  // With a null event SDL leaves what arrived in the queue, where PumpEvents finds it.
  void WaitForEvents(int millis) override { SDL_WaitEventTimeout(nullptr, millis); }

  // True when any window event came, be it an exposure, a resize or a change of focus, since the
  // picture in the window may then be stale.
  bool PumpEvents() override {
    bool exposed = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      exposed |= event.type == SDL_WINDOWEVENT;
      Translate(event);
    }
    return exposed;
  }

  Vec2 Room() const override {
    glm::ivec2 pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    return pixels;
  }

  void Show(const DrawList& list) override {
    // A screen that took the window's own size follows the user's resizing; any other gets a window of its shape.
    if (std::exchange(screen, list.size()) != list.size() && list.size() != Room()) {
      // `screen` holds the list's size by now, as the exchange stores it whether or not the window
      // is resized.
      const glm::ivec2 size = ComfortableSize(screen);
      SDL_SetWindowSize(window, size.x, size.y);
    }
    glm::ivec2 pixels;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    gpu->Draw(list, Letterbox(pixels), pixels);
    SDL_GL_SwapWindow(window);
    gpu->Shown();
  }

  void ShownAgain(const DrawList& list) override {
    SDL_GL_MakeCurrent(window, context);
    gpu->ShownAgain(list);
  }

  void Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take) override {
    SDL_GL_MakeCurrent(window, context);
    gpu->Render(list, take);
  }

  bool Holds(const Texture& texture) const override { return gpu->HasUploaded(texture); }
  size_t HeldBytes() const override { return gpu->HeldBytes(); }
  size_t StoragesMade() const override { return gpu->storages(); }

 private:
  // A screen of 2340 by 1080 in a room of 1280 by 720 is scaled by 0.547 to 1280 by 591, with
  // bands of about 65 above and below.
  Rect Letterbox(Vec2 room) const {
    const Vec2 size = screen * glm::min(room.x / screen.x, room.y / screen.y);
    return {(room - size) * 0.5f, size};
  }

  Vec2 WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
  }

  // SDL counts y from the top and the screen from the bottom, hence the flip. With the sizes in
  // Letterbox's example, the window's middle (640, 360) becomes (1170, 540). A point in a band
  // falls outside the screen: the top left corner (0, 0) becomes about (0, 1198).
  Vec2 ToScreen(Vec2 inWindow) const {
    const Rect box = Letterbox(WindowSize());
    return (Vec2{inWindow.x, WindowSize().y - inWindow.y} - box.min) / box.size * screen;
  }

  void Translate(const SDL_Event& event) {
    Input& input = Get<Input>();
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first.
    const auto finger = [&] { return ToScreen(Vec2{event.tfinger.x, event.tfinger.y} * WindowSize()); };
    // The low sixteen bits plus one give ids from 1 to 65536, so no finger ever has the id 0.
    const auto fingerId = [&] { return static_cast<int>(event.tfinger.fingerId & 0xFFFF) + 1; };
    switch (event.type) {
      case SDL_QUIT:
        closeAsked = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_RIGHT) input.KeyDown(Key::RightMouse);
        if (event.button.button == SDL_BUTTON_LEFT) input.PointerDown(ToScreen({event.button.x, event.button.y}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_RIGHT) input.KeyUp(Key::RightMouse);
        if (event.button.button == SDL_BUTTON_LEFT) input.PointerUp(ToScreen({event.button.x, event.button.y}));
        break;
      case SDL_MOUSEMOTION:
        return input.PointerMove(ToScreen({event.motion.x, event.motion.y}));
      case SDL_MOUSEWHEEL:
        return input.TurnWheel(event.wheel.preciseY);
      case SDL_FINGERDOWN:
        return input.PointerDown(finger(), fingerId());
      case SDL_FINGERMOTION:
        return input.PointerMove(finger(), fingerId());
      case SDL_FINGERUP:
        return input.PointerUp(finger(), fingerId());
      case SDL_KEYDOWN:
        return input.KeyDown(KeyOf(event.key.keysym.sym));
      case SDL_KEYUP:
        return input.KeyUp(KeyOf(event.key.keysym.sym));
      case SDL_TEXTINPUT:
        return input.TypeText(event.text.text);
      case SDL_WINDOWEVENT:
        // A minimised window is the desktop's way of sending an app to the background.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::Current().SetFocus(false);
        // SetFocus only queues the change, so OnFocus runs in the next Step and not in the middle
        // of pumping events.
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) Engine::Current().SetFocus(true);
        break;
    }
  }

  Vec2 screen;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::optional<Gpu> gpu;
  bool closeAsked = false;
};

}  // namespace

Result<std::shared_ptr<Window>> Window::Open(const std::string& title, Vec2 screenSize) {
  auto window = std::make_shared<SdlWindow>(screenSize);
  // The error is read before `window` goes out of scope and its destructor calls SDL again.
  if (!window->Start(title)) return Failure{SDL_GetError()};
  return std::shared_ptr<Window>(window);
}

}  // namespace tumbo
