cmake_minimum_required(VERSION 3.25)
# cmake -DBUILD_DIR=… -DPREFIX=… -P installer.cmake
# Installs the build into PREFIX, which starts empty.
file(REMOVE_RECURSE ${PREFIX})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${statut}")
endif()
