# Settings of the web build: emscripten, one thread, the libraries of
# scripts/setup-web.sh's prefix (never emscripten's ports, which download).
set(EMBERLINE_WEB_PREFIX "" CACHE PATH "the prefix scripts/setup-web.sh built the web libraries into")
if(NOT EMBERLINE_WEB_PREFIX OR NOT EXISTS "${EMBERLINE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "the web build needs the libraries of scripts/setup-web.sh: "
                      "pass -DEMBERLINE_WEB_PREFIX=$(scripts/setup-web.sh --print-prefix) (make web does)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${EMBERLINE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${EMBERLINE_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${EMBERLINE_WEB_PREFIX}/lib/pkgconfig:${EMBERLINE_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(OPENSSL_ROOT_DIR "${EMBERLINE_WEB_PREFIX}")
set(OPENSSL_USE_STATIC_LIBS ON)
include_directories(SYSTEM "${EMBERLINE_WEB_PREFIX}/include")
link_directories("${EMBERLINE_WEB_PREFIX}/lib")
# The engine reports bad data with exceptions (JSON, scene loading).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SDL2 and SDL2_ttf built static name their targets <name>-static; the engine
# links the plain names.
# emscripten's sysroot has an SDL2 config of its own that asks for its port
# (-sUSE_SDL=2, a download): the prefix's SDL2 comes first.
set(SDL2_DIR "${EMBERLINE_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 of the web prefix" FORCE)
set(SDL2_ttf_DIR "${EMBERLINE_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "SDL2_ttf of the web prefix" FORCE)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
foreach(lib SDL2 SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    set_target_properties(${lib}::${lib}-static PROPERTIES IMPORTED_GLOBAL TRUE)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Programs link the engine's modules whole (self-registering components);
# CMake knows no whole-archive feature for emscripten, wasm-ld has the flags.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()

# Its libc++ offers coroutines as std::experimental only (platform/core/Routine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# A routine's end resumes its caller by a tail call (symmetric transfer);
# browsers run WebAssembly tail calls (Chromium 112 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
