#!/bin/sh
# The real tolvane3.exe under Wine: it starts and maps its window, shows the
# start line after its timer, has fixed borders around its main and help
# windows, takes pasted umlauts, ends with "Beenden", and keeps running while
# a help window is open after the main window closed.
#   exe_smoke_test.sh PATH/TO/tolvane3.exe
. "$(dirname "$0")/driver.sh"
exe=$1

# 1. Start, start line, fixed border, umlauts through the clipboard, "Beenden".
step="start and start line"
start_program "$exe"
line=$(copy_focused_text)
[ "$line" = "$StartLine" ] || fail "the box holds '$line', not the start line"
fixed_border "$main" || fail "the main window can be resized: $(xprop -id "$main" _MOTIF_WM_HINTS WM_NORMAL_HINTS)"

# Tab from the box over the import button into Text(0); paste a name with
# umlauts there, back to the box, and read the rebuilt line.
step="pasted umlauts"
printf 'Geländewagen Ä' | xclip -selection clipboard
keys Tab Tab ctrl+a ctrl+v shift+Tab shift+Tab
line=$(copy_focused_text)
case "$line" in
    "[Geländewagen Ä,20,"*) ;;
    *) fail "the pasted umlauts did not reach the line: '$line'" ;;
esac

# "Beenden" through the keyboard: Alt opens the menu bar on Windows.
step="Beenden"
keys alt Down Down Return
ends_within "$program" 20 || fail "Beenden did not end the program"

# 2. Main window closed first, with a help window open: the program runs on.
step="main window closed before the help window"
start_program "$exe"
# Info is the fourth menu (after Programm, Bearbeiten and Ansicht); its
# second item opens "Info - Probleme".
keys alt Right Right Right Down Down Return
info=$(window_named "Info - Probleme") || fail "the help window did not open"
fixed_border "$info" || fail "the help window can be resized: $(xprop -id "$info" _MOTIF_WM_HINTS WM_NORMAL_HINTS)"
focus "$main"
keys alt+F4
sleep 2
kill -0 "$program" 2>/dev/null || fail "closing the main window ended the program with a help window open"
xdotool search --onlyvisible --name "^Tolvane3.sqs - Parameter\$" >/dev/null 2>&1 && fail "the main window is still shown"
focus "$info"
keys alt+F4
ends_within "$program" 20 || fail "the program did not end when its last window closed"
echo "exe smoke test passed"
