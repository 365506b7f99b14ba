# The game as a web page: build/web/ gets index.html and its icon, boardcut.js, boardcut.wasm and
# boardcut.data (the assets and the font, preloaded into the page's file system before the game starts).
set(BOARDCUT_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the web page is assembled")
set(BOARDCUT_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(BOARDCUT_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font ${BOARDCUT_FONT_REGULAR} ${BOARDCUT_FONT_BOLD})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core")
  endif()
endforeach()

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
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BOARDCUT_FONT_REGULAR}@${BOARDCUT_FONT_REGULAR}"
  "SHELL:--preload-file ${BOARDCUT_FONT_BOLD}@${BOARDCUT_FONT_BOLD}"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/README.md")
# A changed scene, template or page script packs and links again.
file(GLOB_RECURSE BOARDCUT_PACKED_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set_property(TARGET boardcut APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js" ${BOARDCUT_PACKED_ASSETS})

# Copied when configuring, which a change to either of them brings about by itself.
configure_file(web/index.html "${BOARDCUT_WEB_OUTPUT}/index.html" COPYONLY)
configure_file(web/icon.svg "${BOARDCUT_WEB_OUTPUT}/icon.svg" COPYONLY)
