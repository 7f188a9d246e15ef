/*
 * Creates an SDL window with its GL context and checks that the context is new enough. Open picks
 * the video driver, starts SDL's video subsystem, sets the context attributes, creates the window
 * and the context, and then reads the version the driver really gave. The order matters: SDL reads
 * the driver hint when video starts, and the attributes when the window and context are created.
 */
#include "platform/render/window.hpp"

#include <SDL.h>
#include "platform/render/gl_api.hpp"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

#include "platform/log/log.hpp"

namespace platform {
namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Keeps the loaded GL driver modules (Mesa's *_dri.so) in memory for the rest of the process.
// The driver keeps allocations in its own statics; unloading it when the last window closes
// makes them unreachable (leak reports) and costs a reload when a window opens again.
void PinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        // The length test keeps substr from being called with a wrapped-around offset on short
        // names. "iris_dri.so" matches.
        if (name.size() > 7 && name.substr(name.size() - 7) == "_dri.so") {
          // RTLD_NOLOAD finds the module without loading it anew, and RTLD_NODELETE then marks it
          // as never unloaded, so the returned handle is not needed.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero tells dl_iterate_phdr to go on to the next module.
        return 0;
      },
      nullptr);
}

#ifdef BUS_GLES
constexpr bool kAlwaysGles = true;
#else
constexpr bool kAlwaysGles = false;
#endif

// Major * 10 + minor of the current context; 0 when it reports none (older than 3.0).
int ContextVersion() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // A context that does not know these queries raises an error and leaves the zeros in place.
  // Draining the errors keeps them from being blamed on later GL calls.
  while (glGetError() != GL_NO_ERROR) {
  }
  return major * 10 + minor;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, WindowError& error) {
  error = WindowError::None;
  const bool gles = options.gles || kAlwaysGles;
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // A driver forced through the environment wins over the offscreen choice.
  if ((!forced || !*forced) && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // GLX gives no ES context on most desktops; EGL does. Set either way: a process may open both kinds.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, gles ? "1" : "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Cannot start the video system: {}", SDL_GetError());
    error = WindowError::NoVideo;
    return nullptr;
  }
  // From here on, an early return runs ~Window, which releases what exists so far and balances
  // SDL_InitSubSystem. The failure above returns before there is anything to balance.
  std::unique_ptr<Window> window(new Window());
  window->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    Log::Error("Cannot open a window: {}", SDL_GetError());
    error = WindowError::NoVideo;
    return nullptr;
  }
  const char* wanted = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    Log::Error("{} is needed, but the driver gives no such context: {}", wanted, SDL_GetError());
    error = WindowError::NoOpenGl33;
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Creating the context has loaded the driver modules by now, so they can be found. Pinning comes
  // before the version check so that it also covers a context that is then refused.
  PinGlDriver();
  window->gles_ = gles;
  window->gl_version_ = ContextVersion();
  // A newer context passes: 4.6 gives 46 against 33, ES 3.2 gives 32 against 30. An unreported
  // version is 0 and fails.
  if (window->gl_version_ < (gles ? 30 : 33)) {
    Log::Error("{} is needed, but the driver gives {} {}.{}", wanted, gles ? "OpenGL ES" : "OpenGL",
               window->gl_version_ / 10, window->gl_version_ % 10);
    error = WindowError::NoOpenGl33;
    return nullptr;
  }
  // With interval 0, Swap does not wait for the display's refresh, so it does not limit the frame
  // rate.
  SDL_GL_SetSwapInterval(0);
  Log::Info("Window {}x{} on the {} video driver, {} {}.{} ({})", options.width, options.height, window->driver_,
            gles ? "OpenGL ES" : "OpenGL", window->gl_version_ / 10, window->gl_version_ % 10,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

// Goes in reverse order of creation. SDL counts the subsystem's starts, so another open window
// keeps video running.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  // On a high-DPI display this can exceed the window size: a 1280-wide window at scale 2 has 2560
  // pixels.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace platform
