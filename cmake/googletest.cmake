# GoogleTest for every test program, as the targets GTest::gtest and
# GTest::gtest_main. Natively they are Debian's packaged libraries; the
# 32-bit Windows build compiles them from Debian's sources (package
# googletest, /usr/src/googletest) with the cross compiler.
if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
