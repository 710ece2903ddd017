#!/bin/sh
# The real tolvane3.exe under Wine: it starts and maps its window, shows the
# start line after its timer, has fixed borders around its main and help
# windows, takes pasted umlauts, ends with "Beenden", keeps running while a
# help window is open after the main window closed, and opens a mission
# folder given as its argument and writes one call back into its file.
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
# Info is the fifth menu (after Programm, Bearbeiten, Mission and Ansicht);
# its second item opens "Info - Probleme".
keys alt Right Right Right Right Down Down Return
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

# 3. A mission folder as the first argument, as "Öffnen mit" gives it: the
# mission window lists its calls with the first one chosen; Alt+S writes the
# fields' values (the start values) into that call's list, and only there.
step="mission folder as the argument"
fixture="$here/../fixtures/Kamerafahrt.Insel"
mission=$(mktemp -d)
cp -r "$fixture" "$mission/"
start_program "$exe" "$(winepath -w "$mission/Kamerafahrt.Insel")"
missions=$(window_named "Mission .+ Kamerafahrt\.Insel") || fail "the mission window did not open"
sleep 1
focus "$missions"
keys alt+s
sleep 2
python3 - "$fixture/mission.sqm" "$mission/Kamerafahrt.Insel/mission.sqm" <<'EOF' || fail "mission.sqm does not hold the written call, or holds more changes"
import sys
before, after = (open(name, 'rb').read() for name in sys.argv[1:])
sys.exit(0 if after == before.replace(b'[this,20,1.5,-30,30,0,10,', b'[Jeep,20,1.5,-30,30,0,10,', 1) else 1)
EOF
cmp -s "$fixture/mission.sqm" "$mission/Kamerafahrt.Insel/mission.sqm.bak" || fail "the backup is not the file as it was"
# Wine gives the keys to the window it thinks active: the mission window,
# owned by the main window, is closed first.
focus "$missions"
keys alt+F4
focus "$main"
keys alt+F4
ends_within "$program" 20 || fail "the program did not end with its main window"
rm -rf "$mission"
echo "exe smoke test passed"
