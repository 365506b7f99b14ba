# The web page's libraries: static Emscripten builds of the Debian sources that the desktop links, in the
# one prefix that scripts/web-libs builds and prints (outside the checkout). The header-only libraries are
# the installed Debian headers, linked into that prefix's include/ so that /usr/include itself, with the
# host's C library headers, never joins the web build's include path.
set(BOARDCUT_WEB_PREFIX "" CACHE PATH "The web libraries' prefix, the last line scripts/web-libs prints")
if(NOT BOARDCUT_WEB_PREFIX)
  message(FATAL_ERROR "BOARDCUT_WEB_PREFIX is not set: pass the prefix that scripts/web-libs prints "
                      "(scripts/web does)")
endif()
if(NOT EXISTS "${BOARDCUT_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "BOARDCUT_WEB_PREFIX='${BOARDCUT_WEB_PREFIX}' is not a finished build of scripts/web-libs "
                      "(no .complete marker): run scripts/web-libs and pass the prefix it prints")
endif()

# One imported static library from the prefix, under the name the desktop's packages give it.
function(boardcut_web_library target file)
  set(path "${BOARDCUT_WEB_PREFIX}/lib/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: the web libraries' prefix is incomplete; run scripts/web-libs again")
  endif()
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${path}")
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

set(web_include "${BOARDCUT_WEB_PREFIX}/include")
boardcut_web_library(SDL2::SDL2 libSDL2.a "${web_include}" "${web_include}/SDL2")
# Emscripten puts the headers of its own SDL 1 emulation on the include path and links its JS unless
# told there is none; this SDL is ours.
target_compile_options(SDL2::SDL2 INTERFACE -sUSE_SDL=0)
# Its browser audio calls JS library functions that Emscripten includes only for its own SDL2 port; named
# in a file, since their names start with a $ that make would read as its own.
target_link_options(SDL2::SDL2 INTERFACE -sUSE_SDL=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/SdlJsFunctions.json")
boardcut_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${web_include}/SDL2")
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
boardcut_web_library(Bullet::LinearMath libLinearMath.a "${web_include}/bullet")
boardcut_web_library(Bullet::BulletCollision libBulletCollision.a "${web_include}/bullet")
target_link_libraries(Bullet::BulletCollision INTERFACE Bullet::LinearMath)
boardcut_web_library(Bullet::BulletDynamics libBulletDynamics.a "${web_include}/bullet")
target_link_libraries(Bullet::BulletDynamics INTERFACE Bullet::BulletCollision)
boardcut_web_library(box2d::box2d libbox2d.a "${web_include}")
boardcut_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")
# libstb holds the implementations of the stb headers, as Debian's libstb does.
boardcut_web_library(stb::stb libstb.a "${web_include}/stb")

# A header-only library, its folder linked into the prefix's include/.
function(boardcut_web_headers target folder)
  if(NOT EXISTS "${web_include}/${folder}")
    message(FATAL_ERROR "${web_include}/${folder} is missing: run scripts/web-libs again")
  endif()
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${web_include}")
endfunction()
boardcut_web_headers(cereal::cereal cereal)
boardcut_web_headers(nlohmann_json::nlohmann_json nlohmann)

add_library(boardcut_thirdparty INTERFACE)
target_link_libraries(boardcut_thirdparty INTERFACE
  SDL2_mixer::SDL2_mixer SDL2::SDL2 Bullet::BulletDynamics box2d::box2d SQLite::SQLite3 stb::stb
  cereal::cereal nlohmann_json::nlohmann_json)
