; The installer of モジツナギ for Windows: for the player alone, without administrator rights.
; The Start-menu entry starts the game in %APPDATA%\mojitsunagi, where its dictionaries stay; the
; uninstaller removes the program and leaves them. Built by windows.cmake with the paths as defines.
Unicode true
; A 64-bit installer, as the game is (and as a 64-bit-only Wine runs).
Target amd64-unicode
!include "MUI2.nsh"

Name "モジツナギ"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\mojitsunagi"
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString entry_comment ${LANG_JAPANESE} "漢字熟語のしりとり"
LangString entry_comment ${LANG_ENGLISH} "Shiritori with kanji compounds"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mojitsunagi"

Section
  SetOutPath "$INSTDIR"
  File "${PACKAGE}\mojitsunagi.exe"
  File "${PACKAGE}\mojitsunagi-dic.exe"
  File "${PACKAGE}\unifont_jp.hex"
  File "${PACKAGE}\unifont-GPL-2.txt"
  File "${PACKAGE}\unifont-copyright.txt"
  File "${PACKAGE}\LICENSE.txt"
  File "${PACKAGE}\README.md"
  File "${PACKAGE}\README.ja.md"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The entry plays in %APPDATA%\mojitsunagi, which the game makes at its first start (and again
  ; when the player deleted it) and the uninstaller keeps. It starts in the program's folder, which
  ; is there as long as the entry is.
  CreateShortcut "$SMPROGRAMS\モジツナギ.lnk" "$INSTDIR\mojitsunagi.exe" "--data-folder" "$INSTDIR\mojitsunagi.exe" 0 \
    SW_SHOWNORMAL "" "$(entry_comment)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "モジツナギ"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mojitsunagi.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\モジツナギ.lnk"
  Delete "$INSTDIR\mojitsunagi.exe"
  Delete "$INSTDIR\mojitsunagi-dic.exe"
  Delete "$INSTDIR\unifont_jp.hex"
  Delete "$INSTDIR\unifont-GPL-2.txt"
  Delete "$INSTDIR\unifont-copyright.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\README.ja.md"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
