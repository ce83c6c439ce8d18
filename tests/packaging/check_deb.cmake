# Builds the Debian package of the build and checks what it declares: the
# libraries its programs link (the C++ run-time and Qt, found by
# dpkg-shlibdeps) and the files of an install. Unpacks it into OUT/root.
#   cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DOUT=... -P check_deb.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs ${OUT}/seminar_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not read ${debs}")
endif()
# The names of the packages depended on, without versions or alternatives.
string(STRIP "${depends}" depends)
string(REGEX REPLACE " *[,|] *" ";" entries "${depends}")
set(names "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "[ (].*" "" name "${entry}")
  list(APPEND names ${name})
endforeach()
set(problems "")
foreach(library libstdc++6 libc6 libqt6widgets6 libqt6core6 qt6-qpa-plugins)
  if(NOT library IN_LIST names)
    string(APPEND problems "Depends lacks ${library}\n")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${OUT}/root RESULT_VARIABLE result)
foreach(file usr/bin/seminar-pdf usr/bin/seminar-start usr/share/texmf/tex/plain/seminar/table.sty
             usr/share/seminar/demo/data/zoln.sko)
  if(NOT EXISTS ${OUT}/root/${file})
    string(APPEND problems "the package lacks ${file}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}Depends: ${depends}")
endif()
message(STATUS "Depends: ${depends}")
