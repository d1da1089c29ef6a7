# The Windows packages: a folder with the programs and everything they need at run time
# (Qt's and MinGW's DLLs, the platform and style plugins), stripped, zipped as the portable
# azelin-<version>-win64.zip and wrapped by NSIS as azelin-<version>-win64-setup.exe.
# `cmake --build <dir> --target windows-packages` makes both.

# The program is a windowed one: no console window opens beside it.
set_target_properties(azelin PROPERTIES WIN32_EXECUTABLE ON)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
    OUTPUT_VARIABLE mingw_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(MINGW_WINPTHREAD libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
find_program(MAKENSIS makensis REQUIRED)
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip for the Windows programs: the MinGW-w64 binutils are needed")
endif()

set(AZELIN_PACKAGE_NAME azelin-${PROJECT_VERSION}-win64)
set(stage ${PROJECT_BINARY_DIR}/stage/${AZELIN_PACKAGE_NAME})
set(AZELIN_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${AZELIN_PACKAGE_NAME}.zip)
set(AZELIN_WINDOWS_SETUP ${PROJECT_BINARY_DIR}/${AZELIN_PACKAGE_NAME}-setup.exe)

set(programs azelin azelin-predict parent-sim azelin-settings)
set(program_files)
foreach(program ${programs})
    list(APPEND program_files $<TARGET_FILE:${program}>)
endforeach()
set(qt_libraries)
foreach(module Core Gui Widgets Network Xml SerialPort)
    list(APPEND qt_libraries $<TARGET_FILE:Qt6::${module}>)
endforeach()

add_custom_command(OUTPUT ${AZELIN_WINDOWS_ZIP} ${AZELIN_WINDOWS_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/stage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/platforms ${stage}/styles
    COMMAND ${CMAKE_COMMAND} -E copy ${program_files} ${qt_libraries}
        ${mingw_libstdcxx} ${mingw_libgcc} ${MINGW_WINPTHREAD} ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> ${stage}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${stage}/styles
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/copyright ${stage}/copyright.txt
    COMMAND ${CMAKE_COMMAND} -DSTRIP=${CMAKE_STRIP} -DSTAGE=${stage} -P ${PROJECT_SOURCE_DIR}/cmake/StripStage.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -f ${AZELIN_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/stage
        ${CMAKE_COMMAND} -E tar cf ${AZELIN_WINDOWS_ZIP} --format=zip ${AZELIN_PACKAGE_NAME}
    COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage} -DOUTFILE=${AZELIN_WINDOWS_SETUP}
        ${PROJECT_SOURCE_DIR}/packaging/windows/azelin.nsi
    DEPENDS ${programs} ${PROJECT_SOURCE_DIR}/packaging/windows/azelin.nsi ${PROJECT_SOURCE_DIR}/packaging/copyright
        ${PROJECT_SOURCE_DIR}/cmake/StripStage.cmake
    COMMENT "Packing ${AZELIN_PACKAGE_NAME}.zip and ${AZELIN_PACKAGE_NAME}-setup.exe"
    VERBATIM)
add_custom_target(windows-packages DEPENDS ${AZELIN_WINDOWS_ZIP} ${AZELIN_WINDOWS_SETUP})
