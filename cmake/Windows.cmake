# Settings of the native Windows build: the wide API of Windows 7 and later, and, when
# cross-built, Wine to run the tests.
# GUI programs get -mwindows from their WIN32 property; the program starts at main like
# on every system, the test programs at wmain (-municode).
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/win32/wine-run.sh)
endif()
enable_language(RC)
