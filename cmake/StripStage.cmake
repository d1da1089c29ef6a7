# Strips the programs and DLLs of the Windows packages' stage: the MinGW runtime and the
# Qt for Windows build come with their symbol tables and debug sections, which the
# packages need not carry (libstdc++-6.dll alone is 23.7 MB with them). Their exports
# and resources stay: only what the loader never reads goes.
#
#   cmake -DSTRIP=<strip> -DSTAGE=<folder> -P StripStage.cmake
file(GLOB_RECURSE binaries "${STAGE}/*.exe" "${STAGE}/*.dll")
if(NOT binaries)
    message(FATAL_ERROR "StripStage: no programs or DLLs in ${STAGE}")
endif()
execute_process(COMMAND "${STRIP}" --strip-unneeded ${binaries} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "StripStage: ${STRIP} failed (${result})")
endif()
