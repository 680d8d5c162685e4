# Cross-compiles for 64-bit Windows with mingw-w64 (posix threads, so std::thread
# exists) and runs the Windows binaries (tests, try_run) under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QVX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QVX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QVX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QVX_MINGW_TRIPLE}-windres)

# Libraries cross-built from Debian's sources (scripts/build-mingw-deps) live
# in a prefix under the build tree, beside mingw-w64's own sysroot.
get_filename_component(_qvx_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(QVX_MINGW_PREFIX "${_qvx_source_dir}/build/deps/mingw64"
    CACHE PATH "Prefix of the libraries cross-built for mingw-w64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QVX_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${QVX_MINGW_PREFIX}" /usr/${QVX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR "${_qvx_source_dir}/scripts/wine-run")
