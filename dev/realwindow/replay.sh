#!/bin/bash
# Plays the release game in a real X window from a plan of touches, as a player at a desktop would, and leaves a
# picture of the whole screen at each "shot". It is for looking at the game as it runs outside the developer tool
# (the window, its full-screen switch, its input and its own timing), so CI does not run it.
#
#   dev/realwindow/replay.sh [PLAN] [OUT]
#   dev/realwindow/replay.sh --drive PLAN      # the plan in drive's words alone, to try it headless
#
# PLAN (dev/realwindow/opening.plan by default) holds one command a line:
#   tap X Y | drag X Y X Y | back | key NAME | shot NAME | wait SECONDS
#   sweep X Y COLS ROWS CELL [MOVES [RRGGBB[,RRGGBB...]]]
#   mergesweep X Y COLS ROWS CELL [MOVES [X Y W H RRGGBB]]
#   changed [X Y W H] [SECONDS] | still [X Y W H] [SECONDS] | colour X Y W H RRGGBB [SECONDS] | saves ARGS...
# Positions are pixels of the game's 1920x1080 window. `key` presses an X key (F11, Escape); `sweep` plays a board
# of COLS x ROWS cells of CELL pixels, its first cell's centre at X Y, as a player who looks: it reads the pieces off
# the screen by their colours (the mean colour of a cell's middle fifth); it sets off a special (a rocket, a bomb, a
# plane, a rainbow) in the row or column of a piece that does not move first, then makes a move that lines three up
# of a colour RRGGBB given (the goals', in turn: the middle of a cell read off a `shot`), then sets off any special,
# then lines three up beside a piece that does not move, then any three, or where it sees none the next move in turn;
# three alike already in a line on a board at rest are taken for pieces that do not move (books, statues) and no swap
# takes them; each move waits for the board to come to rest, and the sweep ends after MOVES moves (60 by default) or
# once most of the window has changed (a popup's shade, another scene). `mergesweep` plays a merge board the same
# way (see play_merge below): it hands in an order whose Done button shows, drags an item onto one of its kind, taps
# a source when there is nothing to merge, and under the lesson's shade plays only the tiles the lesson lights; it
# ends after MOVES actions (60 by default), once the region X Y W H shows RRGGBB, or once most of the window changes.
# A plan follows the screen rather than the clock: `changed` waits until the region (the whole window without one)
# differs from what it showed just before the last touch or key, `still` until it has shown the same picture for
# half a second, `colour` until its mean colour is RRGGBB (a tenth either way in each channel, read off a picture
# of the screen: a button's face, a panel, the shade of a popup); each gives up after SECONDS (30 by default),
# leaving a picture of the screen as it was, and the replay stops there. `wait` is for what no picture shows.
# `saves ARGS` stands first in a plan and writes the player's saves before the game starts, as `loftbook-dev
# brokensaves ARGS` (a late player for a later feature).
# `tap`, `drag`, `back`, `shot` and `wait` are `drive`'s words, so `--drive` gives a plan's touches to try headless
# with `loftbook-dev drive --screen 1920x1080`, where the same positions hold (a board is left to be played by hand).
# The game runs on an X display of its own (a free one, or LOFTBOOK_REPLAY_DISPLAY) of 1920x1080 with saves in a
# home of its own (LOFTBOOK_REPLAY_HOME, a new folder by default), so a player's saves are never touched. With a
# window manager (openbox) the game goes to full screen by its own F11, as a player's would; without one the window
# is moved and sized to fill the screen. Pictures go to OUT (a new folder by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [[ "${1:-}" == "--drive" ]]; then
  # Screen waits, keys and boards become a short pause, which is all a headless run needs; the saves are for
  # drive's --saves.
  # drive reads a comment only on a line of its own, so the plan's comments after a command go.
  sed -E -e 's/[[:space:]]+#.*$//' -e 's/^[[:space:]]*(changed|still|colour|key|sweep|mergesweep)([[:space:]].*)?$/wait 3/' \
    -e '/^[[:space:]]*saves([[:space:]]|$)/d' "$2"
  exit 0
