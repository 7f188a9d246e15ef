#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

/// How to open the game's window.
struct WindowOptions {
  std::string title = "Bus";
  int width = 1280;
  int height = 720;
  /// Not shown on screen (screenshots, tests).
  bool hidden = false;
  bool resizable = true;
  /// An OpenGL ES 3.0 context in place of the desktop 3.3 core one (on X11 through EGL). The
  /// BUS_GLES build always opens one.
  bool gles = false;
};

/// Why a window could not be opened.
enum class WindowError { None, NoVideo, NoOpenGl33 };

/// An SDL window with an OpenGL 3.3 core (or, when asked, ES 3.0) context made current. With no display
/// (no DISPLAY or WAYLAND_DISPLAY) SDL's offscreen video driver is picked, which
/// draws through EGL without an X server.
class Window {
 public:
  /// Opens the window; nullptr with `error` set (and one log line) when it cannot.
  static std::unique_ptr<Window> Open(const WindowOptions& options, WindowError& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows the frame drawn into the window's framebuffer.
  void Swap();
  /// Size of the drawable area in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  /// Switches between a window and desktop fullscreen.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// The GL version of the context, as major * 10 + minor (45 for 4.5).
  int glVersion() const { return gl_version_; }
  /// Whether the context is OpenGL ES.
  bool gles() const { return gles_; }
  /// The SDL video driver in use ("x11", "offscreen", ...).
  const std::string& videoDriver() const { return driver_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int gl_version_ = 0;
  bool gles_ = false;
  bool fullscreen_ = false;
  std::string driver_;
};

}  // namespace platform
