# Embeds a generated binary file into a target through an assembler .incbin, which costs a fraction
# of a second even for tens of megabytes. The bytes appear to C++ as
#   extern "C" const unsigned char SYMBOL_begin[], SYMBOL_end[];
# ELF and PE/COFF name their read-only sections differently, and only ELF has the note that keeps
# the stack from being executable. A WebAssembly object's data symbols must each state their size.
function(quendrabel_embed target symbol file)
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S)
  if(WIN32)
    set(section "    .section .rdata$${symbol},\"dr\"\n")
    set(ending "")
  elseif(EMSCRIPTEN)
    set(section "    .section .rodata.${symbol},\"\",@\n")
    set(ending "    .size ${symbol}_begin, ${symbol}_end - ${symbol}_begin\n    .size ${symbol}_end, 1\n")
  else()
    set(section "    .section .rodata.${symbol},\"a\"\n")
    set(ending "    .section .note.GNU-stack,\"\",@progbits\n")
  endif()
  file(WRITE ${asm}.in
    "${section}"
    "    .global ${symbol}_begin\n"
    "    .global ${symbol}_end\n"
    "    .balign 16\n"
    "${symbol}_begin:\n"
    "    .incbin \"${file}\"\n"
    "${symbol}_end:\n"
    "    .byte 0\n"
    "${ending}")
  configure_file(${asm}.in ${asm} COPYONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${file})
  target_sources(${target} PRIVATE ${asm})
endfunction()
