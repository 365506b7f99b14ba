# The game as a web page: build/web/ gets index.html with its manifest and icons, boardcut.js,
# boardcut.wasm, boardcut.data (the assets and the fonts, preloaded into the page's file system before the
# game starts), the service worker sw.js, and a gzip and a brotli copy of each (scripts/web-page.py).
set(BOARDCUT_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the web page is assembled")
set(BOARDCUT_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(BOARDCUT_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(BOARDCUT_WEB_PAGE_TOOL "${PROJECT_SOURCE_DIR}/scripts/web-page.py")

# The fonts cut down to the characters of the game's texts (every string of the assets and the code), so
# the download carries a few dozen KiB of them instead of 1.4 MB; a text the fonts cannot show fails here.
set(BOARDCUT_FONT_SUBSETS "")
set(BOARDCUT_FONT_SOURCES "")
foreach(font ${BOARDCUT_FONTS})
  if(NOT EXISTS ${BOARDCUT_FONT_DIR}/${font})
    message(FATAL_ERROR "${BOARDCUT_FONT_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
  list(APPEND BOARDCUT_FONT_SOURCES ${BOARDCUT_FONT_DIR}/${font})
  list(APPEND BOARDCUT_FONT_SUBSETS ${CMAKE_BINARY_DIR}/fonts/${font})
endforeach()
file(GLOB_RECURSE BOARDCUT_TEXT_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*.json"
     "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
add_custom_command(OUTPUT ${BOARDCUT_FONT_SUBSETS}
  COMMAND python3 ${BOARDCUT_WEB_PAGE_TOOL} fonts ${CMAKE_BINARY_DIR}/fonts ${BOARDCUT_FONT_SOURCES}
  DEPENDS ${BOARDCUT_WEB_PAGE_TOOL} ${BOARDCUT_FONT_SOURCES} ${BOARDCUT_TEXT_SOURCES}
  COMMENT "Subsetting the fonts to the game's texts" VERBATIM)
add_custom_target(boardcut_web_fonts DEPENDS ${BOARDCUT_FONT_SUBSETS})

# Parse errors in scene files and saved records are caught and reported, so exceptions must be caught.
set(BOARDCUT_WEB_EXCEPTIONS -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
# Its standard library keeps the coroutine types under std::experimental, which clang 14 frowns upon.
target_compile_options(boardcut_core PRIVATE ${BOARDCUT_WEB_EXCEPTIONS} -Wno-deprecated-experimental-coroutine)
target_compile_options(boardcut PRIVATE ${BOARDCUT_WEB_EXCEPTIONS})

set_target_properties(boardcut PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BOARDCUT_WEB_OUTPUT}")
# The fonts keep their Debian paths in the page's file system, where the game looks for them anyway.
target_link_options(boardcut PRIVATE
  ${BOARDCUT_WEB_EXCEPTIONS}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall  # the UI probe's way in (platform/ui/UiProbe.h)
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@${BOARDCUT_FONT_DIR}"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/README.md")
# A changed scene, template or page script packs and links again.
file(GLOB_RECURSE BOARDCUT_PACKED_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set_property(TARGET boardcut APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js" ${BOARDCUT_PACKED_ASSETS}
  ${BOARDCUT_FONT_SUBSETS})
add_dependencies(boardcut boardcut_web_fonts)

# Copied when configuring, which a change to any of them brings about by itself (index.html is written
# by the finishing step below, with the build's version in it).
foreach(file icon.svg manifest.webmanifest)
  configure_file(web/${file} "${BOARDCUT_WEB_OUTPUT}/${file}" COPYONLY)
endforeach()

# The finished page: icons, index.html and the service worker with this build's version, the compressed
# copies. Run after every link and after any change to the page's own files.
add_custom_command(OUTPUT "${BOARDCUT_WEB_OUTPUT}/sw.js" "${BOARDCUT_WEB_OUTPUT}/index.html"
  COMMAND python3 ${BOARDCUT_WEB_PAGE_TOOL} finish "${BOARDCUT_WEB_OUTPUT}"
  DEPENDS boardcut ${BOARDCUT_WEB_PAGE_TOOL} "${PROJECT_SOURCE_DIR}/web/sw.js" "${PROJECT_SOURCE_DIR}/web/index.html"
          "${PROJECT_SOURCE_DIR}/web/icon.svg" "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest"
  COMMENT "Finishing the web page (icons, service worker, compressed copies)" VERBATIM)
add_custom_target(boardcut_web_page ALL DEPENDS "${BOARDCUT_WEB_OUTPUT}/sw.js")
