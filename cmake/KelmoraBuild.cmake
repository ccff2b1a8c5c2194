# Compiler settings shared by every target of the project.
#
#   KEL_WIN32  - a MinGW-w64 build (win64 or win32 preset): everything builds.
#   KEL_HOST   - a native build (host or fuzz preset): only the portable
#                libraries.
#   KEL_FUZZ   - the fuzz preset: clang with libFuzzer, the portable
#                libraries and the fuzz targets of tests/fuzz.

if(WIN32)
    set(KEL_WIN32 ON)
    set(KEL_HOST OFF)
else()
    set(KEL_WIN32 OFF)
    set(KEL_HOST ON)
endif()

# Narrow strings are the Chinese ANSI code page 936 on every target, so the
# portable code sees the same bytes natively as it does under Windows. g++
# converts them itself; clang cannot, and its builds run the compiler through
# tools/gbk-cc, which hands it sources whose narrow literals are spelled as
# GBK escapes.
add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fexec-charset=GBK -finput-charset=UTF-8)
elseif(NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "gbk-cc")
    message(FATAL_ERROR "a clang build needs tools/gbk-cc as its compiler launcher (narrow strings are GBK)")
endif()

if(KEL_WIN32)
    add_compile_definitions(_MBCS WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX)
    # One self-contained executable per target: no MinGW runtime DLL to ship.
    add_link_options(-static -static-libgcc -static-libstdc++)
    enable_language(RC)
    # The client, its DLLs, the stand-ins and the test programs share one
    # folder, as they do when installed: DLLs are found beside the exe.
    set(KEL_OUTPUT_DIR ${CMAKE_BINARY_DIR}/bin)
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${KEL_OUTPUT_DIR})
endif()

if(KEL_HOST AND KEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(KEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "the fuzz preset builds with clang")
    endif()
    # Coverage for libFuzzer in every library; the fuzz targets link the
    # fuzzer's own main (tests/fuzz).
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The MinGW and host presets compile each target's sources in batches of
# eight (CMAKE_UNITY_BUILD): the system, framework and test headers are then
# parsed once a batch instead of once a file, which halves the build. So the
# file-local names of one target's files must differ from one another. The
# fuzz preset compiles file by file (its launcher converts each source).
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A test's fixture in an anonymous namespace is no longer in the main
    # file of its unit, which GCC would take for a type of a header.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# A batch includes its sources by their absolute paths, so __FILE__ (the
# test framework's failure lines) would name the clone's own folder and the
# compiler cache could not share the batch between two clones. Paths under
# the source root are written from the root instead.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=>)

# _kel_winsock_first(<target>)
# In a batch of a win32/ folder WinSock 2 comes first: a file that includes
# windows.h ahead of one that uses sockets would otherwise bring in the old
# WinSock header before it.
function(_kel_winsock_first target)
    if(KEL_WIN32 AND CMAKE_CURRENT_SOURCE_DIR MATCHES "/win32(/|$)")
        set_property(TARGET ${target} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <winsock2.h>")
    endif()
endfunction()

# Every include of a project header names its path from the source root
# ("graphics/win32/GdiHandles.h"), so the root is the one include folder.
include_directories(${CMAKE_SOURCE_DIR})

# kel_portable_library(<name> <sources...>)
# A library of plain C++ that never includes windows.h: the code outside
# every win32/ folder. It is built in all three presets, so its tests also
# run under the sanitizers.
function(kel_portable_library name)
    add_library(${name} STATIC ${ARGN})
endfunction()

# kel_win32_library(<name> <sources...>)
# A library that calls Win32: the code of a win32/ folder. It exists only in
# the MinGW presets.
function(kel_win32_library name)
    if(KEL_WIN32)
        add_library(${name} STATIC ${ARGN})
        _kel_winsock_first(${name})
    endif()
endfunction()

# kel_undecorated_def_exports(<target>)
# A DLL whose .def names its stdcall entry points undecorated (the COM
# servers' DllGetClassObject and the like): on i686 their symbols carry @n,
# which the linker matches up without a warning.
function(kel_undecorated_def_exports target)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
    endif()
endfunction()

# kel_generated_assets(<target> <script> <stamp> <comment> [<module>...])
# Files drawn or synthesized at build time by one of our own Python scripts
# into the program's folder. The system interpreter runs it (Pillow comes
# from the distribution); the stamp file stands for everything it writes.
# The modules the script imports from its own folder are listed after the
# comment, so that a change to one of them draws the files again.
function(kel_generated_assets target script stamp comment)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE modules)
    find_program(KEL_ASSET_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(NOT KEL_ASSET_PYTHON)
        message(WARNING "python3 not found: ${target} is not generated")
        return()
    endif()
    set(out ${KEL_OUTPUT_DIR}/${stamp})
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${KEL_ASSET_PYTHON} -B ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${KEL_OUTPUT_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${out}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${modules}
        COMMENT "${comment}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${out})
endfunction()