fi

plan="${1:-$root/dev/realwindow/opening.plan}"
out="${2:-$(mktemp -d)}"
home="${LOFTBOOK_REPLAY_HOME:-$(mktemp -d)}"
game="${LOFTBOOK_REPLAY_GAME:-$root/build/release/loftbook}"
tool="${LOFTBOOK_REPLAY_TOOL:-$root/build/release/loftbook-dev}"
for program in Xvfb xdotool import compare; do
  command -v "$program" >/dev/null || { echo "replay needs $program: run scripts/setup" >&2; exit 1; }
done
[[ -x "$game" ]] || { echo "no game at $game: configure_and_build release first" >&2; exit 1; }
mkdir -p "$out" "$home"
work="$(mktemp -d)"
log="$out/replay.log"
: >"$log"

# The plan, read whole, so that a touch knows whether the next command waits for the screen to change.
mapfile -t lines <"$plan"
next_line() {  # the command after line $1 (0-based), or nothing
  local i
  for ((i = $1 + 1; i < ${#lines[@]}; i++)); do
    [[ "${lines[i]%%#*}" =~ [^[:space:]] ]] && { echo "${lines[i]%%#*}"; return; }
  done
}

# The saves come first, before there is a game to read them.
saves_folder="$home/.local/share/loftbook"
for line in "${lines[@]}"; do
  read -r -a word <<<"${line%%#*}" || true
  [[ ${#word[@]} -eq 0 ]] && continue
  [[ "${word[0]}" != saves ]] && break
  [[ -x "$tool" ]] || { echo "no developer tool at $tool for the plan's saves" >&2; exit 1; }
  mkdir -p "$saves_folder"
  "$tool" brokensaves --saves "$saves_folder" "${word[@]:1}" | tail -1 | tee -a "$log"
done

if [[ -n "${LOFTBOOK_REPLAY_DISPLAY:-}" ]]; then
  display="$LOFTBOOK_REPLAY_DISPLAY"
  # Touches sent to a display that another server holds would land in someone else's programs.
  [[ -e "/tmp/.X${display#:}-lock" ]] && { echo "display $display is in use" >&2; exit 1; }
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
else
  # Xvfb picks a display no one uses and names it on the descriptor it is given.
  exec {number}>"$work/display"
  Xvfb -displayfd "$number" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  exec {number}>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  display=":$(head -1 "$work/display")"
fi
gamepid=""
wmpid=""
finish() {
  [[ -n "$gamepid" ]] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  [[ -n "$wmpid" ]] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
kill -0 "$xvfb" 2>/dev/null || { echo "no display server on $display: $(tail -n 3 "$out/xvfb.log")" >&2; exit 1; }
if command -v openbox >/dev/null; then
  openbox >"$out/wm.log" 2>&1 &
  wmpid=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi

HOME="$home" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy "$game" >"$out/game.log" 2>&1 &
gamepid=$!
window=$(xdotool search --sync --onlyvisible --pid "$gamepid" | head -1)
# The window fills the screen, so that the plan's positions are the window's.
fills_screen() { xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1920x1080'; }
if [[ -n "$wmpid" ]]; then
  # The window manager takes a moment to manage the new window.
  for _ in $(seq 50); do xdotool windowactivate --sync "$window" 2>/dev/null && break; sleep 0.1; done
  # A game that remembers full screen from an earlier run of this home goes back to it by itself, and F11 would
  # leave it.
  for _ in $(seq 20); do fills_screen && break; sleep 0.1; done
  if ! fills_screen; then
    xdotool key F11
    for _ in $(seq 50); do fills_screen && break; sleep 0.1; done
    fills_screen || { xdotool windowactivate --sync "$window" 2>/dev/null; xdotool key F11; }  # a key before the game listened
  fi
else
  xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
fi
for _ in $(seq 100); do fills_screen && break; sleep 0.1; done
fills_screen || { echo "the window does not fill the screen: $(xdotool getwindowgeometry "$window")" | tee -a "$log" >&2; exit 1; }
read -r left top < <(xdotool getwindowgeometry "$window" | sed -nE 's/.*Position: ([0-9]+),([0-9]+).*/\1 \2/p')
echo "display $display window $window at $left,$top 1920x1080" >>"$log"

# A picture of a region of the window, small, as the screen waits compare them.
capture() {  # FILE X Y W H
  import -window root -crop "$4x$5+$((left + $2))+$((top + $3))" +repage -resize 25% "$1"
}
# The share of a region's pixels, in thousandths, that differ between two of its pictures.
differ() {
  local size changed
  size=$(identify -format '%[fx:w*h]' "$1")
  changed=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true)
  changed=${changed%%[^0-9.e+]*}
  awk -v c="${changed:-0}" -v s="$size" 'BEGIN { printf "%d\n", 1000 * c / s }'
}
region=(0 0 1920 1080)
stuck() {  # LINE WHAT
  import -window root "$out/stuck-line-$1.png"
  echo "$plan:$1: $2; the screen is in $out/stuck-line-$1.png" | tee -a "$log" >&2
  exit 1
}
# Waits until the region differs from the picture taken before the last touch by more than a hundredth.
wait_changed() {  # LINE SECONDS X Y W H
  local until=$((SECONDS + $2))
  [[ -f "$before" ]] || stuck "$1" "'changed' follows no touch"
  while ((SECONDS < until)); do
    capture "$work/now.ppm" "${@:3}"
    (($(differ "$before" "$work/now.ppm") > 10)) && return 0
    sleep 0.2
  done
  stuck "$1" "nothing changed in $2 s"
}
# Waits until the region shows the same picture (a hundredth of it may move: snow, a sparkle) over half a second.
wait_still() {  # LINE SECONDS X Y W H ; LINE 0 gives up quietly
  local until=$((SECONDS + $2)) calm=0
  capture "$work/last.ppm" "${@:3}"
  while ((SECONDS < until)); do
    sleep 0.25
    capture "$work/now.ppm" "${@:3}"
    if (($(differ "$work/last.ppm" "$work/now.ppm") <= 10)); then
      calm=$((calm + 1))
      ((calm >= 2)) && return 0
    else
      calm=0
    fi
    mv "$work/now.ppm" "$work/last.ppm"
  done
  (($1 == 0)) && return 1
  stuck "$1" "the screen did not come to rest in $2 s"
}
near() {  # RRGGBB RRGGBB: within 25 of each other in each channel
  local i d
  for i in 0 2 4; do
    d=$((16#${1:i:2} - 16#${2:i:2}))
    ((d <= 25 && d >= -25)) || return 1
  done
}
# Waits until the region's mean colour is within a tenth of RRGGBB in each channel.
wait_colour() {  # LINE SECONDS RRGGBB X Y W H
  local until=$((SECONDS + $2)) want=$3 mean=000000
  while ((SECONDS < until)); do
    capture "$work/now.ppm" "${@:4}"
    mean=$(convert "$work/now.ppm" -resize 1x1! -depth 8 -format '%[hex:u.p{0,0}]' info:)
    near "$want" "${mean:0:6}" && return 0
    sleep 0.2
  done
  stuck "$1" "the region's colour stayed #${mean:0:6}, not #$want, for $2 s"
}
# Before a touch whose result the next command waits for, the region it watches as it is now.
remember() {  # INDEX
  local next
  read -r -a next <<<"$(next_line "$1")" || true
  [[ "${next[0]:-}" == changed ]] || return 0
  if ((${#next[@]} >= 5)); then capture "$before" "${next[@]:1:4}"; else capture "$before" 0 0 1920 1080; fi
}

# A touch: press, a few steps of movement for a drag, release, each with the pause a finger takes. A drag's steps
# are slow enough that a game drawing a few frames a second on a busy machine still sees the finger move before it
# lifts (at 0.03 s a step, one such drag of the level-1 lesson was taken for a tap).
# `mousemove --sync` waits for the pointer to move, so a touch where the last one ended (an oven tapped again) moves
# without it, or it would wait some twenty seconds for a move that never comes.
pointer=""
point() {  # X Y
  if [[ "$pointer" == "$1 $2" ]]; then xdotool mousemove $((left + $1)) $((top + $2)); else xdotool mousemove --sync $((left + $1)) $((top + $2)); fi
  pointer="$1 $2"
}
press() { point "$1" "$2"; xdotool mousedown 1; sleep 0.1; }
release() { xdotool mouseup 1; sleep 0.05; }
drag() {
  press "$1" "$2"
  for step in 1 2 3 4; do
    point $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
    sleep 0.08
  done
  sleep 0.1
  release
}
# A board read off the screen: the mean colour of each cell's middle fifth, which is much the same for pieces of one
# kind and holds little of the board's own blue around them.
cells=()
read_board() {  # X Y COLS ROWS CELL (the first cell's centre)
  local half=$(($5 / 2))
  mapfile -t cells < <(import -window root -crop "$(($3 * $5))x$(($4 * $5))+$((left + $1 - half))+$((top + $2 - half))" \
    miff:- | convert - +repage -scale "$(($3 * 5))x$(($4 * 5))!" -depth 8 txt:- |
    sed -nE 's/^([0-9]+),([0-9]+):.*#([0-9A-Fa-f]{6}).*/\1 \2 \3/p' | awk '$1 % 5 == 2 && $2 % 5 == 2 { print $3 }')
}
same_kind() { [[ -n "${cells[$1]:-}" && -n "${cells[$2]:-}" ]] && near "${cells[$1]}" "${cells[$2]}"; }
# Whether the cell at COL ROW stands in a line of three of its kind.
lined_up() {  # COL ROW COLS ROWS
  local c=$1 r=$2 n=$3 m=$4 at=$(($2 * $3 + $1)) run i
  run=1
  for ((i = c - 1; i >= 0 && i >= c - 2; i--)); do same_kind $at $((r * n + i)) || break; run=$((run + 1)); done
  for ((i = c + 1; i < n && i <= c + 2; i++)); do same_kind $at $((r * n + i)) || break; run=$((run + 1)); done
  ((run >= 3)) && return 0
  run=1
  for ((i = r - 1; i >= 0 && i >= r - 2; i--)); do same_kind $at $((i * n + c)) || break; run=$((run + 1)); done
  for ((i = r + 1; i < m && i <= r + 2; i++)); do same_kind $at $((i * n + c)) || break; run=$((run + 1)); done
  ((run >= 3))
}
# Whether a piece of the line through COL ROW stands beside one that does not move, which a match there breaks.
beside_fixed() {  # COL ROW COLS ROWS
  local c=$1 r=$2 n=$3 m=$4 at=$(($2 * $3 + $1)) i j x y
  for ((i = -2; i <= 2; i++)); do
    for j in "$i 0" "0 $i"; do
      read -r x y <<<"$j"
      x=$((c + x)) y=$((r + y))
      ((x >= 0 && x < n && y >= 0 && y < m)) || continue
      ((x == c && y == r)) || same_kind $at $((y * n + x)) || continue
      ((x > 0)) && [[ -n "${fixed[$((y * n + x - 1))]:-}" ]] && return 0
      ((x < n - 1)) && [[ -n "${fixed[$((y * n + x + 1))]:-}" ]] && return 0
      ((y > 0)) && [[ -n "${fixed[$(((y - 1) * n + x))]:-}" ]] && return 0
      ((y < m - 1)) && [[ -n "${fixed[$(((y + 1) * n + x))]:-}" ]] && return 0
    done
  done
  return 1
}
# A swap of the board as read that lines three up, as "COL ROW COL ROW", skipping those tried on this picture;
# with a colour, only one that lines up pieces of that colour, and with "fixed" only one beside a piece that does
# not move.
declare -A tried=()
find_move() {  # COLS ROWS [RRGGBB | fixed]
  local n=$1 m=$2 want=${3:-} c r dc dr a b t
  # A board at rest holds no line of three pieces, so three of a kind in a line are what does not move and match
  # (books on their shelves, crates): no swap takes them.
  local -A fixed=()
  for ((r = 0; r < m; r++)); do
    for ((c = 0; c < n; c++)); do lined_up $c $r $n $m && fixed[$((r * n + c))]=1; done
  done
  wanted() {  # CELL COL ROW: the piece swapped into CELL is of the kind asked for
    case "$want" in
      "") return 0 ;;
      fixed) beside_fixed "$2" "$3" "$n" "$m" ;;
      *) near "$want" "${cells[$1]}" ;;
    esac
  }
  for ((r = 0; r < m; r++)); do
    for ((c = 0; c < n; c++)); do
      for d in "1 0" "0 1"; do
        read -r dc dr <<<"$d"
        ((c + dc < n && r + dr < m)) || continue
        [[ -n "${tried["$c $r $dc $dr"]:-}" ]] && continue
        a=$((r * n + c)) b=$(((r + dr) * n + c + dc))
        [[ -n "${fixed[$a]:-}" || -n "${fixed[$b]:-}" ]] && continue
        t=${cells[a]} cells[a]=${cells[b]} cells[b]=$t
        if { wanted $a $c $r && lined_up $c $r $n $m; } ||
          { wanted $b $((c + dc)) $((r + dr)) && lined_up $((c + dc)) $((r + dr)) $n $m; }; then
          t=${cells[a]} cells[a]=${cells[b]} cells[b]=$t
          echo "$c $r $((c + dc)) $((r + dr))"
          return
        fi
        t=${cells[a]} cells[a]=${cells[b]} cells[b]=$t
      done
    done
  done
}
# A swap that sets off a special piece, as "COL ROW COL ROW": a piece of one of the specials' colours (the middle of
# a rocket's stripes, a bomb, a rainbow, a plane), swapped with a plain piece beside it; with "inline", only a
# special in the row or the column of a piece that does not move (a statue, which only a blast cracks).
specials=(ff9166 462369 bad187 c2b4d3)
find_special() {  # COLS ROWS [inline]
  local n=$1 m=$2 inline=${3:-} i j c r x y d kind
  special_at() {
    for kind in "${specials[@]}"; do [[ -n "${cells[$1]:-}" ]] && near "$kind" "${cells[$1]}" && return 0; done
    return 1
  }
  local -A fixed=()
  if [[ -n "$inline" ]]; then
    for ((r = 0; r < m; r++)); do
      for ((c = 0; c < n; c++)); do lined_up $c $r $n $m && fixed[$((r * n + c))]=1; done
    done
    ((${#fixed[@]} > 0)) || return 0
  fi
  for ((i = 0; i < n * m; i++)); do
    special_at $i || continue
    c=$((i % n)) r=$((i / n))
    if [[ -n "$inline" ]]; then
      d=""
      for j in "${!fixed[@]}"; do ((j % n == c || j / n == r)) && d=1; done
      [[ -n "$d" ]] || continue
    fi
    for d in "1 0" "-1 0" "0 1" "0 -1"; do
      read -r x y <<<"$d"
      x=$((c + x)) y=$((r + y))
      ((x >= 0 && x < n && y >= 0 && y < m)) || continue
      special_at $((y * n + x)) && continue
      if ((x < c || y < r)); then set -- "$x" "$y" "$c" "$r"; else set -- "$c" "$r" "$x" "$y"; fi
      [[ -n "${tried["$1 $2 $(($3 - $1)) $(($4 - $2))"]:-}" ]] && { set -- "$n" "$m"; continue; }
      echo "$1 $2 $3 $4"
      return
    done
  done
}
# Whether the board as read differs from an earlier reading in seven cells or more, as after a move that played and
# the pieces that fell in (snow, a sparkle or the hint's glow over three pieces change fewer).
moved() {  # EARLIER
  local -a earlier
  read -r -a earlier <<<"$1" || true
  local i changed=0
  ((${#earlier[@]} == ${#cells[@]})) || return 0
  for ((i = 0; i < ${#cells[@]}; i++)); do near "${earlier[i]}" "${cells[i]}" || changed=$((changed + 1)); done
  ((changed >= 7))
}
# Plays a board: a move that lines three up on the board as it shows, or, where none shows, the next of every
# move in turn; each waits for the board to rest. It ends after MOVES moves or once most of the window changes.
board=()
play_board() {  # X Y COLS ROWS CELL MOVES [RRGGBB]
  local x0=$1 y0=$2 n=$3 m=$4 cell=$5 limit=$6 goal=${7:-} half=$(($5 / 2)) blind=0 found colour
  board=($((x0 - half)) $((y0 - half)) $((n * cell)) $((m * cell)))
  capture "$work/board-start.ppm" 0 0 1920 1080
  moves=0 over=0 seen=""
  tried=()
  while ((moves < limit)); do
    read_board "$x0" "$y0" "$n" "$m" "$cell"
    moved "$seen" && tried=()  # the last move played: every move is worth a try again
    seen="${cells[*]}"
    found=""
    found=$(find_special "$n" "$m" inline)
    for colour in ${goal//,/ }; do
      [[ -z "$found" ]] && found=$(find_move "$n" "$m" "$colour")
    done
    [[ -z "$found" ]] && found=$(find_special "$n" "$m")
    [[ -z "$found" ]] && found=$(find_move "$n" "$m" fixed)
    [[ -z "$found" ]] && found=$(find_move "$n" "$m")
    if [[ -z "$found" && ${#tried[@]} -gt 0 ]]; then  # every move it saw was tried: look at them all again
      tried=()
    fi
    if [[ -z "$found" ]]; then  # nothing shows: the next move in turn, right then down
      found="$((blind % n)) $((blind / n % m)) $((blind % n + 1)) $((blind / n % m))"
      ((blind % n == n - 1)) && found="$((blind % n)) $((blind / n % m)) $((blind % n)) $((blind / n % m + 1))"
      blind=$((blind + 1))
    fi
    read -r c r c2 r2 <<<"$found"
    tried["$c $r $((c2 - c)) $((r2 - r))"]=1
    drag $((x0 + c * cell)) $((y0 + r * cell)) $((x0 + c2 * cell)) $((y0 + r2 * cell))
    moves=$((moves + 1))
    wait_still 0 4 "${board[@]}" || true
    capture "$work/now.ppm" 0 0 1920 1080
    if (($(differ "$work/board-start.ppm" "$work/now.ppm") > 500)); then over=1; return 0; fi
  done
}

# The merge board read off the screen, 24 pixels a cell, by merge_cells.awk beside this script: a line for each
# cell (its index, what it is, its mark) and then the merges it sees, as "pair FROM TO".
merge_cells=()
merge_pairs=()
read_merge_board() {  # X Y COLS ROWS CELL (the first cell's centre)
  local half=$(($5 / 2)) entry
  merge_cells=() merge_pairs=()
  while read -r -a entry; do
    case "${entry[0]}" in
      cell) merge_cells[entry[1]]="${entry[2]} ${entry[3]}" ;;
      pair) merge_pairs+=("${entry[1]} ${entry[2]}") ;;
    esac
  done < <(import -window root -crop "$(($3 * $5))x$(($4 * $5))+$((left + $1 - half))+$((top + $2 - half))" miff:- |
    convert - +repage -scale "$(($3 * 24))x$(($4 * 24))!" -depth 8 txt:- |
    sed -nE 's/^([0-9]+),([0-9]+): \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4 \5/p' |
    awk -v cols="$3" -v rows="$4" -f "$root/dev/realwindow/merge_cells.awk")
}
# The mean colour of a region of the window as RRGGBB.
mean_colour() {  # X Y W H
  capture "$work/mean.ppm" "$@"
  convert "$work/mean.ppm" -resize 1x1! -depth 8 -format '%[hex:u.p{0,0}]' info: | cut -c1-6
}
# Whether the lesson's shade lies over the board: its light frame above the first row shows dark.
shaded() {  # X Y COLS CELL (the first cell's centre)
  local frame
  frame=$(mean_colour $(($1 - $4 / 2)) $(($2 - $4 / 2 - 14)) $(($3 * $4)) 8)
  ((16#${frame:0:2} < 160))
}
# Whether the first order card's Done button shows (its green left of the word).
done_button() { near 8ad750 "$(mean_colour 160 430 20 10)"; }
# Plays the merge board as a player who looks: hands in an order whose Done button shows, drags an item onto one of
# its kind (a free one, or a greyed one, which it sets free), leaves alone an item that an order holds (its green
# tick), and taps a source that shows its energy mark when there is nothing to merge (twice: a first tap picks it).
# Under the lesson's shade only the tiles it lights are seen, so its steps are followed as it asks, and a lone lit
# item (the storage the lesson points at) is tapped. Each action waits for the board to rest; with nothing to do it
# waits for a source to recharge. It ends after MOVES actions, once the region X Y W H shows RRGGBB (a lesson's next
# step), after ten minutes with nothing to do, or once most of the window changes (a popup,
# another scene); a merge the game refuses counts for no action.
play_merge() {  # X Y COLS ROWS CELL MOVES [X Y W H RRGGBB] (the first cell's centre)
  local x0=$1 y0=$2 n=$3 m=$4 cell=$5 limit=$6 half=$(($5 / 2)) idle=0 found="" calmed="" calm="" pair a b i kind mark lit taps
  local -A sources=()
  local -a until=("${@:7:5}")
  board=($((x0 - half)) $((y0 - half)) $((n * cell)) $((m * cell)))
  capture "$work/board-start.ppm" 0 0 1920 1080
  moves=0 over=0 seen=""
  tried=()
  while ((moves < limit)); do
    if ((${#until[@]} == 5)); then near "${until[4]}" "$(mean_colour "${until[@]:0:4}")" && return 0; fi
    found=""
    if done_button; then
      press 229 439; release
      found="done"
    else
      read_merge_board "$x0" "$y0" "$n" "$m" "$cell"
      [[ "${merge_cells[*]}" != "$seen" ]] && tried=()  # the board changed: every merge is worth a try again
      seen="${merge_cells[*]}"
      for pair in "${merge_pairs[@]}"; do
        [[ -n "${tried[$pair]:-}" ]] && continue
        read -r a b <<<"$pair"
        drag $((x0 + a % n * cell)) $((y0 + a / n * cell)) $((x0 + b % n * cell)) $((y0 + b / n * cell))
        tried[$pair]=1 found="merge $((a / n)),$((a % n)) onto $((b / n)),$((b % n))"
        break
      done
      if [[ -z "$found" ]]; then
        lit=() taps="" calm=""
        for i in "${!merge_cells[@]}"; do
          read -r kind mark <<<"${merge_cells[i]}"
          [[ "$kind" == free && "$mark" == *power* ]] && sources[$i]=1
          [[ "$kind" == free ]] && lit+=("$i")
          [[ "$kind" == empty && -z "$calm" ]] && calm=$i
        done
        # A source seen with its mark stays one while the game's hint hand covers it.
        for i in "${!sources[@]}"; do
          read -r kind mark <<<"${merge_cells[i]}"
          [[ "$kind" == free ]] || { unset "sources[$i]"; continue; }
          [[ -z "$taps" && -z "${tried["tap $i"]:-}" ]] && taps="$i $mark"
        done
        if [[ -z "$taps" ]] && ((${#lit[@]} == 1)) && [[ -z "${tried["tap ${lit[0]}"]:-}" ]] && shaded "$x0" "$y0" "$n" "$cell"; then
          taps="${lit[0]} ${merge_cells[lit[0]]#* }"
        fi
        if [[ -n "$taps" ]]; then
          read -r i mark <<<"$taps"
          [[ "$mark" == *picked* ]] || { press $((x0 + i % n * cell)) $((y0 + i / n * cell)); release; sleep 0.3; }
          press $((x0 + i % n * cell)) $((y0 + i / n * cell)); release
          tried["tap $i"]=1 found="tap $((i / n)),$((i % n))"
        fi
      fi
    fi
    if [[ -z "$found" ]]; then
      # Nothing to do as the board shows: the game's idle hint may be wobbling a pair or covering a source, so a
      # touch on an empty tile first stills it and the board is read again; after that, a source is recharging or
      # a drop still landing, and it waits.
      if [[ -z "$calmed" && -n "${calm:-}" ]]; then
        press $((x0 + calm % n * cell)) $((y0 + calm / n * cell)); release
        calmed=1
        sleep 0.5
        continue
      fi
      ((idle >= 600)) && return 0
      sleep 5
      idle=$((idle + 5)) calmed="" seen=""
      continue
    fi
    calmed=""
    idle=0
    echo "  $found" >>"$log"
    wait_still 0 4 "${board[@]}" || true
    if [[ "$found" == merge* ]]; then
      # A merge the game refused (the lesson wants it the other way round) left both tiles as they were: it is no
      # move, and the other way is tried next.
      local was_a="${merge_cells[a]}" was_b="${merge_cells[b]}"
      read_merge_board "$x0" "$y0" "$n" "$m" "$cell"
      [[ "${merge_cells[a]}" == "$was_a" && "${merge_cells[b]}" == "$was_b" ]] && { echo "    refused" >>"$log"; continue; }
      tried=() seen=""
    fi
    moves=$((moves + 1))
    capture "$work/now.ppm" 0 0 1920 1080
    if (($(differ "$work/board-start.ppm" "$work/now.ppm") > 500)); then over=1; return 0; fi
  done
}

before="$work/before.ppm"
capture "$before" 0 0 1920 1080  # what a first `changed` waits to see go
shots=0
for ((index = 0; index < ${#lines[@]}; index++)); do
  line_number=$((index + 1))
  line="${lines[index]%%#*}"
  read -r -a word <<<"$line" || true
  [[ ${#word[@]} -eq 0 ]] && continue
  kill -0 "$gamepid" 2>/dev/null || { echo "$plan:$line_number: the game has ended" | tee -a "$log" >&2; exit 1; }
  started=$SECONDS
  case "${word[0]}" in
    saves) ;;
    wait) sleep "${word[1]}" ;;
    tap) remember "$index"; press "${word[1]}" "${word[2]}"; release ;;
    drag) remember "$index"; drag "${word[1]}" "${word[2]}" "${word[3]}" "${word[4]}" ;;
    back) remember "$index"; xdotool key Escape ;;
    key) remember "$index"; xdotool key "${word[1]}" ;;
    colour)
      wait_colour "$line_number" "${word[6]:-30}" "${word[5]}" "${word[@]:1:4}"
      ;;
    changed | still)
      if ((${#word[@]} >= 5)); then region=("${word[@]:1:4}") limit=${word[5]:-30}; else region=(0 0 1920 1080) limit=${word[1]:-30}; fi
      if [[ "${word[0]}" == changed ]]; then wait_changed "$line_number" "$limit" "${region[@]}"; else wait_still "$line_number" "$limit" "${region[@]}"; fi
      ;;
    shot)
      shots=$((shots + 1))
      import -window root "$out/$(printf '%02d' "$shots")-${word[1]}.png"
      ;;
    mergesweep)
      play_merge "${word[@]:1:5}" "${word[6]:-60}" "${word[@]:7:5}"
      line="$line   # $moves actions"
      if ((over)); then line="$line, ended as the window gave way"; fi
      ;;
    sweep)
      play_board "${word[@]:1:5}" "${word[6]:-60}" "${word[7]:-}"
      line="$line   # $moves moves"
      if ((over)); then line="$line, ended as the board gave way"; fi
      ;;
    *) echo "$plan:$line_number: unknown command '${word[0]}'" >&2; exit 1 ;;
  esac
  echo "$line   # $((SECONDS - started)) s" >>"$log"
done
echo "pictures=$shots out=$out"
