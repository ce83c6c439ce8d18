# Every golden web page printed to PDF by headless Chromium holds the row of
# column captions, "p." to "súčet", on its first page and within the page's
# bounds: a long name or code breaks within its column instead of pushing
# the number columns off the paper. Needs chromium, pdftotext and pdfinfo
# (scripts/deps.sh installs them); without them the test fails rather than
# being skipped.
#   cmake -DGOLDEN=<tests/fixtures/reports> -DWORK=<scratch folder> -P check_html_print.cmake
find_program(CHROMIUM NAMES chromium chromium-browser)
find_program(PDFTOTEXT pdftotext)
find_program(PDFINFO pdfinfo)
if(NOT CHROMIUM OR NOT PDFTOTEXT OR NOT PDFINFO)
  message(FATAL_ERROR "chromium, pdftotext or pdfinfo not found (Debian: apt-get install chromium poppler-utils)")
endif()
file(GLOB pages ${GOLDEN}/*/*.html)
if(NOT pages)
  message(FATAL_ERROR "no web pages under ${GOLDEN}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The captions in their order: the change of place after series 1, by name
# or by nickname, the nine problems, each series up to the shown one, with
# any space between.
set(captions "p\\.[ ]+(zmena[ ]+)?(meno|prezývka)[ ]+Škola[ ]+r\\.[ ]+1[ ]+2[ ]+3[ ]+4[ ]+5[ ]+6[ ]+7[ ]+8[ ]+9([ ]+[1-3]\\.[ ]+séria)+[ ]+súčet")
set(failed 0)
foreach(page IN LISTS pages)
  get_filename_component(dir ${page} DIRECTORY)
  get_filename_component(name ${dir} NAME)
  set(pdf ${WORK}/${name}.pdf)
  # A profile of its own for each run, nothing fetched or synced: the run
  # sees the page alone. CI runs as root, where Chromium's sandbox cannot
  # start.
  execute_process(
    COMMAND ${CHROMIUM} --headless --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run
            --disable-background-networking --disable-component-update --disable-sync
            --user-data-dir=${WORK}/profile-${name} --no-pdf-header-footer --print-to-pdf=${pdf} file://${page}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT EXISTS ${pdf})
    message(SEND_ERROR "${page}: chromium wrote no PDF (status ${status})\n${out}${err}")
    set(failed 1)
    continue()
  endif()
  execute_process(COMMAND ${PDFINFO} ${pdf} OUTPUT_VARIABLE info RESULT_VARIABLE status)
  if(NOT info MATCHES "Page size: +([0-9]+)[.0-9]* x ([0-9]+)[.0-9]* pts")
    message(SEND_ERROR "${page}: no page size from pdfinfo (status ${status})\n${info}")
    set(failed 1)
    continue()
  endif()
  # Only the text within the page (in points, rounded up) counts: what runs
  # off its edge is not on the paper.
  math(EXPR width "${CMAKE_MATCH_1} + 1")
  math(EXPR height "${CMAKE_MATCH_2} + 1")
  execute_process(COMMAND ${PDFTOTEXT} -f 1 -l 1 -x 0 -y 0 -W ${width} -H ${height} -layout ${pdf} -
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT text MATCHES "${captions}")
    message(SEND_ERROR "${page}: the captions are not all on page 1 of ${pdf} (pdftotext status ${status}):\n${text}")
    set(failed 1)
  endif()
endforeach()
list(LENGTH pages count)
if(NOT failed)
  file(REMOVE_RECURSE ${WORK})
  message(STATUS "${count} pages print with every caption on page 1")
endif()
