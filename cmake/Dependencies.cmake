# Finds every library the Debian way and exposes each one as an imported target gb::<name>.
# The web build (emscripten) takes SDL2, Bullet, Recast/Detour, Dear ImGui and stb from the folder
# `scripts/web-libs` builds them into, OpenAL and WebGL from emscripten, and the header-only
# libraries from Debian's headers.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)

add_library(gb::sdl2 INTERFACE IMPORTED)
target_link_libraries(gb::sdl2 INTERFACE SDL2::SDL2)

pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(gb::imgui ALIAS PkgConfig::IMGUI)
add_library(gb::openal ALIAS PkgConfig::OPENAL)
add_library(gb::epoxy ALIAS PkgConfig::EPOXY)
add_library(gb::stb ALIAS PkgConfig::STB)
add_library(gb::bullet ALIAS PkgConfig::BULLET)

# bullet.pc is the single-precision build (bullet-float64.pc the double one); the game's physics
# code is written for floats, so refuse a build whose btScalar is anything else.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${BULLET_INCLUDE_DIRS})
set(CMAKE_REQUIRED_FLAGS ${BULLET_CFLAGS_OTHER})
check_cxx_source_compiles("
#include <LinearMath/btScalar.h>
#include <type_traits>
static_assert(std::is_same_v<btScalar, float>, \"Bullet must be single precision\");
int main() { return 0; }" GLUEBOUND_BULLET_IS_SINGLE_PRECISION)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT GLUEBOUND_BULLET_IS_SINGLE_PRECISION)
  message(FATAL_ERROR "Bullet found through pkg-config is not single precision")
endif()

# Recast/Detour ship no CMake config or pkg-config file on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(gb::recast INTERFACE IMPORTED)
target_include_directories(gb::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(gb::recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(GLUEBOUND_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GLUEBOUND_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
