#!/usr/bin/env bash
# The game folders reach the window, GL and the desktop only through platform/ headers, so that
# a port swaps what is behind platform/ and nothing else. Fails, naming each line, when a game
# folder includes a desktop-only or GL header, or the renderer's GL internals.
#   layering_check.sh SRC_FOLDER      check the game folders under SRC_FOLDER
#   layering_check.sh --self-test     show that a planted include is caught
set -euo pipefail

# The game folders: subsystems, content, and the ones later work adds.
game_folders=(drive garage content controls cameras navigation pools traffic stops ads music ambient)
# Desktop-only or GL headers, and the renderer's own GL files.
forbidden='^\s*#\s*include\s*[<"](GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|X11/|wayland-|gtk/|gdk/|windows\.h|SDL_opengl|SDL_syswm|SDL_egl|platform/render/gl_|platform/render/window\.hpp)'

check() {
  local src=$1 found=0 folders=()
  for f in "${game_folders[@]}"; do
    [ -d "$src/$f" ] && folders+=("$src/$f")
  done
  if [ ${#folders[@]} -eq 0 ]; then
    echo "layering: no game folder under $src" >&2
    return 2
  fi
  if grep -rnE --include='*.hpp' --include='*.cpp' --include='*.h' "$forbidden" "${folders[@]}"; then
    found=1
  fi
  if [ $found -ne 0 ]; then
    echo "layering: game code includes desktop-only or GL headers (above); reach them through a platform/ header" >&2
    return 1
  fi
  echo "layering: ${#folders[@]} game folders include no desktop-only or GL header"
}

if [ "${1:-}" = "--self-test" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/drive"
  echo '#include "platform/engine/engine.hpp"' >"$tmp/drive/clean.cpp"
  check "$tmp" >/dev/null || { echo "layering self-test: a clean folder was refused" >&2; exit 1; }
  for planted in '#include <GL/gl.h>' '#include <epoxy/gl.h>' '  #  include <X11/Xlib.h>' '#include "platform/render/gl_backend.hpp"' '#include <GLES3/gl3.h>'; do
    echo "$planted" >"$tmp/drive/planted.hpp"
    if check "$tmp" >/dev/null 2>&1; then
      echo "layering self-test: '$planted' was not caught" >&2
      exit 1
    fi
  done
  echo "layering self-test: every planted include was caught"
  exit 0
fi

check "${1:?usage: layering_check.sh SRC_FOLDER | --self-test}"
