# The browser build (emscripten): the libraries come from the prefix tools/web builds from Debian's
# source packages (SWIRL_WEB_PREFIX); OpenAL and OpenGL ES come with emscripten (Web Audio, WebGL 2).
set(SWIRL_WEB_PREFIX "" CACHE PATH "Folder of the web build's libraries (include/, lib/), made by tools/web")
set(SWIRL_WEB_FONT_DIR "" CACHE PATH "Folder of swirl-regular.otf and swirl-bold.otf, the subset fonts tools/web makes")
if(NOT IS_DIRECTORY "${SWIRL_WEB_PREFIX}/lib")
  message(FATAL_ERROR "SWIRL_WEB_PREFIX ('${SWIRL_WEB_PREFIX}') holds no libraries: build with tools/web")
endif()

# Exceptions are part of the game's error handling; wasm's own exceptions cost little when none is thrown.
add_compile_options(-fwasm-exceptions)
# Coroutines come from <experimental/coroutine> in this toolchain (see platform/core/StdCompat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE ${SWIRL_WEB_PREFIX}/lib/libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(swirl_web_devices INTERFACE)
target_include_directories(swirl_web_devices SYSTEM BEFORE INTERFACE ${SWIRL_WEB_PREFIX}/include/SDL2
  ${SWIRL_WEB_PREFIX}/include ${SWIRL_WEB_PREFIX}/include/bullet ${SWIRL_WEB_PREFIX}/include/freetype2)
target_link_libraries(swirl_web_devices INTERFACE ${SWIRL_WEB_PREFIX}/lib/libSDL2.a
  ${SWIRL_WEB_PREFIX}/lib/libBullet.a ${SWIRL_WEB_PREFIX}/lib/libfreetype.a)
target_link_options(swirl_web_devices INTERFACE -lopenal -lidbfs.js -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2)
set(SWIRL_PLATFORM_EXTRA_LIBS swirl_web_devices)

# swirl.js, swirl.wasm and swirl.data: the page (tools/web.d/index.html) loads them; Node runs them too.
function(swirl_web_package target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sEXPORTED_FUNCTIONS=_main,_SwirlCommand,_SwirlPersist
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,ENV
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/*.md")
  if(SWIRL_WEB_FONT_DIR)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${SWIRL_WEB_FONT_DIR}/swirl-regular.otf@/fonts/swirl-regular.otf"
      "SHELL:--preload-file ${SWIRL_WEB_FONT_DIR}/swirl-bold.otf@/fonts/swirl-bold.otf")
  endif()
endfunction()
