; The game's installer: per player, without administrator rights, into
; %LOCALAPPDATA%\Programs\mojitsunagi, with a Start-menu entry that plays in %APPDATA%\mojitsunagi.
; The uninstaller removes the program and leaves that folder, the player's dictionaries, alone.
; Built by windows/package.cmake, which defines VERSION, STAGE (the portable folder), ICON,
; LICENSE_FILE (UTF-8 with its byte-order mark) and OUTFILE.
; A 64-bit installer for a 64-bit game (it also runs where Wine has no 32-bit side).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include languages.nsh

!define PRODUCT "モジツナギ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mojitsunagi"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\mojitsunagi"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(RUN_GAME)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunGame

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KEEPS_DICTIONARIES)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The system's language chooses, Japanese first.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro LANGUAGE_TEXTS

; What the installer puts in the program's folder, and all the uninstaller takes away from it.
!macro PROGRAM_FILES DO
  !insertmacro ${DO} "mojitsunagi.exe"
  !insertmacro ${DO} "unifont_jp.hex"
  !insertmacro ${DO} "README.md"
  !insertmacro ${DO} "README.ja.md"
  !insertmacro ${DO} "LICENSE.txt"
  !insertmacro ${DO} "unifont_jp-COPYRIGHT.txt"
  !insertmacro ${DO} "GPL-2.txt"
  !ifdef WITH_DIC
    !insertmacro ${DO} "mojitsunagi-dic.exe"
  !endif
!macroend
!macro INSTALL_FILE NAME
  File "${STAGE}/${NAME}"
!macroend
!macro REMOVE_FILE NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Section
  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is the one SetOutPath names last: the game plays, and keeps its
  ; dictionaries, in the player's roaming data.
  SetOutPath "$APPDATA\mojitsunagi"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\mojitsunagi.exe" "" "$INSTDIR\mojitsunagi.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mojitsunagi.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function RunGame
  SetOutPath "$APPDATA\mojitsunagi"
  Exec '"$INSTDIR\mojitsunagi.exe"'
FunctionEnd

Section "Uninstall"
  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
