#!/usr/bin/env bash
# End-to-end test of the installed window program on a real X server with a
# window manager (openbox), driven through the keyboard and the mouse as a
# person would drive it:
#   1. install the build into a fresh prefix, start Xvfb and openbox, start
#      the program with a fresh HOME;
#   2. type a puzzle into the board, solve it (Ctrl+V), save it with a
#      comment through the file dialog, quit;
#   3. start again, reload the file from Puzzle > Load from list, save it
#      under a second name, quit;
#   4. compare both files byte for byte with the expected puzzle file, and
#      check the sections of ~/.config/Hollowmere/gridvane.ini;
#   5. type digits after each command that refills the board, after clicks
#      on filled cells, after menus closed with Esc and after buttons, over
#      longer texts read from a file, and find every digit in saved files;
#   6. start with /lang:de and find the German open dialog, so the installed
#      program finds its catalogs under the prefix;
#   7. start with a puzzle file, which is loaded, copy the board to the
#      clipboard, paste a puzzle from it (put there by xclip) and find it in
#      a saved file, and see a text that is no puzzle refused; make a random
#      puzzle by technique through the menus.
#   8. load a puzzle, Check it, take a Hint and place its digit with a second
#      Hint, let Hint mark a wrong digit, and stop a run with Esc;
#   9. at 200 % (Preferences > Size), type a puzzle, turn the candidates on
#      from the menu, take candidates out with Ctrl and a digit, take the
#      Hint that rests on them and place its digit, undo the hint, solve,
#      undo the run and redo it, find the pencil-mark grid on the clipboard,
#      the solution in a saved file, a screenshot twice the design's width
#      and the size in the settings file.
# Every step waits for the state it needs, never for a fixed time: a window
# that appeared, or went and gave the focus back, a file written, the
# board's cells as Copy puzzle puts them on the clipboard, or a cell's colour
# on the screen. A key typed right after such a state must reach the board.
# Screenshots go to $GRIDVANE_E2E_SHOTS (default: <build>/e2e-shots).
#   run-e2e.sh BUILD_DIR
# Exit 77 (skipped) when Xvfb, openbox, xdotool or ImageMagick's import is
# missing.
set -euo pipefail
build=$(cd "$1" && pwd)
shots=${GRIDVANE_E2E_SHOTS:-$build/e2e-shots}

for tool in Xvfb openbox xdotool import identify xclip; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian: xvfb, openbox, xdotool, imagemagick, xclip)"
    exit 77
  fi
done
if [ ! -x "$build/gridvane" ]; then
  echo "SKIP: the window program is not built"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$shots/e2e-failure.png" 2>/dev/null && echo "screen: $shots/e2e-failure.png" >&2
  for log in "$work"/run*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}
mkdir -p "$shots"

echo "== install into a fresh prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
[ -x "$prefix/bin/gridvane" ] || fail "the install has no bin/gridvane"

echo "== start Xvfb"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
echo "display $DISPLAY"

# A fresh user: the settings go to $HOME/.config.
home=$work/home
mkdir -p "$home/Documents"
export HOME=$home
cd "$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER
export LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=0

echo "== start openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# openbox owns the screen's window manager selection once it runs.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log"; fail "openbox did not start"; }
  sleep 0.1
done

