# The stb image library of the codec stand-ins, from the distribution's
# package (/usr/include/stb), with mends made as the build configures.
#
# Its JPEG decoder trusts the bit stream in two places that fuzz_codecs
# found, both checked by later releases of the library:
#  - a Huffman code becomes a symbol index without a bounds check, and a
#    crafted picture makes it read far outside the 256-entry symbol table;
#  - the bit readers go on when the data has run out, their bit count goes
#    negative and the next shift is by more than the word's width.
# The pictures arrive from the table server, so the decoder now refuses
# both as corrupt data. The mended header is written to the build tree; the
# rest of the library is used as the package installs it.
#
#   KEL_STB_INCLUDE_DIRS   the folders to include, the mended one first

set(_kel_stb_dir /usr/include/stb)
set(_kel_stb_out ${CMAKE_BINARY_DIR}/stb)
set(KEL_STB_INCLUDE_DIRS ${_kel_stb_out} ${_kel_stb_dir})

# Puts <check> on its own line after every <line> of the text in <var>.
function(_kel_stb_mend var line check)
    set(text "${${var}}")
    string(FIND "${text}" "${line}\n" at)
    if(at EQUAL -1)
        message(STATUS "stb_image.h: \"${line}\" not found; left as installed")
        return()
    endif()
    string(REPLACE "${line}\n" "${line}\n${check}\n" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

if(EXISTS ${_kel_stb_dir}/stb_image.h)
    file(READ ${_kel_stb_dir}/stb_image.h _kel_stb_text)
    _kel_stb_mend(_kel_stb_text
        "   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];"
        "   if (c < 0 || c >= 256) return -1; /* a symbol outside the table: corrupt */")
    _kel_stb_mend(_kel_stb_text
        "   if (j->code_bits < n) stbi__grow_buffer_unsafe(j);"
        "   if (j->code_bits < n) return 0; /* the data ran out: corrupt */")
    _kel_stb_mend(_kel_stb_text
        "   if (j->code_bits < 1) stbi__grow_buffer_unsafe(j);"
        "   if (j->code_bits < 1) return 0; /* the data ran out: corrupt */")
    # Written through a copy step, so the header changes (and its users
    # rebuild) only when its text does.
    file(WRITE ${_kel_stb_out}/stb_image.h.new "${_kel_stb_text}")
    configure_file(${_kel_stb_out}/stb_image.h.new ${_kel_stb_out}/stb_image.h COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kel_stb_dir}/stb_image.h)
endif()

# A stand-in's stb translation unit: the mended header first, our warning
# flags kept off the library, and its arithmetic on a corrupt picture
# wrapping as defined.
function(kel_stb_unit target source)
    target_include_directories(${target} PRIVATE ${KEL_STB_INCLUDE_DIRS})
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-w;-fwrapv")
endfunction()
