# Shaders are written as .glsl files and built into the program as texts, so the game reads no shader file
# at run time (the browser build included). Every stage file of a folder (<name>.vert.glsl,
# <name>.frag.glsl) becomes one constant, <NAME>_VERT or <NAME>_FRAG in namespace swirl::shaders, with each
# `#include "file.glsl"` line replaced by that file of the same folder (a file already pasted into the stage
# is not pasted again). The renderer puts the version line in front, so no file carries one.
#
# In a CMakeLists:  swirl_embed_shaders(target DIR folder HEADER include/path.h)
# The build runs:   cmake -DSHADER_DIR=... -DOUTPUT_DIR=... -DHEADER=... -P Shaders.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(swirl_embed_shaders target)
  cmake_parse_arguments(arg "" "DIR;HEADER" "" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${arg_DIR})
  file(GLOB shaders CONFIGURE_DEPENDS ${dir}/*.glsl)
  set(out ${CMAKE_BINARY_DIR}/generated/${target})
  get_filename_component(stem ${arg_HEADER} NAME_WE)
  add_custom_command(
    OUTPUT ${out}/${arg_HEADER} ${out}/${stem}.cpp
    COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${dir} -DOUTPUT_DIR=${out} -DHEADER=${arg_HEADER}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${shaders} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Embedding the shaders of ${arg_DIR}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out}/${arg_HEADER} ${out}/${stem}.cpp)
  target_include_directories(${target} PRIVATE ${out})
endfunction()

# Sets the variable named `out` to the text of shader file `name` with its includes pasted in. The list
# _swirl_pasted holds the files already in the stage; it is handed back to the caller.
function(_swirl_shader_expand name out)
  if(NOT name MATCHES "^[A-Za-z0-9_.-]+\\.glsl$")
    message(FATAL_ERROR "${_swirl_from}: \"${name}\" is not a shader file name: includes name a .glsl file of "
                        "${SHADER_DIR} itself, without folders")
  endif()
  if(NOT EXISTS "${SHADER_DIR}/${name}")
    message(FATAL_ERROR "${_swirl_from}: there is no shader file ${name} in ${SHADER_DIR}")
  endif()
  list(APPEND _swirl_pasted ${name})
  file(READ "${SHADER_DIR}/${name}" text)
  # A newline in front lets the first line match like the others; it is taken off at the end.
  set(rest "\n${text}")
  if(rest MATCHES "\n[ \t]*#[ \t]*version")
    message(FATAL_ERROR "${SHADER_DIR}/${name}: leave out the #version line: the renderer puts the one for "
                        "OpenGL ES or desktop OpenGL in front")
  endif()
  string(FIND "${text}" ")glsl\"" delimiter)
  if(NOT delimiter EQUAL -1)
    message(FATAL_ERROR "${SHADER_DIR}/${name}: the text )glsl\" can't be embedded")
  endif()
  set(result "")
  while(TRUE)
    string(REGEX MATCH "\n[ \t]*#[ \t]*include[^\n]*" line "${rest}")
    if(line STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${line}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(APPEND result "${before}")
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(REGEX MATCHALL "\n" breaks "${result}")
    list(LENGTH breaks lineNumber)
    math(EXPR lineNumber "${lineNumber} + 1")
    set(_swirl_from "${SHADER_DIR}/${name}:${lineNumber}")
    if(NOT line MATCHES "^\n[ \t]*#[ \t]*include[ \t]+\"([^\"]*)\"[ \t]*$")
      message(FATAL_ERROR "${_swirl_from}: an include line reads #include \"file.glsl\" and nothing more")
    endif()
    set(included ${CMAKE_MATCH_1})
    if(NOT included IN_LIST _swirl_pasted)
      _swirl_shader_expand(${included} pasted)
      string(REGEX REPLACE "\n$" "" pasted "${pasted}")
      string(APPEND result "\n${pasted}")
    endif()
  endwhile()
  string(APPEND result "${rest}")
  string(SUBSTRING "${result}" 1 -1 result)
  set(${out} "${result}" PARENT_SCOPE)
  set(_swirl_pasted "${_swirl_pasted}" PARENT_SCOPE)
endfunction()

function(_swirl_write_shaders)
  foreach(var SHADER_DIR OUTPUT_DIR HEADER)
    if(NOT ${var})
      message(FATAL_ERROR "Shaders.cmake needs -D${var}=...")
    endif()
  endforeach()
  file(GLOB stages RELATIVE ${SHADER_DIR} ${SHADER_DIR}/*.vert.glsl ${SHADER_DIR}/*.frag.glsl)
  list(SORT stages)
  if(NOT stages)
    message(FATAL_ERROR "${SHADER_DIR} holds no shader stage (<name>.vert.glsl or <name>.frag.glsl)")
  endif()
  get_filename_component(stem ${HEADER} NAME_WE)
  set(declarations "")
  set(definitions "")
  foreach(stage IN LISTS stages)
    set(_swirl_pasted "")
    set(_swirl_from "${SHADER_DIR}")
    _swirl_shader_expand(${stage} text)
    string(REGEX REPLACE "\\.glsl$" "" constant ${stage})
    string(MAKE_C_IDENTIFIER ${constant} constant)
    string(TOUPPER ${constant} constant)
    string(APPEND declarations "/// ${stage}, its includes pasted in.\nextern const char* const ${constant};\n")
    string(APPEND definitions "const char* const ${constant} = R\"glsl(${text})glsl\";\n\n")
  endforeach()
  set(banner "// Made by cmake/Shaders.cmake from the files of ${SHADER_DIR}: change those, not this.\n")
  file(WRITE ${OUTPUT_DIR}/${HEADER}
       "${banner}#pragma once\n\nnamespace swirl::shaders\n{\n\n${declarations}\n} // namespace swirl::shaders\n")
  file(WRITE ${OUTPUT_DIR}/${stem}.cpp
       "${banner}#include \"${HEADER}\"\n\nnamespace swirl::shaders\n{\n\n${definitions}} // namespace swirl::shaders\n")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  _swirl_write_shaders()
endif()
