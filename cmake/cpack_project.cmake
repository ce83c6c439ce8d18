# Read by cpack for each generator. A Debian package must declare the
# libraries its programs link, which only dpkg-shlibdeps finds.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(SEMINAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT SEMINAR_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps not found: install dpkg-dev (apt-get install dpkg-dev), "
                        "or the package would not declare the libraries it needs")
  endif()
endif()
