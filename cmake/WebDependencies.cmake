# The browser build's libraries: built for Emscripten by scripts/web-libs into one prefix outside the
# checkout; the header-only ones are the Debian -dev packages' headers, linked into that prefix.
set(BOARDCUT_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-libs printed")
if(NOT BOARDCUT_WEB_PREFIX OR NOT EXISTS "${BOARDCUT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BOARDCUT_WEB_PREFIX must name the libraries' prefix that scripts/web-libs builds "
                      "(scripts/web passes it); got '${BOARDCUT_WEB_PREFIX}'")
endif()
set(prefix "${BOARDCUT_WEB_PREFIX}")
add_library(boardcut_thirdparty INTERFACE)
target_include_directories(boardcut_thirdparty SYSTEM INTERFACE
  ${prefix}/include ${prefix}/include/SDL2 ${prefix}/include/bullet ${prefix}/include/stb)
target_link_libraries(boardcut_thirdparty INTERFACE
  ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2.a
  ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a
  ${prefix}/lib/libbox2d.a ${prefix}/lib/libsqlite3.a ${prefix}/lib/libstb.a)
# SDL2's browser audio calls JS library functions that Emscripten's own SDL2 port asks for; named in a file,
# since their names start with a $ that make would read as its own.
target_link_options(boardcut_thirdparty INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/SdlJsFunctions.json")
