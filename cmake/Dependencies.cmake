# Every third-party library sits behind boardcut_thirdparty; only src/platform includes their headers.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer QUIET)
find_package(Bullet REQUIRED MODULE)  # Debian's CONFIG mode names a library that is not installed
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(cereal REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(boardcut_thirdparty INTERFACE)
target_include_directories(boardcut_thirdparty SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(boardcut_thirdparty INTERFACE
  SDL2::SDL2 ${BULLET_LIBRARIES} box2d::box2d SQLite::SQLite3 cereal::cereal
  nlohmann_json::nlohmann_json PkgConfig::EPOXY PkgConfig::STB)
if(TARGET SDL2_mixer::SDL2_mixer)
  target_link_libraries(boardcut_thirdparty INTERFACE SDL2_mixer::SDL2_mixer)
else()
  target_link_libraries(boardcut_thirdparty INTERFACE SDL2_mixer)
endif()
