# cmake/mingw-w64-x86_64.cmake — cross toolchain for 64-bit Windows with
# Debian's mingw-w64 (the posix thread model, for std::thread and
# std::mutex). Built programs run through Wine, which CMake then uses to
# run them at build time (test discovery) as well.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVALUME_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVALUME_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVALUME_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVALUME_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVALUME_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(ORVALUME_WINE NAMES wine64 wine)
if(ORVALUME_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVALUME_WINE})
endif()
