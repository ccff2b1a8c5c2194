# Precompiled headers of the MinGW builds.
#
# The Windows headers cost every Win32 file several seconds of parsing, and
# GoogleTest every test file as many again. Each of our targets takes one of
# a few shared precompiled headers, chosen by what it links:
#
#   WIN32_TEST  - tests over our MFC layer: afxwin.h, Windows, GoogleTest
#   TEST        - the other tests: GoogleTest and the standard library
#   WIN32_MFC   - code over our MFC layer: afxwin.h and Windows
#   WIN32_API   - other Win32 code (links kel_base_win32): windows.h
#
# Each header is built once, by a small donor target of its own, and reused
# by all the targets of its kind (REUSE_FROM): they share the compile flags
# the header depends on. afxwin.h comes first where it is used, as it picks
# the lean Windows headers and WinSock 2 before windows.h; the plain
# Windows kind names WinSock 2 first for the same reason.
#
# The compiler cache keeps the headers too: tools/ccache-cc sets the
# sloppiness they need, and the forced include (-include) lets the cache see
# them. Portable code and the native presets build without them.

set(KEL_PCH_STD <algorithm> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)
set(KEL_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
set(KEL_PCH_WIN32_MFC <afxwin.h> ${KEL_PCH_STD})
set(KEL_PCH_WIN32_API <winsock2.h> <windows.h> ${KEL_PCH_STD})
set(KEL_PCH_WIN32_TEST <afxwin.h> ${KEL_PCH_TEST} ${KEL_PCH_STD})
set(KEL_PCH_TEST ${KEL_PCH_TEST} ${KEL_PCH_STD})

# The link closure of <target>: every target it links, directly or through
# the interfaces of what it links, in <out>.
function(_kel_pch_link_closure target out)
    set(seen)
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending t)
        if(NOT TARGET ${t} OR t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(type ${t} TYPE)
        set(props INTERFACE_LINK_LIBRARIES)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            list(APPEND props LINK_LIBRARIES)
        endif()
        foreach(p IN LISTS props)
            get_target_property(libs ${t} ${p})
            if(libs)
                list(APPEND pending ${libs})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The kind of precompiled header <target> takes, or "" for none.
function(_kel_pch_kind target out)
    set(kind "")
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/" at)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$" AND at EQUAL 0)
        _kel_pch_link_closure(${target} closure)
        if("gtest" IN_LIST closure AND "kel_mfc" IN_LIST closure)
            set(kind WIN32_TEST)
        elseif("gtest" IN_LIST closure)
            set(kind TEST)
        elseif("kel_mfc" IN_LIST closure)
            set(kind WIN32_MFC)
        elseif("kel_base_win32" IN_LIST closure)
            set(kind WIN32_API)
        endif()
    endif()
    set(${out} "${kind}" PARENT_SCOPE)
endfunction()

function(_kel_pch_donor_name kind out)
    string(TOLOWER kel_pch_${kind} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# The donor of one kind: an object library of one empty file with the
# include folders of the kind's users, so that it compiles the header with
# their flags.
function(_kel_pch_donor kind)
    _kel_pch_donor_name(${kind} donor)
    set(stub ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
    file(GENERATE OUTPUT ${stub} CONTENT "// Builds the shared precompiled header.\n")
    add_library(${donor} OBJECT ${stub})
    if(kind MATCHES "TEST")
        target_link_libraries(${donor} PRIVATE gmock)
    endif()
    if(kind MATCHES "MFC|WIN32_TEST")
        # kel_mfc takes this header itself: its folder, not a link.
        target_include_directories(${donor} PRIVATE $<TARGET_PROPERTY:kel_mfc,INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
    _kel_pch_headers(${kind} headers)
    target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

# The header list of <kind>, for C++ files only, in <out>.
function(_kel_pch_headers kind out)
    set(headers)
    foreach(h IN LISTS KEL_PCH_${kind})
        # The closing angle bracket would end the expression early and leave
        # a stray ">" as the header of C files: spelled out instead.
        string(REGEX REPLACE ">$" "$<ANGLE-R>" h "${h}")
        list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Gives <target> the header of <kind>. A target with C files cannot share
# a header made for C++ alone: it builds its own copy when it has C++ files
# enough to gain from it.
function(_kel_pch_apply target kind)
    get_target_property(sources ${target} SOURCES)
    set(c_files ${sources})
    list(FILTER c_files INCLUDE REGEX "\\.c$")
    if(NOT c_files)
        _kel_pch_donor_name(${kind} donor)
        target_precompile_headers(${target} REUSE_FROM ${donor})
        return()
    endif()
    set(cxx_files ${sources})
    list(FILTER cxx_files INCLUDE REGEX "\\.cpp$")
    list(LENGTH cxx_files count)
    if(count GREATER 2)
        _kel_pch_headers(${kind} headers)
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()

# Gives every target under <dir> and its subfolders the header of its kind.
function(_kel_pch_folder dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        _kel_pch_kind(${t} kind)
        if(kind AND NOT t MATCHES "^kel_pch_")
            _kel_pch_apply(${t} ${kind})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _kel_pch_folder(${sub})
    endforeach()
endfunction()

# Off by default: files compiled afresh gain from the headers, but a build
# served by a warm compiler cache first pulls each header (90-230 MB) out
# of the cache and ends up slower (figures in the README).
option(KEL_PCH "Shared precompiled headers in the MinGW builds" OFF)

# kel_precompile_headers()
# Called once, after every folder has declared its targets, when KEL_PCH is
# on (off by default).
function(kel_precompile_headers)
    if(NOT KEL_WIN32 OR NOT KEL_PCH)
        return()
    endif()
    foreach(kind WIN32_TEST TEST WIN32_MFC WIN32_API)
        _kel_pch_donor(${kind})
    endforeach()
    _kel_pch_folder(${CMAKE_SOURCE_DIR})
endfunction()
