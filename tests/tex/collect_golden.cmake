# Copies the expected TeX reports of every golden case into one folder, as
# <case>_<report>.tex, so that the PDF check compiles exactly the bytes the
# golden tests pin instead of hand copies that could drift from them.
#   cmake -DGOLDEN=<tests/fixtures/reports> -DOUT=<folder> -P collect_golden.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB reports RELATIVE ${GOLDEN} ${GOLDEN}/*/*.tex)
foreach(report IN LISTS reports)
  string(REPLACE "/" "_" name ${report})
  configure_file(${GOLDEN}/${report} ${OUT}/${name} COPYONLY)
endforeach()
