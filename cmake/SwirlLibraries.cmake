# Every folder under src/ is globbed, so adding a file never means editing a list.
# swirl_glob_library(name dir... [EXCLUDE file...])
function(swirl_glob_library name)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ".*/${ex}$")
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PRIVATE swirl_warnings)
endfunction()

# Precompiled headers: the standard library and nlohmann/json are parsed by most translation units,
# so each target parses them once. GCC and clang both take the precompiled header only when it was
# built with the same flags; -Winvalid-pch (added by CMake) turns a mismatch into a warning, which
# CI's -Werror makes fatal.
option(SWIRL_PCH "Precompile the headers most sources include" ON)
set(SWIRL_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <filesystem> <functional>
    <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility>
    <vector> <nlohmann/json.hpp>)

# swirl_precompile(target [REUSE_FROM other] [HEADERS extra...])
# Gives target the common precompiled header (plus extra headers), or reuses the one other built,
# which must have been compiled with the same flags.
function(swirl_precompile target)
  cmake_parse_arguments(arg "" "REUSE_FROM" "HEADERS" ${ARGN})
  if(NOT SWIRL_PCH)
    return()
  endif()
  if(arg_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${SWIRL_PCH_HEADERS} ${arg_HEADERS})
  endif()
endfunction()

# Optional device libraries of the engine. Each one found is linked into the engine;
# the engine's backends check SWIRL_HAS_* to pick a real or a null implementation.
# The web build sets its own (cmake/SwirlWeb.cmake).
if(NOT EMSCRIPTEN)
  set(SWIRL_PLATFORM_EXTRA_LIBS)
  pkg_check_modules(SWIRL_DEVICE_LIBS REQUIRED IMPORTED_TARGET sdl2 epoxy bullet openal freetype2 fontconfig)
  list(APPEND SWIRL_PLATFORM_EXTRA_LIBS PkgConfig::SWIRL_DEVICE_LIBS)
endif()
