# GoogleTest for every test program, as the targets GTest::gtest and
# GTest::gtest_main. Natively they are Debian's packaged libraries; the
# 32-bit Windows build compiles them from Debian's sources (package
# googletest, /usr/src/googletest) with the cross compiler.
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)  # googletest 1.12 and later name them so itself
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
