#!/bin/sh
# The installer under Wine: a silent install puts the exe and the start-menu
# entry in place and offers the program under "Öffnen mit" for a mission's
# files, the installed exe shows the start line, and the silent
# uninstall leaves nothing behind.
#   installer_test.sh PATH/TO/tolvane3-VERSION-setup.exe
. "$(dirname "$0")/driver.sh"
setup=$1
drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Tolvane3"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tolvane3"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane3'
registered() { "$wine_run" reg query "$key" >/dev/null 2>&1; }
# Offered under "Öffnen mit" for a mission's files.
open_with='HKLM\Software\Classes\Applications\tolvane3.exe'
offered() { "$wine_run" reg query "$open_with\SupportedTypes" 2>/dev/null | grep -q '\.sqm'; }

step="silent install"
"$wine_run" "$setup" /S || fail "the silent install failed"
for _ in $(seq 100); do [ -f "$folder/uninstall.exe" ] && break; sleep 0.1; done
for file in tolvane3.exe uninstall.exe LICENSE.txt LICENSE.Qt-LGPL-3.0.txt THIRD-PARTY-NOTICES.txt LIESMICH.txt; do
    [ -f "$folder/$file" ] || fail "$file is not installed"
done
[ -f "$menu/Tolvane3-Parameter.lnk" ] || fail "no start-menu entry"
registered || fail "no uninstall entry in the registry"
offered || fail "not offered under Öffnen mit for mission.sqm"

step="the installed exe"
start_program "$folder/tolvane3.exe"
line=$(copy_focused_text)
[ "$line" = "$StartLine" ] || fail "the installed exe shows '$line', not the start line"
keys alt+F4
ends_within "$program" 20 || fail "the installed exe did not end"

# The uninstaller copies itself away and runs from there, removing the
# folder, the menu and the registry entry one after the other: wait for all.
step="silent uninstall"
"$wine_run" "$folder/uninstall.exe" /S || fail "the silent uninstall failed to start"
for _ in $(seq 300); do
    [ -e "$folder" ] || [ -e "$menu" ] || registered || offered || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the program folder is left: $(ls "$folder")"
[ ! -e "$menu" ] || fail "the start-menu folder is left"
registered && fail "the uninstall entry is left in the registry"
offered && fail "the Öffnen-mit entry is left in the registry"
echo "installer test passed"
