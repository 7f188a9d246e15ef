#!/usr/bin/env bash
# Kills twenty (KILL_TEST_KILLS) headless autopilot drives on one profile with SIGKILL at random moments. After each
# the profile must pass SQLite's integrity check and hold the balance from before the drive or that
# balance plus the one wage of Satu to Dua. The moments come from a seeded generator: the seed is
# printed, and KILL_TEST_SEED=<seed> replays them.
# Usage: kill_test.sh BUSSIM PROFILE_CHECK
set -euo pipefail
bussim=$1
check=$2
wage=500
kills=${KILL_TEST_KILLS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/profile.db

seed=${KILL_TEST_SEED:-$(( $(date +%s%N) % 1000000007 ))}
echo "kill test seed $seed (KILL_TEST_SEED=$seed replays it)"
RANDOM=$seed

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
drive() { "$bussim" --headless --drive Satu Dua --autopilot --profile "$profile" >"$work/log.txt" 2>&1; }
# "<integrity> <currency>" of the profile.
verdict() { "$check" "$profile"; }

# An unkilled drive: the profile starts at 5000 and gains the wage; its length sets the range
# of the kill moments, so they fall all over a drive in a fast build and a slow one alike.
start=$(now_ms)
drive || { cat "$work/log.txt"; echo "the unkilled drive failed"; exit 1; }
length=$(( $(now_ms) - start + 1 ))
read -r integrity balance <<<"$(verdict)"
[ "$integrity" = ok ] && [ "$balance" = $((5000 + wage)) ] || { echo "after the unkilled drive: $integrity $balance"; exit 1; }
echo "a drive takes ${length} ms; killing at moments up to $(( length * 5 / 4 )) ms"

for n in $(seq 1 $kills); do
  at=$(( (RANDOM * 32768 + RANDOM) % (length * 5 / 4) ))
  "$bussim" --headless --drive Satu Dua --autopilot --profile "$profile" >"$work/log.txt" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r integrity now <<<"$(verdict)"
  echo "kill $n at ${at} ms: integrity $integrity, balance $balance -> $now"
  if [ "$integrity" != ok ]; then echo "kill $n left a damaged profile"; exit 1; fi
  if [ "$now" != "$balance" ] && [ "$now" != $((balance + wage)) ]; then
    echo "kill $n: the balance went from $balance to $now (only $balance or $((balance + wage)) are right)"; exit 1
  fi
  if compgen -G "$profile.corrupt-*" >/dev/null; then echo "kill $n: the game found the profile damaged"; exit 1; fi
  balance=$now
done

# And the profile still opens as it is, with the balance the kills left.
"$bussim" --headless --frames 10 --profile "$profile" --report "$work/report.json" >"$work/log.txt" 2>&1 || {
  cat "$work/log.txt"; echo "the profile does not open after the kills"; exit 1; }
grep -q "\"currency\": $balance," "$work/report.json" || { cat "$work/report.json"; echo "balance lost"; exit 1; }
echo "$kills kills: the profile stayed sound, the balance ended at $balance"
