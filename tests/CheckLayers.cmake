# Fails when a source file reaches past its layer: game and app files including the libraries
# behind the engine layer (SDL, OpenGL, OpenAL, Dear ImGui, Bullet, Recast/Detour), the framework
# including the game flow built on it, or the engine layer including any game folder.
# Usage: cmake -DSOURCES=<src folder> -P CheckLayers.cmake
if(NOT SOURCES)
  message(FATAL_ERROR "usage: cmake -DSOURCES=<src folder> -P CheckLayers.cmake")
endif()

set(faults "")
# Each rule: files (a glob under SOURCES) | a regular expression no include line of them may match.
set(rules
  "gluebound/*|#include *<(SDL|SDL2/|GL/|GLES|epoxy/|AL/|imgui|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Recast|Detour)"
  "app/*|#include *<(SDL|SDL2/|GL/|GLES|epoxy/|AL/|imgui|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Recast|Detour)"
  "gluebound/framework/*|#include *\"gluebound/(flow|ui|monetization)/"
  "platform/*|#include *\"(gluebound|app)/")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 pattern)
  list(SUBLIST parts 1 -1 expression)
  list(JOIN expression "|" expression)
  file(GLOB_RECURSE files "${SOURCES}/${pattern}.h" "${SOURCES}/${pattern}.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "${expression}")
    foreach(line ${lines})
      file(RELATIVE_PATH shown "${SOURCES}" "${file}")
      string(APPEND faults "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "includes that cross a layer:${faults}")
endif()
