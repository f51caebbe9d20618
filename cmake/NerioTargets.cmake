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
  nerio_precompile(${name} ${ARGN})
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
  add_dependencies(test_programs ${name})
  set(arguments --gtest_brief=1 --gtest_shuffle)
  if(NERIO_TSAN AND name STREQUAL "test_shell")
    nerio_tsan_shell_filter(filter)
    if(filter)
      list(APPEND arguments "--gtest_filter=${filter}")
    endif()
  endif()
  add_test(NAME ${name} COMMAND ${name} ${arguments})
  # Rendered pictures land in the build folder, where they can be looked at.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-pictures)
  set(environment "QT_QPA_PLATFORM=offscreen;NERIO_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};TEST_OUTPUT_DIR=${PROJECT_BINARY_DIR}/test-pictures")
  if(NERIO_SANITIZE)
    list(APPEND environment
         "ASAN_OPTIONS=detect_leaks=1"
         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp"
         "UBSAN_OPTIONS=print_stacktrace=1")
  endif()
  if(NERIO_TSAN)
    # A report fails the program at its exit (status 66) after all its tests.
    list(APPEND environment
         "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:second_deadlock_stack=1")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
endfunction()

# Under ThreadSanitizer the whole shell program runs too long: only the shell
# tests that start threads run, chosen by the first line of tests/tsan-filter.txt
# that is not a comment (none: all of them).
function(nerio_tsan_shell_filter out)
  set(file ${PROJECT_SOURCE_DIR}/tests/tsan-filter.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  set(filter "")
  if(EXISTS ${file})
    file(STRINGS ${file} lines)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line AND NOT line MATCHES "^#")
        set(filter "${line}")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()
