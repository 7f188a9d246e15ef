#!/usr/bin/env bash
# Installs the build into a fresh prefix and drives a route with the installed game from
# another folder: it must find its own assets, not the source tree's.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/bussim share/bussim/assets/cities.json share/applications/bussim.desktop \
         share/icons/hicolor/scalable/apps/bussim.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u BUS_ASSETS "$prefix/bin/bussim" --headless --drive Satu Dua --autopilot \
  --profile "$work/profile.db" --report "$work/report.json" >"$work/log.txt" 2>&1 || {
  cat "$work/log.txt"; echo "the installed game failed"; exit 1; }
grep -qF "Assets: using $prefix/share/bussim/assets" "$work/log.txt" || {
  cat "$work/log.txt"; echo "the installed game did not use its installed assets"; exit 1; }
grep -q '"arrived": *true' "$work/report.json" || { cat "$work/report.json"; echo "no arrival"; exit 1; }
echo "installed game drove Satu to Dua from $work/elsewhere"
