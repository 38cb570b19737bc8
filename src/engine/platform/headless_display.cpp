/*
 * Draws pictures through OpenGL ES 2 where there is no window, on a surfaceless EGL context. The
 * first Render makes both the context and the Gpu, so OpenHeadlessDisplay itself touches no
 * driver. Render and ShownAgain make the context current before they use the Gpu, since another
 * one may have become current on the thread in between.
 */
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <optional>
#include <stdexcept>

#include "engine/graphics/display.h"
#include "engine/graphics/gpu.h"

namespace tumbo {
namespace {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(size_t spareBytes) : spareBytes(spareBytes) {}

  ~HeadlessDisplay() override {
    if (context == EGL_NO_CONTEXT) return;
    MakeCurrent();
    // GL objects can be deleted only while their context is current, and as a member the Gpu would
    // otherwise outlive the context.
    gpu.reset();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
  }

  void Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take) override {
    if (context == EGL_NO_CONTEXT) Open();
    MakeCurrent();
    if (!gpu) gpu.emplace(spareBytes);
    gpu->Render(list, take);
  }

  void ShownAgain(const DrawList& list) override {
    if (!gpu) return;
    MakeCurrent();
    gpu->ShownAgain(list);
  }

  bool Holds(const Texture& texture) const override { return gpu && gpu->HasUploaded(texture); }
  size_t HeldBytes() const override { return gpu ? gpu->HeldBytes() : 0; }
  size_t StoragesMade() const override { return gpu ? gpu->storages() : 0; }

 private:
  void Open() {
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A failure leaves `context` at EGL_NO_CONTEXT, so the one test below covers both calls, and a
    // later Render tries again.
    if (eglInitialize(display, nullptr, nullptr)) {
      context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    }
    if (context == EGL_NO_CONTEXT) throw std::runtime_error("OpenGL ES 2 cannot draw without a window here");
  }

  void MakeCurrent() { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }

  size_t spareBytes;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  std::optional<Gpu> gpu;
};

}  // namespace

std::shared_ptr<Display> OpenHeadlessDisplay(size_t spareBytes) {
  // Nothing is shown between pictures, which come seconds apart, so by default what one does not show is let go at
  // once.
  return std::make_shared<HeadlessDisplay>(spareBytes);
}

}  // namespace tumbo
