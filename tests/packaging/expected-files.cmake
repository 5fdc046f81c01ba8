# The files an install holds, relative to its prefix (shared by the install-tree
# and package checks). Needs APP_ID and ICON_SIZES (a ;-list).
set(EXPECTED_FILES
  bin/velorin
  share/velorin/assets/velo_v3.db
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size ${ICON_SIZES})
  list(APPEND EXPECTED_FILES share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(SORT EXPECTED_FILES)

function(expect_contains text needle what)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${needle}\":\n${text}")
  endif()
endfunction()
