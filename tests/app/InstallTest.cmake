# cmake --install into a scratch prefix, then the installed program runs from a folder without assets:
# it reads the installed assets (a broken installed build.json fails the run), and without them falls
# back to the checkout's assets, as a build folder anywhere does.
# Arguments: -DBUILD_DIR=<build folder> -DPREFIX=<scratch prefix>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE code
                OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${code}")
endif()
foreach(file bin/boardcut share/boardcut/build.json share/boardcut/project.json share/boardcut/scenes/Start.json)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

function(run_installed expected what)
  file(MAKE_DIRECTORY "${PREFIX}/cwd")
  execute_process(COMMAND "${PREFIX}/bin/boardcut" --headless --frames 5 --data-dir "${PREFIX}/data"
                  WORKING_DIRECTORY "${PREFIX}/cwd" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code EQUAL expected)
    message(FATAL_ERROR "${what}: exit ${code}, expected ${expected}\n${err}")
  endif()
endfunction()

run_installed(0 "the installed program")
file(WRITE "${PREFIX}/share/boardcut/build.json" "{\"scenes\": [\"NoSuchScene\"]}")
run_installed(1 "the installed program on broken installed assets")
file(REMOVE_RECURSE "${PREFIX}/share/boardcut")
run_installed(0 "the installed program without installed assets")
file(REMOVE_RECURSE "${PREFIX}")
