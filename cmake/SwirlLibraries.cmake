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

# Optional device libraries of the engine. Each one found is linked into the engine;
# the engine's backends check SWIRL_HAS_* to pick a real or a null implementation.
# The web build sets its own (cmake/SwirlWeb.cmake).
if(NOT EMSCRIPTEN)
  set(SWIRL_PLATFORM_EXTRA_LIBS)
  pkg_check_modules(SWIRL_DEVICE_LIBS REQUIRED IMPORTED_TARGET sdl2 epoxy bullet openal freetype2 fontconfig)
  list(APPEND SWIRL_PLATFORM_EXTRA_LIBS PkgConfig::SWIRL_DEVICE_LIBS)
endif()
