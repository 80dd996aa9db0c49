# Runs `dorvane --export OUT INPUT` as a user would and checks the picture file it writes:
# exit code 0, and the bytes SIGNATURE (hex) at OFFSET.
#   cmake -DEXE=... -DOUT=... -DINPUT=... -DSIGNATURE=... -DOFFSET=... -P ExportCheck.cmake
file(REMOVE "${OUT}")
execute_process(COMMAND "${EXE}" --export "${OUT}" "${INPUT}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dorvane --export ${OUT} ${INPUT} exited with ${result}: ${errors}")
endif()
if(NOT EXISTS "${OUT}")
    message(FATAL_ERROR "${OUT} was not written")
endif()
file(SIZE "${OUT}" size)
if(size LESS 1000)
    message(FATAL_ERROR "${OUT} has only ${size} bytes")
endif()
string(LENGTH "${SIGNATURE}" hexLength)
math(EXPR length "${hexLength} / 2")
file(READ "${OUT}" bytes OFFSET ${OFFSET} LIMIT ${length} HEX)
if(NOT bytes STREQUAL "${SIGNATURE}")
    message(FATAL_ERROR "${OUT}: expected ${SIGNATURE} at ${OFFSET}, found ${bytes}")
endif()
