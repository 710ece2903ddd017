; The Windows installer of Tolvane3-Parameter (Debian's makensis, 64 bit).
; makensis -DVERSION=... -DSTAGE=<folder with the files> -DOUTFILE=... installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Tolvane3-Parameter"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane3"
!define APP_KEY "Software\Classes\Applications\tolvane3.exe"
!define MENU_FOLDER "$SMPROGRAMS\Tolvane3"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tolvane3"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installationsprogramm für ${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "GNU GPL 3 oder neuer"

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}\tolvane3.ico"
!define MUI_UNICON "${STAGE}\tolvane3.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Programm"
    SetOutPath "$INSTDIR"
    File "${STAGE}\tolvane3.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\LICENSE.Qt-LGPL-3.0.txt"
    File "${STAGE}\THIRD-PARTY-NOTICES.txt"
    File "${STAGE}\LIESMICH.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\tolvane3.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane3.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; Offered under "Öffnen mit" for a mission's files; no file type is
    ; taken from another program.
    WriteRegStr HKLM "${APP_KEY}" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr HKLM "${APP_KEY}\shell\open\command" "" '"$INSTDIR\tolvane3.exe" "%1"'
    WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".sqm" ""
    WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".sqs" ""
    WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".sqf" ""
SectionEnd

; Removes exactly what the installer put in place, and the folders when
; they are empty then.
Section "Uninstall"
    Delete "$INSTDIR\tolvane3.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\LICENSE.Qt-LGPL-3.0.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\LIESMICH.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
    RMDir "${MENU_FOLDER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${APP_KEY}"
SectionEnd
