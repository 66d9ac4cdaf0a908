# Compiler flags shared by every target of the project.
add_library(nightlight_options INTERFACE)
target_compile_features(nightlight_options INTERFACE cxx_std_20)
target_include_directories(nightlight_options INTERFACE ${PROJECT_SOURCE_DIR})

# Frame-exact results must match across compilers and sanitizers.
target_compile_options(nightlight_options INTERFACE -ffp-contract=off)
target_compile_options(nightlight_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                       -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(nightlight_options INTERFACE -Wshadow=local)
  # g++ 12 at -O3 reports overlaps that cannot happen inside std::string's inlined replace
  # whenever a literal is prepended to a temporary string (GCC bug 105329); the optimised build
  # stopped on it in every file that builds a message that way.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(nightlight_options INTERFACE -Wno-restrict)
  endif()
endif()
if(NIGHTLIGHT_WERROR)
  target_compile_options(nightlight_options INTERFACE -Werror)
endif()

if(NIGHTLIGHT_SANITIZE STREQUAL "address")
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(NIGHTLIGHT_SANITIZE STREQUAL "thread")
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(NIGHTLIGHT_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  # clang 14 cannot emit C++ coroutines built with coverage and UBSan together ("Cannot
  # represent a difference across sections"): targets marked NIGHTLIGHT_NO_UBSAN (the
  # framework, whose routines are coroutines) keep ASan and coverage only.
  target_compile_options(nightlight_options INTERFACE
    "$<IF:$<BOOL:$<TARGET_PROPERTY:NIGHTLIGHT_NO_UBSAN>>,-fsanitize=fuzzer-no-link$<COMMA>address,-fsanitize=fuzzer-no-link$<COMMA>address$<COMMA>undefined>"
    -fno-omit-frame-pointer)
  target_link_options(nightlight_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
elseif(_san)
  target_compile_options(nightlight_options INTERFACE ${_san})
  target_link_options(nightlight_options INTERFACE ${_san})
endif()

# The optimised executable lays out the functions that a run calls side by side (see
# app/CMakeLists.txt); for that every function sits in a section of its own.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT NIGHTLIGHT_SANITIZE AND NOT NIGHTLIGHT_FUZZ)
  target_compile_options(nightlight_options INTERFACE -ffunction-sections)
endif()

# A debug test program carries the debug information of every module it links and, under the
# sanitizers, their check tables: compressed debug sections and packed relative relocations
# shrink each by about 40 %, which keeps the six build trees of a CI run on a small disk.
# (The optimised build has no debug information and links the game with lld.)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_options(nightlight_options INTERFACE -gz)
  target_link_options(nightlight_options INTERFACE -gz)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" NIGHTLIGHT_LINKER_PACKS_RELOCATIONS)
  if(NIGHTLIGHT_LINKER_PACKS_RELOCATIONS)
    target_link_options(nightlight_options INTERFACE -Wl,-z,pack-relative-relocs)
  endif()
endif()

# No -rdynamic: the log's stack traces name the executable's functions from the symbol table in
# its file (engine/core/log/file_symbols.h), so the dynamic symbol table holds only what the
# libraries need, and the dynamic loader does not keep a table of every function resident.
