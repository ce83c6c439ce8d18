# Every golden web page is valid HTML5 to tidy (HTML5 is tidy 5's default):
# any warning or error fails, naming the page. Needs tidy (the test command
# installs it); without it the test fails rather than being skipped.
#   cmake -DGOLDEN=<tests/fixtures/reports> -P check_html.cmake
find_program(TIDY tidy)
if(NOT TIDY)
  message(FATAL_ERROR "tidy not found (Debian: apt-get install tidy)")
endif()
file(GLOB pages ${GOLDEN}/*/*.html)
if(NOT pages)
  message(FATAL_ERROR "no web pages under ${GOLDEN}")
endif()
set(failed 0)
foreach(page IN LISTS pages)
  execute_process(COMMAND ${TIDY} -e -q ${page} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(SEND_ERROR "${page}: tidy status ${status}\n${out}${err}")
    set(failed 1)
  endif()
endforeach()
list(LENGTH pages count)
if(NOT failed)
  message(STATUS "${count} pages valid")
endif()
