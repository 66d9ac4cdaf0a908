# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(simdjson REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)  # no version: Debian's version file is broken
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
# Line breaking follows the Unicode line breaking algorithm.
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The spreadsheet text tables are split by regular expressions with a match limit.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# stb ships its implementations in libstb.so (no *_IMPLEMENTATION macros).
find_library(STB_LIBRARY stb REQUIRED)
# WAV files are read (every clip) and written (the capture, the generated sounds) by libsndfile.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# OGG Vorbis clips are decoded by the reference decoder.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)

if(NOT NIGHTLIGHT_FUZZ)
  find_package(CLI11 REQUIRED)
  # The sound generator under tools/ writes OGG Vorbis files.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  if(NIGHTLIGHT_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(NIGHTLIGHT_BENCH)
    find_package(benchmark REQUIRED)
    pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
  endif()
endif()
