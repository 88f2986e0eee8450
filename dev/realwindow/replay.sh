#!/bin/bash
# Plays the release game in a real X window from a plan of touches, as a player at a desktop would, and leaves a
# picture of the whole screen at each "shot". It is for looking at the game as it runs outside the developer tool
# (the window, its full-screen switch, its input and its own timing), so CI does not run it.
#
#   dev/realwindow/replay.sh [PLAN] [OUT]
#
# PLAN (dev/realwindow/opening.plan by default) holds one command a line, in the words `drive` reads, so that a plan
# can be tried headless first (`loftbook-dev drive --screen 1920x1080`, where the same positions hold):
#   wait SECONDS | tap X Y | drag X Y X Y | back | key NAME | shot NAME | sweep X Y COLS ROWS CELL [TIMES]
# Positions are pixels of a 1920x1080 window. `key` presses an X key (F11, Escape); `sweep` drags every piece of a
# board of COLS x ROWS cells of CELL pixels, its first cell's centre at X Y, right and then down, TIMES over: moves
# that line nothing up swap back, the others play.
# The game runs on its own X display (Xvfb :5, 1920x1080) with saves in a home of its own (LOFTBOOK_REPLAY_HOME,
# a new folder by default), so a player's saves are never touched. Pictures go to OUT (a new folder by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
plan="${1:-$root/dev/realwindow/opening.plan}"
out="${2:-$(mktemp -d)}"
home="${LOFTBOOK_REPLAY_HOME:-$(mktemp -d)}"
game="${LOFTBOOK_REPLAY_GAME:-$root/build/release/loftbook}"
display="${LOFTBOOK_REPLAY_DISPLAY:-:5}"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "replay needs $tool (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[[ -x "$game" ]] || { echo "no game at $game: configure_and_build release first" >&2; exit 1; }
mkdir -p "$out" "$home"

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
gamepid=""
finish() {
  [[ -n "$gamepid" ]] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
}
trap finish EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done

HOME="$home" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy "$game" >"$out/game.log" 2>&1 &
gamepid=$!
window=$(xdotool search --sync --onlyvisible --pid "$gamepid" | head -1)
# The window fills the screen as a maximised one would, so that the plan's positions are the screen's.
xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | tr '\n' ' ')
echo "window $window: $geometry" >"$out/replay.log"

# A touch: press, a few steps of movement for a drag, release, each with the pause a finger takes.
press() { xdotool mousemove --sync "$1" "$2" mousedown 1; sleep 0.05; }
release() { xdotool mouseup 1; sleep 0.05; }
drag() {
  press "$1" "$2"
  for step in 1 2 3 4; do
    xdotool mousemove --sync $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
    sleep 0.03
  done
  release
}

shots=0
line_number=0
while IFS= read -r line || [[ -n "$line" ]]; do
  line_number=$((line_number + 1))
  line="${line%%#*}"
  read -r -a word <<<"$line" || true
  [[ ${#word[@]} -eq 0 ]] && continue
  kill -0 "$gamepid" 2>/dev/null || { echo "$plan:$line_number: the game has ended" | tee -a "$out/replay.log" >&2; exit 1; }
  case "${word[0]}" in
    wait) sleep "${word[1]}" ;;
    tap) press "${word[1]}" "${word[2]}"; release ;;
    drag) drag "${word[1]}" "${word[2]}" "${word[3]}" "${word[4]}" ;;
    back) xdotool key Escape ;;
    key) xdotool key "${word[1]}" ;;
    shot)
      shots=$((shots + 1))
      import -window root "$out/$(printf '%02d' "$shots")-${word[1]}.png"
      ;;
    sweep)
      x0=${word[1]} y0=${word[2]} cols=${word[3]} rows=${word[4]} cell=${word[5]} times=${word[6]:-1}
      for _ in $(seq "$times"); do
        for row in $(seq 0 $((rows - 1))); do
          for col in $(seq 0 $((cols - 1))); do
            x=$((x0 + col * cell)) y=$((y0 + row * cell))
            ((col < cols - 1)) && { drag "$x" "$y" $((x + cell)) "$y"; sleep 0.35; }
            ((row < rows - 1)) && { drag "$x" "$y" "$x" $((y + cell)); sleep 0.35; }
          done
        done
      done
      ;;
    *) echo "$plan:$line_number: unknown command '${word[0]}'" >&2; exit 1 ;;
  esac
  echo "$line" >>"$out/replay.log"
done <"$plan"
echo "pictures=$shots out=$out"