# find_window REGEX: the id of the visible window whose title matches. The
# search is repeated rather than left to "xdotool search --sync", which gives
# up at once when a window it looks at goes away (a tooltip, a closing
# dialog); a loaded machine (a sanitizer build beside a parallel suite) can
# take a while to map a dialog.
find_window() {
  local deadline=$((SECONDS + 60)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# wait_for WHAT COMMAND...: until COMMAND succeeds, polling; the deadline is
# one that only a hung program reaches.
wait_for() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.1
  done
}
focus() { xdotool windowfocus --sync "$1"; }
# find_window_besides WINDOW REGEX: a visible window with that title other
# than WINDOW.
find_window_besides() {
  local deadline=$((SECONDS + 60)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -vx "$1" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
gone() { ! viewable "$1"; }
keys() { xdotool key --delay 40 "$@"; }
shot() { # shot NAME [WINDOW]: a screenshot of the window, or of the screen
  if [ -n "${2:-}" ]; then import -window "$2" "$shots/e2e-$1.png"; else import -window root "$shots/e2e-$1.png"; fi
}
# shot_area NAME WINDOW W H: the screen from the window's top-left corner,
# so that menus opened over the window are in the picture.
# shot_both NAME WINDOW OTHER: the screen around both windows, frames
# included.
shot_both() {
  local box left=100000 top=100000 right=0 bottom=0 x y w h
  for box in "$2" "$3"; do
    read -r x y w h < <(xwininfo -frame -id "$box" | awk '
      /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
      /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}')
    [ "$x" -lt "$left" ] && left=$x
    [ "$y" -lt "$top" ] && top=$y
    [ $((x + w)) -gt "$right" ] && right=$((x + w))
    [ $((y + h)) -gt "$bottom" ] && bottom=$((y + h))
  done
  # The frame of a dialog that is kept on top is not always told: room for a
  # title bar above both.
  top=$((top > 24 ? top - 24 : 0))
  import -window root -crop "$((right - left + 8))x$((bottom - top + 8))+$((left - 4))+$top" +repage \
    "$shots/e2e-$1.png"
}
# xdotool's getwindowgeometry misplaces a window that the window manager
# framed; xwininfo tells where it is.
shot_area() {
  local x y
  x=$(xwininfo -id "$2" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$2" | sed -n 's/^ *Absolute upper-left Y: *//p')
  import -window root -crop "${3}x${4}+$x+$y" +repage "$shots/e2e-$1.png"
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# wait_active WINDOW: until the window manager has given WINDOW the focus.
wait_active() { wait_for "window $1 did not get the focus back" is_active "$1"; }
# wait_closed DIALOG: until the dialog has gone from the screen and the main
# window has the focus again. The window manager may call the main window
# active before the dialog has even closed: both are waited for.
wait_closed() {
  wait_for "window $1 did not close" gone "$1"
  wait_active "$main"
}
wait_file() { # wait_file FILE: until it exists and is not empty
  local deadline=$((SECONDS + 60))
  until [ -s "$1" ]; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}
# clipboard: what the clipboard holds as text.
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
# to_clipboard TEXT: xclip owns the clipboard until the next copy.
to_clipboard() {
  printf '%s' "$1" | xclip -i -selection clipboard
  wait_for "xclip did not take the clipboard" clipboard_is "$1"
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
# copy_board: Copy puzzle (Ctrl+Shift+C), once the program has put the
# board on the clipboard; sets $board to its line of 81 characters.
copy_board() {
  local marker="not copied yet $RANDOM"
  to_clipboard "$marker"
  keys ctrl+shift+c
  wait_for "Copy puzzle did not answer" clipboard_is_not "$marker"
  board=$(clipboard)
}
# board_is LINE: until the board's cells, as Copy puzzle puts them, are
# LINE (during a run they change from copy to copy).
board_is() {
  local deadline=$((SECONDS + 60))
  copy_board
  until [ "$board" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the board is $board, not $1"
    copy_board
  done
}
# wait_solved: until the board holds a digit in every cell and shows the
# editing state's white again: a run has ended.
wait_solved() {
  local deadline=$((SECONDS + 60))
  copy_board
  until [[ "$board" != *.* ]]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the run did not fill the board: $board"
    copy_board
  done
  wait_cell 8 8 "$white"
}
start_program() { # start_program LOG [OPTION...]: starts the program, sets $main
  local log=$1
  shift
  "$prefix/bin/gridvane" "$@" >"$log" 2>&1 &
  app_pid=$!
  main=$(find_window '^Gridvane$') || true
  [ -n "$main" ] || fail "the main window did not appear"
  focus "$main"
  wait_active "$main"
}
# popups: how many windows of the program are on the screen, its menus
# among them.
windows_shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
shown_at_least() { [ "$(windows_shown)" -ge "$1" ]; }
not_shown_more_than() { [ "$(windows_shown)" -le "$1" ]; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
quit_program() { # quit_program [KEY...]: through the menu, by default Puzzle > Quit
  if [ $# -gt 0 ]; then keys "$@"; else keys alt+p q; fi
  wait_for "the program did not end after Puzzle > Quit" ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
# save_as PATH COMMENT: Ctrl+S, the file name typed into the save dialog,
# then COMMENT typed into the comment prompt (the prompt's text replaced).
save_as() {
  keys ctrl+s
  local dialog prompt
  dialog=$(find_window 'Save Sudoku puzzle') || true
  [ -n "$dialog" ] || fail "the save dialog did not appear"
  focus "$dialog"
  [ -n "${3:-}" ] && shot "$3" "$dialog"
  keys ctrl+a
  xdotool type --delay 20 "$1"
  keys Return
  prompt=$(find_window '^Sudoku puzzle') || true
  [ -n "$prompt" ] || fail "the comment prompt did not appear"
  focus "$prompt"
  keys ctrl+a
  [ -n "$2" ] && xdotool type --delay 20 "$2"
  keys Return
  wait_file "$1" || fail "Save did not write $1"
  wait_for "the save dialog did not close" gone "$dialog"
  wait_closed "$prompt"
}

# The puzzle to type, row by row ("." an empty cell), and its solution.
puzzle=(
  "..73....6" "3.6...2.." "91.56..7." "..8......" ".5.7.2.3."
  "......7.." ".7..96.24" "..1...6.9" "2....38.."
)
solution=(
  "5,8,7,3,2,4,1,9,6" "3,4,6,9,7,1,2,8,5" "9,1,2,5,6,8,4,7,3"
  "7,2,8,6,3,9,5,4,1" "6,5,4,7,1,2,9,3,8" "1,9,3,8,4,5,7,6,2"
  "8,7,5,1,9,6,3,2,4" "4,3,1,2,8,7,6,5,9" "2,6,9,4,5,3,8,1,7"
)
comment="Typed by the end-to-end test"
first=$home/Documents/typed.sud
second=$home/Documents/again.sud
expected=$work/expected.sud
{
  printf '; %s\r\n' "$comment"
  for row in "${solution[@]}"; do printf '%s\r\n' "$row"; done
} >"$expected"

echo "== first run: type, solve, save, quit"
start_program "$work/run1.log"
shot start "$main"
# The board has the focus with its editor on cell (0, 0); Enter walks row by
# row, so every cell is its digit (or nothing) and one Enter.
for row in "${puzzle[@]}"; do
  cells=()
  for ((i = 0; i < 9; i++)); do
    c=${row:i:1}
    [ "$c" != . ] && cells+=("$c")
    cells+=(Return)
  done
  keys "${cells[@]}"
done
board_is "$(printf '%s' "${puzzle[@]}")"
shot typed "$main"
keys ctrl+v
board_is "$(printf '%s' "${solution[@]}" | tr -d ,)"
shot solved "$main"

# Info opens its box at the lower-right corner of the Info button, which
# lies inside the main window.
keys ctrl+i
info=$(find_window '^Information') || true
[ -n "$info" ] || fail "the info box did not appear"
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
eval "$(xdotool getwindowgeometry --shell "$info" | sed 's/^/INFO_/')"
if ! { [ "$INFO_X" -gt "$MAIN_X" ] && [ "$INFO_X" -lt $((MAIN_X + MAIN_WIDTH)) ] \
  && [ "$INFO_Y" -gt "$MAIN_Y" ] && [ "$INFO_Y" -lt $((MAIN_Y + MAIN_HEIGHT)) ]; }; then
  fail "the info box at $INFO_X,$INFO_Y is not at a point of the main window ($MAIN_X,$MAIN_Y ${MAIN_WIDTH}x$MAIN_HEIGHT)"
fi
shot_area info "$main" $((INFO_X + INFO_WIDTH - MAIN_X + 10)) $((INFO_Y + INFO_HEIGHT - MAIN_Y + 10))
focus "$info"
keys Return
wait_closed "$info"
save_as "$first" "$comment" save-dialog
shot saved "$main"
quit_program

cmp "$first" "$expected" || {
  echo "--- saved"; od -c "$first" | head -20
  echo "--- expected"; od -c "$expected" | head -20
  fail "the saved file differs from the expected puzzle file"
}
echo "saved file: byte for byte as expected"

ini=$home/.config/Hollowmere/gridvane.ini
[ -f "$ini" ] || fail "no settings file $ini"
check_ini() { # check_ini LINE...: the settings file has these lines in this order
  local text
  text=$(tr -d '\r' <"$ini")
  local want=("$@") i=0 line
  while IFS= read -r line; do
    [ $i -lt ${#want[@]} ] && [ "$line" = "${want[$i]}" ] && i=$((i + 1))
  done <<<"$text"
  [ $i -eq ${#want[@]} ] || fail "settings file lacks '${want[$i]}' (in this order: ${want[*]}):"$'\n'"$text"
  grep -q $'\r$' "$ini" || fail "settings file lines do not end with CR LF"
}
check_ini "[Config]" "Left=280" "Top=108" "Path=$home/Documents/" "[History]" "File0=$first"
grep -q '^Printer=' "$ini" || fail "settings file has no Printer key"
grep -q 'File1=' "$ini" && fail "settings file has more than one recent file"
echo "settings after the first run:"
tr -d '\r' <"$ini"

echo "== second run: Load from list, save again, quit"
start_program "$work/run2.log"
keys alt+p f
# The Puzzle menu and its list of recent files.
wait_for "the recent-files menu did not open" shown_at_least 3
shot_area load-from-list "$main" 700 320
keys Return
board_is "$(printf '%s' "${solution[@]}" | tr -d ,)"
shot loaded "$main"
# The prompt shows the comment read back from the file; Return keeps it.
save_as "$second" ""
quit_program

cmp "$second" "$expected" || fail "the puzzle reloaded from the list and saved again differs from the first file"
echo "reloaded file: byte for byte as expected"
check_ini "[Config]" "Left=280" "Top=108" "Path=$home/Documents/" "[History]" "File0=$second" "File1=$first"
echo "settings after the second run:"
tr -d '\r' <"$ini"
echo "== third run: no typed digit is lost"
# A file of one row whose first cells hold longer number texts; a load
# replaces only the rows a file has.
top=$home/Documents/top.sud
printf '; Top row\r\n0x7,12,,,,,,,\r\n' >"$top"
start_program "$work/run3.log"
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
menu_bar=$((MAIN_HEIGHT - 289)) # the client area is 359 x 289 below the menu bar
# click X Y: a click at a point of the client area, as a person clicks.
click() { xdotool mousemove --window "$main" "$1" $((menu_bar + $2)) click 1; }
# click_cell COL ROW [DX]: a click on a cell of the board, DX pixels right of
# its centre.
click_cell() { click $((12 + $1 * 25 + 12 + ${3:-0})) $((32 + $2 * 25 + 12)); }
click_new() { click 265 45; }
click_reset() { click 300 120; }
click_stop() { click 300 168; }
click_step() { click 265 203; }
click_solve() { click 300 241; }
# click_menu X: a click on a title of the menu bar.
click_menu() {
  xdotool mousemove --window "$main" "$1" $((menu_bar / 2)) click 1
  wait_for "the menu did not open" shown_at_least 2
}
typed() { keys "$@"; }
# cell_colour COL ROW: the background of a board cell as the screen shows
# it, #RRGGBB, read below its digit; at the window's size, $zoom times its
# design (Preferences > Size).
zoom=1
cell_colour() {
  import -window "$main" -crop "1x1+$((zoom * (14 + $1 * 25)))+$((menu_bar + zoom * (52 + $2 * 25)))" -depth 8 txt:- 2>/dev/null \
    | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
# wait_cell COL ROW COLOUR: until the cell shows that background, or with
# !COLOUR any other.
wait_cell() {
  local deadline=$((SECONDS + 60)) colour
  while [ "$SECONDS" -lt "$deadline" ]; do
    colour=$(cell_colour "$1" "$2")
    if [ "${3#!}" != "$3" ]; then [ "$colour" != "${3#!}" ] && return 0; else [ "$colour" = "$3" ] && return 0; fi
    sleep 0.1
  done
  fail "cell ($1, $2) is $(cell_colour "$1" "$2"), not $3"
}
white='#FFFFFF' violet='#C8A0FF'
# check_rows FILE COMMENT ROW...: FILE is the puzzle file with this comment,
# these first rows and empty rows after them.
check_rows() {
  local file=$1 comment=$2 want=$work/want.sud
  shift 2
  {
    printf '; %s\r\n' "$comment"
    local i=0
    for row in "$@"; do printf '%s\r\n' "$row"; i=$((i + 1)); done
    for (( ; i < 9; i++)); do printf ',,,,,,,,\r\n'; done
  } >"$want"
  cmp -s "$file" "$want" || {
    echo "--- saved $(basename "$file")"; tr -d '\r' <"$file"
    echo "--- expected"; tr -d '\r' <"$want"
    fail "a typed digit is missing from $(basename "$file")"
  }
}
# cell_of FILE COL ROW: the text of a cell in a saved puzzle file.
cell_of() { tr -d '\r' <"$1" | sed -n "$(($3 + 2))p" | cut -d, -f$(($2 + 1)); }

# New (Ctrl+N) while the caret stands behind the digit just typed.
typed 5 Return 3 ctrl+n 1 Return 2 Return 4
# Menus closed with Esc, from the keyboard and from the mouse, give the
# keyboard back to the board.
click_cell 0 1
typed alt+s Escape 1 Return
typed alt+s Escape Escape 2 Return
click_menu 70
typed Escape 3 Return
typed alt+r a Escape Escape 4 Return
# The Single Step box leaves the keyboard with the board.
click_step
typed 5 Return
click_step
typed 6 Return
# A click on a filled cell, and on the cell being edited right of its digit,
# lets the next digit replace it.
click_cell 2 0
typed 8
click_cell 3 0
click_cell 3 0 9
typed 9
shot typing-one "$main"
save_as "$home/Documents/typing1.sud" "Typing one"
check_rows "$home/Documents/typing1.sud" "Typing one" ",1,8,9,,,,," "1,2,3,4,5,6,,,"

# The New button after a digit, on the last row.
typed ctrl+End Home 5
click_new
typed 6 Return 7
# Load with the caret behind a digit, then the longer texts: shown whole,
# replaced whole by a digit.
click_cell 4 0
typed 1 ctrl+l
dialog=$(find_window 'Load Sudoku puzzle') || true
[ -n "$dialog" ] || fail "the open dialog did not appear"
focus "$dialog"
keys ctrl+a
xdotool type --delay 20 "$top"
keys Return
wait_closed "$dialog"
typed 2
click_cell 0 0
shot long-text "$main"
typed a 3 Right 4
save_as "$home/Documents/typing2.sud" "Typing two"
e=,,,,,,,,
check_rows "$home/Documents/typing2.sud" "Typing two" "3,4,,,2,,,," $e $e $e $e $e $e $e "6,7,,,,,,,"

# Reset (the button) reloads the file just saved, whose rows are all there.
click_cell 0 2
typed 5
click_reset
typed 6
# A recent file of one row, chosen from the list.
click_cell 5 0
typed 1 alt+p f
wait_for "the recent-files menu did not open" shown_at_least 3
typed Down Return
wait_for "the menus did not close" not_shown_more_than 1
typed 9
save_as "$home/Documents/typing3.sud" "Typing three"
check_rows "$home/Documents/typing3.sud" "Typing three" "0x7,12,,,,9,,," $e "6,,,,,,,," $e $e $e $e $e "6,7,,,,,,,"

# Stop and Solve buttons: a single-step run of an empty board, stopped,
# then a whole run.
keys ctrl+n
click_cell 6 0
click_step
click_solve
# The paused run's colours, then white again once Stop ended it.
wait_cell 8 8 "!$white"
click_stop
wait_cell 8 8 "$white"
typed 4
save_as "$home/Documents/typing4.sud" "Typing four"
[ "$(cell_of "$home/Documents/typing4.sud" 6 0)" = 4 ] || fail "the digit typed after Stop is missing: $(tr -d '\r' <"$home/Documents/typing4.sud")"
click_step
click_solve
wait_solved
typed 3
save_as "$home/Documents/typing5.sud" "Typing five"
[ "$(cell_of "$home/Documents/typing5.sud" 6 0)" = 3 ] || fail "the digit typed after Solve is missing: $(tr -d '\r' <"$home/Documents/typing5.sud")"
[ "$(tr -d '\r' <"$home/Documents/typing5.sud" | grep -cE '^[1-9](,[1-9]){8}$')" -eq 9 ] \
  || fail "the whole run did not fill the board: $(tr -d '\r' <"$home/Documents/typing5.sud")"
quit_program
echo "typed digits: all in the saved files"

echo "== fourth run: /lang:de finds the German catalogs under the prefix"
start_program "$work/run4.log" /lang:de
keys ctrl+l
dialog=$(find_window 'Sudoku-R.*tsel laden') || true
[ -n "$dialog" ] || fail "no German open dialog (Sudoku-Rätsel laden) with /lang:de"
focus "$dialog"
shot german-open-dialog "$dialog"
keys Escape
wait_closed "$dialog"
quit_program alt+r b
[ ! -e "$home/.config/Hollowmere/gridvane.cfg" ] || fail "/lang:de wrote the language file"
echo "== fifth run: a file given at start, Copy puzzle and Paste puzzle"
printf '; Given at start\r\n5,3,,,7\r\n' >"$work/given.sud"
start_program "$work/run5.log" "$work/given.sud"
copy_board
[ "$board" = "53..7$(printf '.%.0s' $(seq 76))" ] || fail "Copy puzzle after a start with a file gave '$board'"
xclip -o -selection clipboard -t application/x-gridvane-puzzle | tr -d '\r' | head -n 2 >"$work/copied.txt"
[ "$(cat "$work/copied.txt")" = "$(printf '; Given at start\n5,3,,,7,,,,')" ] \
  || fail "the copied puzzle file text is $(cat "$work/copied.txt")"
# Nine lines of nine, as puzzles are often written down.
to_clipboard "$(printf '%s\n' "${puzzle[@]}")"
keys ctrl+shift+v
board_is "$(printf '%s' "${puzzle[@]}")"
shot pasted "$main"
save_as "$home/Documents/pasted.sud" "Pasted"
[ "$(tr -d '\r' <"$home/Documents/pasted.sud" | sed -n '2,10p' | tr -d ',\n')" = "$(printf '%s' "${puzzle[@]}" | tr -d '.')" ] \
  || fail "the pasted puzzle was saved as $(tr -d '\r' <"$home/Documents/pasted.sud")"
# A text that is no puzzle is refused with a message; the board stays.
to_clipboard "see you at nine"
keys ctrl+shift+v
refused=$(find_window_besides "$main" '^Gridvane$') || true
[ -n "$refused" ] || fail "no message about a text that is no puzzle"
shot paste-refused
keys Return
wait_closed "$refused"
board_is "$(printf '%s' "${puzzle[@]}")"
# The Puzzle menu with its levels of random puzzles.
keys alt+p m
wait_for "the menu of random puzzles did not open" shown_at_least 3
shot_area puzzle-menu "$main" 430 330
# By technique > Hard > X-Wing fills the board with a puzzle whose hardest
# step is an X-Wing, as the installed gridvane-cli rates it.
keys b h
wait_for "the hard techniques of random puzzles did not open" shown_at_least 5
shot_area puzzle-menu-technique "$main" 680 440
keys x
wait_for "the menus did not close" not_shown_more_than 1
hardest_is() {
  copy_board
  [ "$(printf '%s\n' "$board" | "$prefix/bin/gridvane-cli" rate --lines | cut -f4)" = "$1" ]
}
wait_for "By technique > Hard > X-Wing made no X-Wing puzzle" hardest_is X-Wing
quit_program
echo "copy and paste: ok"
echo "== sixth run: Check, Hint, and Esc stops a run"
# One solution; Hint's first step is the hidden single r9c4=1, and r1c1 is
# 3 in the solution.
easy="....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83.."
easy_solution="369421578128576943574893612915734826286915734743682159837259461691347285452168397"
hinted=$home/Documents/hint.sud
{
  printf '; Easy\r\n'
  for ((r = 0; r < 9; r++)); do
    row=${easy:r*9:9}
    printf '%s\r\n' "$(sed 's/./&,/g; s/,$//; s/\.//g' <<<"$row")"
  done
} >"$hinted"
start_program "$work/run5.log"
keys ctrl+l
dialog=$(find_window 'Load Sudoku puzzle') || true
[ -n "$dialog" ] || fail "the open dialog did not appear"
focus "$dialog"
keys ctrl+a
xdotool type --delay 20 "$hinted"
keys Return
wait_closed "$dialog"
# Check: a box beside the window that tells the rating, covering none of it.
keys ctrl+k
check=$(find_window '^Check$') || true
[ -n "$check" ] || fail "Check showed no box"
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
eval "$(xdotool getwindowgeometry --shell "$check" | sed 's/^/CHECK_/')"
[ "$CHECK_X" -ge $((MAIN_X + MAIN_WIDTH)) ] || [ $((CHECK_X + CHECK_WIDTH)) -le "$MAIN_X" ] \
  || fail "the Check box at $CHECK_X,$CHECK_Y covers the window ($MAIN_X,$MAIN_Y ${MAIN_WIDTH}x$MAIN_HEIGHT)"
shot_both check "$main" "$check"
focus "$check"
keys Return
wait_closed "$check"
# Hint from the menu shows the step, r9c4 in violet; Hint again (Ctrl+H)
# places its digit.
keys alt+s h
wait_cell 3 8 "$violet"
shot hint "$main"
keys ctrl+h
wait_cell 3 8 "$white"
# A wrong digit typed into r1c1: Hint marks it.
click_cell 0 0
typed 5
keys ctrl+h
wait_cell 0 0 "$violet"
shot hint-wrong-digit "$main"
save_as "$home/Documents/hinted.sud" "Hinted"
[ "$(cell_of "$home/Documents/hinted.sud" 3 8)" = 1 ] || fail "Hint given twice did not place r9c4=1: $(tr -d '\r' <"$home/Documents/hinted.sud")"
[ "$(cell_of "$home/Documents/hinted.sud" 0 0)" = 5 ] || fail "Hint changed the typed digit: $(tr -d '\r' <"$home/Documents/hinted.sud")"
# Esc ends a paused single-step run: the close box then closes the window,
# which it refuses while a run goes on.
keys ctrl+n
click_step
click_solve
# The run's colours: the board is no longer white.
wait_cell 8 8 "!$white"
keys Escape
wait_cell 8 8 "$white"
keys alt+F4
wait_for "the window refused to close: Esc did not stop the run" ended
wait "$app_pid" || fail "the program ended with an error after Esc and the close box"
app_pid=
echo "Check, Hint and Esc: ok"

echo "== seventh run: at 200 %, candidates, a hint that rests on them, undo and redo"
start_program "$work/run7.log"
# Preferences > Size > 200 %: the window twice its design, 718 x 578 below
# the menu bar.
keys alt+r z 2
client_is() {
  eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
  [ "$MAIN_WIDTH" -eq "$1" ]
}
wait_for "Size > 200 % did not make the window twice as wide" client_is 718
zoom=2
menu_bar=$((MAIN_HEIGHT - 578))
# The easy puzzle typed row by row, as in the first run.
for ((r = 0; r < 9; r++)); do
  cells=()
  for ((i = 0; i < 9; i++)); do
    c=${easy:r*9+i:1}
    [ "$c" != . ] && cells+=("$c")
    cells+=(Return)
  done
  keys "${cells[@]}"
done
board_is "$easy"
# Preferences > Candidates, from the keyboard; the editor is back on r1c1.
keys alt+r c
wait_for "the menus did not close" not_shown_more_than 1
# 9 in box 1 only in r1c3: Ctrl+9 takes it out of r1c1, r3c1 and r3c3.
keys ctrl+9 Down Down ctrl+9 Right Right ctrl+9
copy_board
grid=$(xclip -o -selection clipboard -t text/x-gridvane-candidates 2>/dev/null | head -n 1)
[ "$(awk '{print $1, $3}' <<<"$grid")" = "134578 14589" ] \
  || fail "the pencil-mark grid on the clipboard begins '$grid', not with r1c1 134578 and r1c3 14589"
# The hint rests on the candidates taken out: the hidden single r1c3=9, not
# the r9c4=1 that the digits alone give first.
keys ctrl+h
wait_cell 2 0 "$violet"
shot candidates-hint "$main"
[ "$(identify -format '%w' "$shots/e2e-candidates-hint.png")" -eq 718 ] \
  || fail "the screenshot at 200 % is $(identify -format '%wx%h' "$shots/e2e-candidates-hint.png"), not 718 wide"
keys ctrl+h
board_is "..9.2${easy:5}"
keys ctrl+z
board_is "$easy"
# A whole run is one step: undone, the board is as it was before Solve.
keys ctrl+v
board_is "$(printf '%s' "${easy_solution}")"
shot candidates-solved "$main"
keys ctrl+z
board_is "$easy"
keys ctrl+y
board_is "$easy_solution"
save_as "$home/Documents/undone.sud" "Undone and redone"
[ "$(tr -d '\r' <"$home/Documents/undone.sud" | sed -n '2,10p' | tr -d ',\n')" = "$easy_solution" ] \
  || fail "the redone run was saved as $(tr -d '\r' <"$home/Documents/undone.sud")"
quit_program
grep -q '^Candidates=1' "$ini" || fail "the settings file does not keep the candidates shown: $(tr -d '\r' <"$ini")"
grep -q '^Size=200' "$ini" || fail "the settings file does not keep the size: $(tr -d '\r' <"$ini")"
echo "candidates, hint, undo and redo: ok"
echo "end-to-end: ok"
