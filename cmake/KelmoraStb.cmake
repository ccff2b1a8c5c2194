# The stb image library of the codec stand-ins, from the distribution's
# package (/usr/include/stb), with one mend made as the build configures.
#
# Its JPEG Huffman decoder turns a code into a symbol index without checking
# the index: a crafted picture makes it read far outside the 256-entry
# symbol table (found by fuzz_codecs; later releases of the library add the
# same check). The picture arrives from the table server, so the decoder
# refuses such a code as corrupt data. The mended header is written to the
# build tree; the rest of the library is used as the package installs it.
#
#   KEL_STB_INCLUDE_DIRS   the folders to include, the mended one first

set(_kel_stb_dir /usr/include/stb)
set(_kel_stb_out ${CMAKE_BINARY_DIR}/stb)
set(KEL_STB_INCLUDE_DIRS ${_kel_stb_out} ${_kel_stb_dir})
if(EXISTS ${_kel_stb_dir}/stb_image.h)
    file(READ ${_kel_stb_dir}/stb_image.h _kel_stb_text)
    set(_kel_stb_line "   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];\n")
    string(FIND "${_kel_stb_text}" "${_kel_stb_line}" _kel_stb_at)
    string(FIND "${_kel_stb_text}" "${_kel_stb_line}   if(c < 0 || c >= 256)" _kel_stb_mended)
    if(_kel_stb_at GREATER -1 AND _kel_stb_mended EQUAL -1)
        string(REPLACE "${_kel_stb_line}"
               "${_kel_stb_line}   if (c < 0 || c >= 256) return -1; /* a symbol outside the table: corrupt */\n"
               _kel_stb_text "${_kel_stb_text}")
    elseif(_kel_stb_at EQUAL -1)
        message(STATUS "stb_image.h: the Huffman decoder's line was not found; the header is used as installed")
    endif()
    # Written through a copy step, so the header changes (and its users
    # rebuild) only when its text does.
    file(WRITE ${_kel_stb_out}/stb_image.h.new "${_kel_stb_text}")
    configure_file(${_kel_stb_out}/stb_image.h.new ${_kel_stb_out}/stb_image.h COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kel_stb_dir}/stb_image.h)
endif()
