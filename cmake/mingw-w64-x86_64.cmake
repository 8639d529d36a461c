# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for std::thread).
# Libraries come from the cache that script/build-windows-deps fills.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{MOJITSUNAGI_WINDOWS_CACHE})
  set(MOJITSUNAGI_WINDOWS_CACHE "$ENV{MOJITSUNAGI_WINDOWS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(MOJITSUNAGI_WINDOWS_CACHE "$ENV{XDG_CACHE_HOME}/mojitsunagi/windows")
else()
  set(MOJITSUNAGI_WINDOWS_CACHE "$ENV{HOME}/.cache/mojitsunagi/windows")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${MOJITSUNAGI_WINDOWS_CACHE}/prefix")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries (libgcc, libstdc++, winpthread) linked in, so that the programs run on a
# Windows with nothing installed beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, through a wrapper that keeps its output quiet and its prefix private.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run")
