# Install tree, desktop entry, AppStream entry, Debian package and the installed
# program, checked without root. Included from tests/CMakeLists.txt.
set(VELO_TEST_PREFIX "${CMAKE_BINARY_DIR}/test-install")
set(VELO_TEST_DEB_DIR "${CMAKE_BINARY_DIR}/test-package")
string(REPLACE ";" "|" icon_sizes "${VELO_ICON_SIZES}")
string(REPLACE ";" "|" screenshots "${VELO_SCREENSHOT_FILES}")

add_test(NAME packaging_install_tree
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${VELO_TEST_PREFIX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DAPP_ID=${VELO_APP_ID} -DVERSION=${PROJECT_VERSION}
    -DICON_SIZES=${icon_sizes} -DSCREENSHOTS=${screenshots}
    -P ${CMAKE_CURRENT_LIST_DIR}/install-tree.cmake)
set_tests_properties(packaging_install_tree PROPERTIES FIXTURES_SETUP velo_install_tree TIMEOUT 120)

function(velo_tool_test name tool)
  find_program(VELO_TOOL_${tool} ${tool})
  if(VELO_TOOL_${tool})
    add_test(NAME ${name} COMMAND ${VELO_TOOL_${tool}} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DTOOL=${tool} -P ${CMAKE_CURRENT_LIST_DIR}/missing-tool.cmake)
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED velo_install_tree TIMEOUT 60)
endfunction()
velo_tool_test(packaging_desktop_file_validate desktop-file-validate
  ${VELO_TEST_PREFIX}/share/applications/${VELO_APP_ID}.desktop)
velo_tool_test(packaging_appstream_validate appstreamcli validate --no-net
  ${VELO_TEST_PREFIX}/share/metainfo/${VELO_APP_ID}.metainfo.xml)

add_test(NAME packaging_installed_version COMMAND ${VELO_TEST_PREFIX}/bin/velorin --version)
set_tests_properties(packaging_installed_version PROPERTIES
  FIXTURES_REQUIRED velo_install_tree TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  PASS_REGULAR_EXPRESSION "^velorin ${PROJECT_VERSION}\n$")

# The two-process checks run the installed program: it finds its asset from the prefix.
target_compile_definitions(tst_instance PRIVATE VELO_APP_BINARY="$<TARGET_FILE:velorin>")
add_dependencies(tst_instance velorin)
set_tests_properties(tst_instance PROPERTIES
  FIXTURES_REQUIRED velo_install_tree
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;VELO_APP_BINARY=${VELO_TEST_PREFIX}/bin/velorin")

add_test(NAME packaging_deb_build
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${VELO_TEST_DEB_DIR}
    -P ${CMAKE_CURRENT_LIST_DIR}/package.cmake)
set_tests_properties(packaging_deb_build PROPERTIES FIXTURES_SETUP velo_deb TIMEOUT 300)
add_test(NAME packaging_deb_contents
  COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${VELO_TEST_DEB_DIR} -DAPP_ID=${VELO_APP_ID} -DVERSION=${PROJECT_VERSION}
    -DICON_SIZES=${icon_sizes} -P ${CMAKE_CURRENT_LIST_DIR}/deb-check.cmake)
set_tests_properties(packaging_deb_contents PROPERTIES FIXTURES_REQUIRED velo_deb TIMEOUT 60)
