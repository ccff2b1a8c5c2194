# GoogleTest from Debian's sources, built with the project's own compiler so
# that the same test code runs natively and under Wine.
enable_testing()
# Each test's time limit grows with KEL_WAIT_SCALE when ctest runs it.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_CURRENT_LIST_DIR}/KelmoraTestTimeouts.cmake)

set(KEL_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
if(EXISTS ${KEL_GTEST_SRC}/CMakeLists.txt AND NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${KEL_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Third-party code: keep our warning flags off it.
    foreach(t gtest gtest_main gmock gmock_main)
        if(TARGET ${t})
            target_compile_options(${t} PRIVATE -w)
        endif()
    endforeach()
endif()

# kel_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [WIN32_ONLY])
# One GoogleTest executable, registered as one CTest test. Under the MinGW
# presets CTest runs it through tools/wine-run (CMAKE_CROSSCOMPILING_EMULATOR).
function(kel_add_gtest name)
    cmake_parse_arguments(ARG "WIN32_ONLY" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_WIN32_ONLY AND NOT KEL_WIN32)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    _kel_winsock_first(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
    if(KEL_WIN32)
        set_target_properties(${name} PROPERTIES SUFFIX ".exe")
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# kel_add_peer_gtest(<name> SOURCES <files...> [LIBS <targets...>] PEERS <script>)
# A Win32 GoogleTest program that talks to scripted peers on 127.0.0.1: the
# peer script starts them, runs the program under the emulator with their
# ports in its environment and exits with its exit code. The scripts share
# tests/support/peer.py.
function(kel_add_peer_gtest name)
    cmake_parse_arguments(ARG "" "PEERS" "SOURCES;LIBS" ${ARGN})
    if(NOT KEL_WIN32)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    _kel_winsock_first(${name})
    set_target_properties(${name} PROPERTIES SUFFIX ".exe")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
    find_program(KEL_PYTHON3 python3 REQUIRED)
    add_test(NAME ${name}
             COMMAND ${KEL_PYTHON3} ${ARG_PEERS} --
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
                         ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/support;PYTHONDONTWRITEBYTECODE=1")
endfunction()

# kel_test_own_desktop(<tests...>)
# Tests that press real keys and move the real pointer, take the foreground
# or change the platform's share key: under one Wine server every program
# shares one cursor, one foreground window and one registry, so each of
# these runs on a desktop of its own (its own display and a private copy of
# the prefix, see tools/wine-run) and the rest of the suite runs beside it.
function(kel_test_own_desktop)
    foreach(name ${ARGN})
        if(TEST ${name})
            set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT KEL_OWN_DESKTOP=1)
        endif()
    endforeach()
endfunction()
