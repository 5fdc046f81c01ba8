# The interface languages: the texts in the code are the default interface; the
# .ts files hold all-Bengali and English, and qt_bn.ts the toolkit's own dialogs
# (Debian ships no Bengali for them). `ninja update_translations` refreshes the
# program's .ts files from the sources; the .qm files are compiled into the library.
set(VELO_TS_DIR ${CMAKE_SOURCE_DIR}/translations)
set(VELO_APP_TS ${VELO_TS_DIR}/velorin_bn.ts ${VELO_TS_DIR}/velorin_en.ts)
file(GLOB_RECURSE VELO_TR_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/core/*.cpp ${CMAKE_SOURCE_DIR}/src/core/*.h
  ${CMAKE_SOURCE_DIR}/src/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/ui/*.h
  ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.h)
qt_add_lupdate(velo_ui TS_FILES ${VELO_APP_TS} SOURCES ${VELO_TR_SOURCES}
  OPTIONS -no-obsolete -locations none)
qt_add_lrelease(velo_ui TS_FILES ${VELO_APP_TS} ${VELO_TS_DIR}/qt_bn.ts
  QM_FILES_OUTPUT_VARIABLE VELO_QM_FILES)
qt_add_resources(velo_ui "velorin_i18n"
  PREFIX "/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${VELO_QM_FILES})
# The list of every source text, read when the language changes to re-translate
# what is on screen.
set_source_files_properties(${VELO_TS_DIR}/velorin_en.ts PROPERTIES QT_RESOURCE_ALIAS velorin-sources.ts)
qt_add_resources(velo_ui "velorin_i18n_sources"
  PREFIX "/i18n"
  BASE ${VELO_TS_DIR}
  FILES ${VELO_TS_DIR}/velorin_en.ts)
