# Cross compiler for 32-bit Windows (mingw-w64, posix threads), everything linked
# statically so parcelkit.exe runs alone on any Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(PK_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${PK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${PK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs every cross-built test through Wine, in the prefix that the
# test run's own fixture creates (scripts/wine-exec).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
