# Tests mirror src/: each top folder under tests/ (but support/) becomes one test program.
enable_testing()
include(GoogleTest)

file(GLOB_RECURSE LOFTBOOK_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(loftbook_test_support STATIC ${LOFTBOOK_TEST_SUPPORT})
target_include_directories(loftbook_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(loftbook_test_support PRIVATE ${LOFTBOOK_WARNINGS})
target_link_libraries(loftbook_test_support PUBLIC ${LOFTBOOK_GAME_ALL} GTest::gtest GTest::gmock loftbook_alloc_counter)

# Every test program linked statically holds the whole game; without their debug sections two dozen of them take
# a third of the disk (mold drops the symbol table with them, so a sanitizer report names no function). Against the
# shared game library they hold only their own code and keep everything, so that reports name file and line.
option(LOFTBOOK_TEST_DEBUG_INFO "Keep debug sections in statically linked test programs" OFF)

file(GLOB LOFTBOOK_TEST_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir ${LOFTBOOK_TEST_DIRS})
  get_filename_component(name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR name STREQUAL "support" OR name STREQUAL "data")
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${LOFTBOOK_WARNINGS})
  target_link_libraries(test_${name} PRIVATE loftbook_test_support loftbook_leak_list)
  if(NOT LOFTBOOK_SHARED_GAME AND NOT LOFTBOOK_TEST_DEBUG_INFO)
    target_link_options(test_${name} PRIVATE -Wl,--strip-debug)
  endif()
  # Not position-independent: a sanitized game's pointer tables would otherwise need a third of the program again
  # in load-time relocations. The shared game library is position-independent whatever its programs are.
  if(NOT LOFTBOOK_SHARED_GAME)
    target_link_options(test_${name} PRIVATE -no-pie)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
