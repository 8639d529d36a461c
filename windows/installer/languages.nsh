; The installer's own texts beside Modern UI's, in Japanese and English.
!macro LANGUAGE_TEXTS
  LangString RUN_GAME ${LANG_JAPANESE} "モジツナギをはじめる"
  LangString RUN_GAME ${LANG_ENGLISH} "Start モジツナギ"
  LangString KEEPS_DICTIONARIES ${LANG_JAPANESE} "モジツナギをこのコンピューターから削除します。おぼえた辞書（$APPDATA\mojitsunagi）は削除せずに残します。"
  LangString KEEPS_DICTIONARIES ${LANG_ENGLISH} "モジツナギ will be removed from this computer. The dictionaries it has learned ($APPDATA\mojitsunagi) stay where they are."
!macroend
