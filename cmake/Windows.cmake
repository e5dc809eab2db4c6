# Settings of the native Windows build: the wide API of Windows 7 and later, and, when
# cross-built, Wine to run the tests.
# The programs start at wWinMain or wmain; GUI programs get -mwindows from their WIN32 property.
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX)
if(MINGW)
    add_link_options(-municode)
endif()
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/win32/wine-run.sh)
endif()
