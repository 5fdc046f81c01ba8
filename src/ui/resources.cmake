# Fonts, icons and images, compiled into the screens library. A target-based
# resource keeps its initialiser linked in even from a static library.
file(GLOB_RECURSE VELO_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
  ${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf
  ${CMAKE_SOURCE_DIR}/assets/images/*.svg
  ${CMAKE_SOURCE_DIR}/assets/images/*.png)
list(TRANSFORM VELO_ASSET_FILES PREPEND ${CMAKE_SOURCE_DIR}/assets/)
# Stored unpacked: a packed font is inflated each time it is opened (at
# registration and again by the font engine), on the path to the first paint;
# unpacked, it is read straight from the mapped program.
qt_add_resources(velo_ui "velorin_assets"
  PREFIX "/"
  OPTIONS --no-compress
  BASE ${CMAKE_SOURCE_DIR}/assets
  FILES ${VELO_ASSET_FILES})
