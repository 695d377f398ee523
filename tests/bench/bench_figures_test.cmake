# Runs brumalis-bench briefly on the suite's X display and checks its report.
execute_process(COMMAND "${BENCH}" --seconds 0.4 --rounds 2
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brumalis-bench exited with ${status}:\n${report}${complaints}")
endif()
foreach(figure app_fps bare_fps loop_ratio first_frame_ms peak_rss_mib
               glx_fps glx_ratio glx_first_frame_ms floor_first_frame_ms)
  if(NOT report MATCHES "(^|\n)${figure} ([0-9]+(\\.[0-9]+)?)\n")
    message(FATAL_ERROR "no figure ${figure} in the report:\n${report}${complaints}")
  endif()
  if(NOT CMAKE_MATCH_2 GREATER 0)
    message(FATAL_ERROR "${figure} is ${CMAKE_MATCH_2}:\n${report}")
  endif()
endforeach()
