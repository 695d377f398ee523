# SPDX-License-Identifier: GPL-3.0-or-later
# Runs brumalis-bench briefly on the suite's X display and checks its report; with CURVE set,
# with the fog curve window's rounds as well.
set(figures app_fps bare_fps loop_ratio first_frame_ms peak_rss_mib
            glx_fps glx_ratio glx_first_frame_ms floor_first_frame_ms)
set(options --seconds 0.4 --rounds 2)
if(CURVE)
  list(APPEND figures curve_fps curve_ratio)
  list(APPEND options --curve)
endif()
execute_process(COMMAND "${BENCH}" ${options}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brumalis-bench exited with ${status}:\n${report}${complaints}")
endif()
foreach(figure ${figures})
  if(NOT report MATCHES "(^|\n)${figure} ([0-9]+(\\.[0-9]+)?)\n")
    message(FATAL_ERROR "no figure ${figure} in the report:\n${report}${complaints}")
  endif()
  if(NOT CMAKE_MATCH_2 GREATER 0)
    message(FATAL_ERROR "${figure} is ${CMAKE_MATCH_2}:\n${report}")
  endif()
endforeach()
