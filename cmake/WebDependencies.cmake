# The web build's libraries (see Dependencies.cmake), as the same gb::<name> targets.
set(GLUEBOUND_WEB_LIBS "" CACHE PATH "Folder holding the web build's libraries (printed by scripts/web-libs)")
if(NOT GLUEBOUND_WEB_LIBS OR NOT EXISTS "${GLUEBOUND_WEB_LIBS}/stamp")
  message(FATAL_ERROR "GLUEBOUND_WEB_LIBS does not name a finished library folder: run scripts/setup-deps --web "
                      "(scripts/web passes the folder on)")
endif()
set(web_libs "${GLUEBOUND_WEB_LIBS}")

# Debian's header-only libraries, reached through a folder that holds only them: the host's
# /usr/include would bring the host's C library headers along.
set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann CLI tweeny)
  if(NOT EXISTS "${web_headers}/${dir}")
    file(CREATE_LINK /usr/include/${dir} "${web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
foreach(header stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h stb_vorbis.h)
  if(NOT EXISTS "${web_headers}/${header}")
    file(CREATE_LINK /usr/include/stb/${header} "${web_headers}/${header}" SYMBOLIC)
  endif()
endforeach()

function(web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
web_interface(glm::glm "${web_headers}")
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_CXX17)
web_interface(nlohmann_json::nlohmann_json "${web_headers}")
web_interface(CLI11::CLI11 "${web_headers}")
web_interface(gb::stb "${web_headers}")
target_link_libraries(gb::stb INTERFACE "${web_libs}/lib/libstb.a")

web_interface(gb::sdl2 "${web_libs}/include/SDL2")
target_link_libraries(gb::sdl2 INTERFACE "${web_libs}/lib/libSDL2.a")
web_interface(gb::imgui "${web_libs}/include/imgui")
target_link_libraries(gb::imgui INTERFACE "${web_libs}/lib/libimgui.a")
web_interface(gb::bullet "${web_libs}/include/bullet")
target_link_libraries(gb::bullet INTERFACE "${web_libs}/lib/libBulletSoftBody.a" "${web_libs}/lib/libBulletDynamics.a"
                                           "${web_libs}/lib/libBulletCollision.a" "${web_libs}/lib/libLinearMath.a")
web_interface(gb::recast "${web_libs}/include/recastnavigation")
target_link_libraries(gb::recast INTERFACE "${web_libs}/lib/libDetourCrowd.a" "${web_libs}/lib/libDetour.a"
                                           "${web_libs}/lib/libRecast.a")
# emscripten's own OpenAL (over Web Audio) and WebGL 2 (GLES 3.0 headers).
add_library(gb::openal INTERFACE IMPORTED GLOBAL)
target_link_libraries(gb::openal INTERFACE -lopenal)
add_library(gb::epoxy INTERFACE IMPORTED GLOBAL)
target_link_options(gb::epoxy INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)

if(GLUEBOUND_BUILD_TESTS)
  # Debian's GoogleTest sources, built for the web as part of the build.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
