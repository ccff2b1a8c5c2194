#!/usr/bin/env bash
# Each test's time limit grows with KEL_WAIT_SCALE as ctest reads it
# (cmake/KelmoraTestTimeouts.cmake), in the top folder and below it, while
# every other property stays as it was set: an ENVIRONMENT list keeps its
# entries apart, a test without a limit gets none, and a scale that is not
# a whole number above 1 leaves the limits alone.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/sub"
cat >"$work/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(timeouts NONE)
enable_testing()
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES $root/cmake/KelmoraTestTimeouts.cmake)
add_test(NAME top COMMAND true)
set_tests_properties(top PROPERTIES TIMEOUT 300 ENVIRONMENT "A=1;B=x y" LABELS e2e COST 105)
add_test(NAME unlimited COMMAND true)
add_subdirectory(sub)
CMAKE
cat >"$work/src/sub/CMakeLists.txt" <<'CMAKE'
add_test(NAME below COMMAND true)
set_tests_properties(below PROPERTIES TIMEOUT 45)
set_property(TEST below APPEND PROPERTY ENVIRONMENT C=3)
CMAKE
if ! cmake -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1; then
    cat "$work/configure.log"
    exit 1
fi

# "name=TIMEOUT ENVIRONMENT|... LABELS,..." for each test ctest lists.
cat >"$work/list.cmake" <<'CMAKE'
file(READ "${JSON}" json)
string(JSON count LENGTH "${json}" tests)
math(EXPR last "${count} - 1")
foreach(t RANGE ${last})
    string(JSON name GET "${json}" tests ${t} name)
    set(timeout none)
    set(env "")
    set(labels "")
    string(JSON properties ERROR_VARIABLE missing GET "${json}" tests ${t} properties)
    if(NOT missing)
        string(JSON n LENGTH "${properties}")
        math(EXPR n "${n} - 1")
        foreach(p RANGE ${n})
            string(JSON key GET "${properties}" ${p} name)
            string(JSON value GET "${properties}" ${p} value)
            if(key STREQUAL "TIMEOUT")
                string(REGEX REPLACE "\\.0*$" "" timeout "${value}")
            elseif(key MATCHES "^(ENVIRONMENT|LABELS)$")
                string(JSON k LENGTH "${value}")
                math(EXPR k "${k} - 1")
                set(items "")
                foreach(i RANGE ${k})
                    string(JSON item GET "${value}" ${i})
                    list(APPEND items "${item}")
                endforeach()
                if(key STREQUAL "ENVIRONMENT")
                    list(JOIN items "|" env)
                else()
                    list(JOIN items "," labels)
                endif()
            endif()
        endforeach()
    endif()
    message("${name}=${timeout} ${env} ${labels}")
endforeach()
CMAKE

failures=0
# expect <KEL_WAIT_SCALE> <expected "name=timeout env" lines>
expect() {
    local scale=$1 expected=$2 got
    (cd "$work/build" && KEL_WAIT_SCALE=$scale ctest --show-only=json-v1) >"$work/tests.json"
    got=$(cmake -DJSON="$work/tests.json" -P "$work/list.cmake" 2>&1)
    if [ "$got" != "$expected" ]; then
        echo "FAIL: KEL_WAIT_SCALE='$scale': expected"
        echo "$expected"
        echo "got"
        echo "$got"
        failures=$((failures + 1))
    fi
}

unscaled='top=300 A=1|B=x y e2e
unlimited=none  
below=45 C=3 '
expect "" "$unscaled"
expect 1 "$unscaled"
expect abc "$unscaled"
expect 0 "$unscaled"
expect 2 'top=600 A=1|B=x y e2e
unlimited=none  
below=90 C=3 '
expect 3 'top=900 A=1|B=x y e2e
unlimited=none  
below=135 C=3 '

[ "$failures" -eq 0 ] && echo "test time limits: all cases pass"
[ "$failures" -eq 0 ]
