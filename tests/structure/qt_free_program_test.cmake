# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=file -P qt_free_program_test.cmake
# Fails when the program needs any of Qt's libraries to start.
cmake_minimum_required(VERSION 3.25)
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
  message(FATAL_ERROR "readelf could not read what ${PROGRAM} needs (${result})")
endif()
string(REGEX MATCHALL "\\[libQt[^]]*\\]" needed "${dynamic}")
if(needed)
  message(FATAL_ERROR "${PROGRAM} needs ${needed}: it has no Qt in its process")
endif()
message("${PROGRAM} needs no library of Qt")
