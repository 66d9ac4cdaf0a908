# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

if(NOT NIGHTLIGHT_FUZZ)
  find_package(CLI11 REQUIRED)
  if(NIGHTLIGHT_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(NIGHTLIGHT_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
