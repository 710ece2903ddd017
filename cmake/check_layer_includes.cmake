# cmake -DLAYER_DIR=<core/x> -DALLOWED=<layer,layer> -P check_layer_includes.cmake
# Fails when a file of the layer includes a header of a core layer it may
# not use: a layer sees only itself and the layers below it.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB files "${LAYER_DIR}/*.h" "${LAYER_DIR}/*.cpp")
set(faults "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]core/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "core/([^/\">]+)/" _ "${line}")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
            string(APPEND faults "\n  ${file}: ${line}")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${LAYER_DIR} may include only core/{${ALLOWED}}, but:${faults}")
endif()
