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

# swirl_floor(name DIRS dir... [LINKS lib...] [EXCLUDE file...])
# One floor of the code: a static library of the sources under src/<dir>... Its include root is a folder
# of the build tree holding only links to those folders, so a file finds the headers of its own floor and
# of the floors it links, and an include of a floor above is a missing file.
function(swirl_floor name)
  cmake_parse_arguments(arg "" "" "DIRS;LINKS;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${root})
  # A folder that left the floor leaves its include root too.
  file(GLOB present RELATIVE ${root} ${root}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST arg_DIRS)
      file(REMOVE ${root}/${entry})
    endif()
  endforeach()
  set(dirs)
  foreach(dir IN LISTS arg_DIRS)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${dir})
      message(FATAL_ERROR "floor ${name}: src/${dir} is not a folder")
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    list(APPEND dirs src/${dir})
  endforeach()
  swirl_glob_library(${name} ${dirs} EXCLUDE ${arg_EXCLUDE})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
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
