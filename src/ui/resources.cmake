# Fonts, icons and images, compiled into the screens library. A target-based
# resource keeps its initialiser linked in even from a static library.
file(GLOB_RECURSE VELO_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
  ${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf
  ${CMAKE_SOURCE_DIR}/assets/images/*.svg
  ${CMAKE_SOURCE_DIR}/assets/images/*.png)
list(TRANSFORM VELO_ASSET_FILES PREPEND ${CMAKE_SOURCE_DIR}/assets/)
# The fonts shrink to about half; rcc's default threshold (a 70% saving) would
# leave them unpacked.
qt_add_resources(velo_ui "velorin_assets"
  PREFIX "/"
  OPTIONS --threshold 20 --compress-algo zlib
  BASE ${CMAKE_SOURCE_DIR}/assets
  FILES ${VELO_ASSET_FILES})
