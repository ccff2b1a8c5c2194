# Read by ctest, not by cmake: the build tree's top test file includes it
# before any test is listed. Every test's time limit is multiplied by
# KEL_WAIT_SCALE as ctest runs (a whole number, 1 without it), the factor
# that gives the test programs' own waits more room on a loaded machine or
# on two cores (tests/support/WaitScale.h), so a slow machine gets longer
# limits and a hung test still ends: `KEL_WAIT_SCALE=2 ctest --preset win64`
# gives each test twice its limit.
#
# The limits come from set_tests_properties in the generated test files;
# this wraps that command, scales the value after TIMEOUT and passes every
# argument on as it stands (one bracket argument each, so an ENVIRONMENT
# list stays one argument).
if(COMMAND _kel_scaled_test_timeouts)
    return()
endif()
function(_kel_scaled_test_timeouts)
endfunction()

set(_kel_timeout_scale "$ENV{KEL_WAIT_SCALE}")
if(NOT _kel_timeout_scale MATCHES "^[0-9]+$" OR _kel_timeout_scale LESS 2)
    return()
endif()

function(set_tests_properties)
    set(arguments "")
    set(after_timeout FALSE)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        set(argument "${ARGV${i}}")
        if(after_timeout AND argument MATCHES "^[0-9]+$")
            math(EXPR argument "${argument} * ${_kel_timeout_scale}")
        endif()
        set(after_timeout FALSE)
        if(argument STREQUAL "TIMEOUT")
            set(after_timeout TRUE)
        endif()
        string(APPEND arguments " [==[${argument}]==]")
    endforeach()
    cmake_language(EVAL CODE "_set_tests_properties(${arguments})")
endfunction()
