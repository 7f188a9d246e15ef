#!/usr/bin/env bash
# A drive by hand: a window under Xvfb takes key presses from xdotool (gas, steering, brake) and
# records the run; the record replayed headless must end in the same state. Skipped (77) on a
# machine without Xvfb or xdotool (apt-get install xvfb xdotool).
set -euo pipefail
bussim=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for display in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 1280x720x24 >"$work/xvfb.txt" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$bussim" --drive Satu Dua --size 640x360 --profile "$work/profile.db" \
  --record "$work/drive.record" --report "$work/live.json" --log-level warning >"$work/live.txt" 2>&1 &
game=$!
window=""
for _ in $(seq 100); do
  window=$(DISPLAY=":$display" xdotool search --name "Bus Simulator" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/live.txt"; echo "no game window"; exit 1; }
sleep 2  # the drive loads
keys() { DISPLAY=":$display" xdotool "$@"; }
keys windowfocus "$window" || true
keys keydown w; sleep 3; keys keydown a; sleep 0.4; keys keyup a; sleep 1.5; keys keyup w
keys keydown s; sleep 1.5; keys keyup s
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" = 143 ] || { cat "$work/live.txt"; echo "the live run ended with $status"; exit 1; }
grep -q '^event [0-9]* key 1 119 ' "$work/drive.record" || { echo "no W press in the record"; exit 1; }

"$bussim" --headless --replay "$work/drive.record" --report "$work/replay.json" >"$work/replay.txt" 2>&1 || true
live=$(grep '"state_hash"' "$work/live.json")
replayed=$(grep '"state_hash"' "$work/replay.json")
moved=$(grep -A1 '"final_position"' "$work/live.json" | tail -1 | tr -d ' ,')
echo "live $live, replayed $replayed, the bus at x = $moved"
[ "$live" = "$replayed" ] || { cat "$work/replay.txt"; echo "the replay ended elsewhere"; exit 1; }
grep -q "Replay: ended after .* in the recorded state" "$work/replay.txt" || { cat "$work/replay.txt"; exit 1; }
