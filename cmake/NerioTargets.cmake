# One static library per source folder: every .cpp directly in the folder
# (and in its subfolders, except main/) belongs to it.
function(nerio_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/(.*/)?main/")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# The reset of a library's globals: compiled only into the test programs that
# link the library (directly or through another), so each resets what it has.
function(nerio_globals_reset lib source)
  target_sources(${lib} INTERFACE
    "$<$<BOOL:$<TARGET_PROPERTY:NERIO_TEST>>:${PROJECT_SOURCE_DIR}/tests/support/${source}>")
endfunction()

# One test program per folder of tests/, run by CTest in a shuffled order;
# its main (nerio_test_main) resets the globals before each test. Window
# tests run headless.
function(nerio_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} nerio_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES AUTOMOC ON NERIO_TEST ON)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_shuffle)
  # Rendered pictures land in the build folder, where they can be looked at.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-pictures)
  set(environment "QT_QPA_PLATFORM=offscreen;NERIO_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};TEST_OUTPUT_DIR=${PROJECT_BINARY_DIR}/test-pictures")
  if(NERIO_SANITIZE)
    list(APPEND environment
         "ASAN_OPTIONS=detect_leaks=1"
         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp"
         "UBSAN_OPTIONS=print_stacktrace=1")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
endfunction()
