# The desktop entry, the AppStream metainfo and the MIME type of work files as the desktop's own
# validators read them (each is checked when its validator is installed).
set(checks
    "desktop-file-validate|${DATA}/desktop/dorvane.desktop"
    "appstreamcli|validate|--no-net|--pedantic|${DATA}/desktop/dorvane.metainfo.xml"
    "xmllint|--noout|${DATA}/desktop/dorvane-mime.xml")
foreach(check ${checks})
    string(REPLACE "|" ";" check "${check}")
    list(POP_FRONT check tool)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(STATUS "${tool} is not installed: not checked")
        continue()
    endif()
    execute_process(COMMAND ${found_${tool}} ${check}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
    # appstreamcli prints its verdict even when all is well; anything it flags starts a line
    # with a letter and a colon.
    if(failed OR err MATCHES "[a-z]" OR out MATCHES "(^|\n)[EWIP]: ")
        message(FATAL_ERROR "${tool} ${check} (${failed}):\n${out}${err}")
    endif()
endforeach()
# The work file's type is text: a pager or an editor may show it.
file(READ ${DATA}/desktop/dorvane-mime.xml mime)
if(NOT mime MATCHES "<sub-class-of type=\"text/plain\"/>")
    message(FATAL_ERROR "the work file's MIME type is no sub-class of text/plain")
endif()
file(READ ${DATA}/desktop/dorvane.desktop entry)
if(NOT entry MATCHES "\nExec=dorvane %F\n")
    message(FATAL_ERROR "the desktop entry does not take several files (%F)")
endif()
