# Test registration: every test binary gets the shared test main (one scratch
# working directory per test, status 77 when tests were skipped), and in the
# Windows build runs under Wine through CMAKE_CROSSCOMPILING_EMULATOR inside
# the shared Wine session.

find_package(GTest REQUIRED)

set(QVX_SCRATCH_ROOT ${CMAKE_BINARY_DIR}/scratch)
set(QVX_TEST_ENVIRONMENT
    QVX_SCRATCH_ROOT=${QVX_SCRATCH_ROOT}
    SDL_VIDEODRIVER=dummy
    SDL_AUDIODRIVER=dummy
    # The console's system files: a folder that no test shares with the machine.
    QVX_CONSOLE_ROOT=${CMAKE_BINARY_DIR}/console-root)

# qvx_wine_session(DIR): a Wine session (its own prefix, Xvfb and wineserver)
# in build folder DIR, started and stopped once per run by the tests
# <DIR>_session_start and _stop ("-" as "_"), which set up the fixture
# <DIR>_session.
function(qvx_wine_session dir)
    string(REPLACE "-" "_" fixture ${dir}_session)
    add_test(NAME ${fixture}_start
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session start ${CMAKE_BINARY_DIR}/${dir})
    add_test(NAME ${fixture}_stop
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session stop ${CMAKE_BINARY_DIR}/${dir})
    # Making the prefix takes about half a minute the first time.
    set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 300)
    set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 60)
endfunction()

# qvx_play_interrupt_test(NAME PROGRAM TIMEOUT): Ctrl-C to scripts/play-run
# without a display ends the program target PROGRAM with its shutdown, and the
# display (and Wine session) that the script started for it.
function(qvx_play_interrupt_test name program timeout)
    add_test(NAME ${name}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/game/play_interrupt_test.sh ${PROJECT_SOURCE_DIR} $<TARGET_FILE:${program}>
                ${QVX_SCRATCH_ROOT}/${name} ${CMAKE_BINARY_DIR}/game)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
endfunction()

if(WIN32)
    # The session of the tests whose programs open windows on its display.
    qvx_wine_session(wine)
    # The test programs' own session: a program that ends asks every window
    # of its session to repaint and waits for each one's answer, so there no
    # program waits for the windows of another test that is busy elsewhere.
    qvx_wine_session(wine-programs)
endif()

# What every test program links, compiled once per width: the test main, the
# end report and the game's hooks, and the empty program table.
foreach(width IN LISTS QVX_WIDTHS)
    add_library(qvx_test_main_${width} OBJECT
        ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
        ${PROJECT_SOURCE_DIR}/tests/support/EndReport.cpp
        ${PROJECT_SOURCE_DIR}/tests/support/GameHooks.cpp)
    add_library(qvx_empty_program_table_${width} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/EmptyProgramTable.cpp)
    foreach(target qvx_test_main_${width} qvx_empty_program_table_${width})
        _qvx_apply_width(${target} ${width})
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    endforeach()
    target_link_libraries(qvx_test_main_${width} PUBLIC GTest::gtest)
    # GoogleTest's header and the standard headers that most tests include,
    # precompiled once per width for every test program (about half of a
    # test file's compile time went to them).
    target_precompile_headers(qvx_test_main_${width} PRIVATE
        <gtest/gtest.h> <string> <vector> <filesystem> <cstdint> <cstdio> <cstdlib> <cstring> <sstream> <functional>)
endforeach()

# qvx_add_test(NAME n SOURCES ... [DEPENDS project libs] [LIBS ...] [WIDTHS f32 f64]
#              [OWN_PROGRAM_TABLE])
# A test program has no functions callable by name unless it brings its own
# table (OWN_PROGRAM_TABLE).
function(qvx_add_test)
    cmake_parse_arguments(Q "OWN_PROGRAM_TABLE" "NAME" "SOURCES;DEPENDS;LIBS;WIDTHS" ${ARGN})
    if(NOT Q_WIDTHS)
        set(Q_WIDTHS ${QVX_WIDTHS})
    endif()
    foreach(width IN LISTS Q_WIDTHS)
        if(NOT width IN_LIST QVX_WIDTHS)
            continue()
        endif()
        set(target ${Q_NAME}_${width})
        set(support $<TARGET_OBJECTS:qvx_test_main_${width}>)
        if(NOT Q_OWN_PROGRAM_TABLE)
            list(APPEND support $<TARGET_OBJECTS:qvx_empty_program_table_${width}>)
        endif()
        qvx_executable(NAME ${target} WIDTH ${width}
                       SOURCES ${Q_SOURCES} ${support}
                       DEPENDS ${Q_DEPENDS}
                       LIBS ${Q_LIBS} GTest::gtest)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_precompile_headers(${target} REUSE_FROM qvx_test_main_${width})
        # A program's test files compile as one: the headers they share are
        # read once.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
        if(WIN32)
            # Test programs yield the processor to the programs that play in
            # real time beside them (a starved game misses a key's press);
            # scripts/wine-run runs them at the niceness QVX_TEST_NICE.
            add_test(NAME ${target} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>)
            set_tests_properties(${target} PROPERTIES
                ENVIRONMENT "${QVX_TEST_ENVIRONMENT};QVX_WINE_DIR=${CMAKE_BINARY_DIR}/wine-programs;QVX_TEST_NICE=10"
                FIXTURES_REQUIRED wine_programs_session
                SKIP_RETURN_CODE 77
                TIMEOUT 600)
        else()
            # One process per program: GoogleTest names every test that
            # fails, and runs them in a new order each time (a test leaves
            # nothing behind that another reads).
            add_test(NAME ${target} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}> --gtest_shuffle)
            set_tests_properties(${target} PROPERTIES ENVIRONMENT "${QVX_TEST_ENVIRONMENT}" SKIP_RETURN_CODE 77)
        endif()
    endforeach()
endfunction()
