# Runs `gluebound --check` over every JSON file under ASSETS (scenes, templates, data assets and
# the build list) and fails when it reports a defective file or does not finish cleanly.
# Usage: cmake -DGLUEBOUND=<executable> -DASSETS=<asset root> -P CheckAssets.cmake
if(NOT GLUEBOUND OR NOT ASSETS)
  message(FATAL_ERROR "usage: cmake -DGLUEBOUND=<executable> -DASSETS=<asset root> -P CheckAssets.cmake")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${ASSETS}/*.json")
if(NOT files)
  message(STATUS "no JSON files under ${ASSETS}: nothing to check")
  return()
endif()
list(SORT files)
list(LENGTH files count)

# One run for all files: each start-up costs more than checking a file. --assets comes first
# because --check takes every argument after it.
# It runs in an empty folder, which a check must leave empty: building the boot scene once wrote
# its models' saves and the analytics file into the working directory.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/check-scratch")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(COMMAND "${GLUEBOUND}" --assets "${ASSETS}" --check ${files} RESULT_VARIABLE result
                WORKING_DIRECTORY "${scratch}")
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "gluebound --check: defective asset files among the ${count} under ${ASSETS} (exit ${result})")
endif()
file(GLOB left "${scratch}/*")
file(REMOVE_RECURSE "${scratch}")
if(left)
  message(FATAL_ERROR "gluebound --check wrote into its working directory: ${left}")
endif()
message(STATUS "gluebound --check: ${count} asset files are sound")
