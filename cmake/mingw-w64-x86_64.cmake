# Windows programs from Debian's MinGW-w64 compilers: 64-bit, the POSIX
# threads flavour (std::thread and std::mutex need it), and the compiler's
# run-time linked in, so that a program runs on Windows or under Wine without
# MinGW's DLLs beside it.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DSEMINAR_BUILD_UI=OFF
#
# When Wine is installed it becomes the emulator that runs the test programs
# (ctest, and the discovery of their tests).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SEMINAR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SEMINAR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SEMINAR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SEMINAR_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only; programs (python3, wine) of the
# machine that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${SEMINAR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # Debian's wine64 package puts its loader outside PATH; the wine package
  # adds the wine command.
  find_program(SEMINAR_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  if(SEMINAR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SEMINAR_WINE})
  endif()
endif()
