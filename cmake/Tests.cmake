# Tests mirror src/: each top folder under tests/ (but support/) becomes one test program.
enable_testing()
include(GoogleTest)

file(GLOB_RECURSE LOFTBOOK_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(loftbook_test_support STATIC ${LOFTBOOK_TEST_SUPPORT})
target_include_directories(loftbook_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(loftbook_test_support PRIVATE ${LOFTBOOK_WARNINGS})
target_link_libraries(loftbook_test_support PUBLIC ${LOFTBOOK_GAME_ALL} GTest::gtest GTest::gmock loftbook_alloc_counter)
target_compile_definitions(loftbook_test_support PUBLIC LOFTBOOK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")

# Every test program links the whole game; without their debug sections (symbols stay, so sanitizer reports still
# name the functions) two dozen of them take a third of the disk.
option(LOFTBOOK_TEST_DEBUG_INFO "Keep debug sections in the test programs" OFF)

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
  target_link_libraries(test_${name} PRIVATE loftbook_test_support)
  if(NOT LOFTBOOK_TEST_DEBUG_INFO)
    target_link_options(test_${name} PRIVATE -Wl,--strip-debug)
  endif()
  # Not position-independent: a sanitized game's pointer tables would otherwise need a third of the program again
  # in load-time relocations.
  target_link_options(test_${name} PRIVATE -no-pie)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()
