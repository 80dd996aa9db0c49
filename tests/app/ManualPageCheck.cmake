# Renders the manual page PAGE with MAN and fails on any warning groff prints.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANROFFSEQ} "")
set(ENV{MANWIDTH} 80)
execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l ${PAGE}
    OUTPUT_VARIABLE shown ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man ${PAGE} (${failed}):\n${warnings}")
endif()
if(NOT shown MATCHES "--measure FROM TO")
    message(FATAL_ERROR "the page shows no --measure:\n${shown}")
endif()
