# Installation and the Debian package.
#
#   bin/seminar                                   the program
#   bin/seminar-start                             the program in ~/seminar
#   bin/seminar-pdf                               reports to PDF
#   share/seminar/demo/                           the sample seminar
#   share/applications/seminar.desktop            the desktop entry
#   share/icons/hicolor/{scalable,48x48}/apps/    its icon
#   share/texmf/tex/plain/seminar/                the reports' TeX macros
#
# share/texmf under the prefix is a tree that kpathsea searches through its
# ls-R index (TEXMFLOCAL for /usr/local, /usr/share/texmf for /usr), so that
# `pdftex out/name1.tex` finds table.sty from any folder once the index is
# refreshed: `cmake --install` runs mktexlsr on it when TeX is there, and the
# package's files in /usr/share/texmf trigger the refresh of tex-common.
include(GNUInstallDirs)

# Installing and packaging take what is built; they do not build every
# target first (the tests, benchmarks and fuzz targets are not installed).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(SEMINAR_TEXMF_DIR share/texmf/tex/plain/seminar)

if(TARGET seminar)
  install(TARGETS seminar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS seminar_pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/seminar-start DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sample seminar that seminar-start copies into a new ~/seminar.
install(FILES ${PROJECT_SOURCE_DIR}/demo/data/zoln.sko ${PROJECT_SOURCE_DIR}/demo/data/zoln.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/seminar/demo/data)
install(FILES ${PROJECT_SOURCE_DIR}/demo/out/README
        DESTINATION ${CMAKE_INSTALL_DATADIR}/seminar/demo/out)
install(FILES ${PROJECT_SOURCE_DIR}/tex/table.sty
              ${PROJECT_SOURCE_DIR}/tex/tab_sus.sty
              ${PROJECT_SOURCE_DIR}/tex/seminar-cp1250.tex
              ${PROJECT_SOURCE_DIR}/tex/diplom.tex
              ${PROJECT_SOURCE_DIR}/tex/pozvanka.tex
              ${PROJECT_SOURCE_DIR}/tex/pozvanka_skola.tex
              ${PROJECT_SOURCE_DIR}/tex/potvrdenie.tex
        DESTINATION ${SEMINAR_TEXMF_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/seminar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/seminar.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/seminar-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME seminar.png)

# Refresh the TeX file index of a direct install (not of a staged one such
# as the package's, which DESTDIR marks).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(SEMINAR_MKTEXLSR mktexlsr)
    if(SEMINAR_MKTEXLSR)
      execute_process(COMMAND \${SEMINAR_MKTEXLSR} \"\${CMAKE_INSTALL_PREFIX}/share/texmf\")
    else()
      message(STATUS \"mktexlsr not found: run it (or texhash) after installing TeX\")
    endif()
  endif()")

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME seminar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Records, rankings and reports of a correspondence mathematics seminar")
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps one semester of a correspondence mathematics seminar: solvers, their points and series scores, rankings, the camp selection, and TeX and text reports. Includes the TeX macros of the reports and seminar-pdf, which turns them into PDF files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Seminar organisers <seminar@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The platform plugins (qt6-qpa-plugins) are what lets a Qt program open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6charts6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "texlive-base")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "poppler-utils")
# dpkg-shlibdeps (package dpkg-dev) adds every library the programs link,
# the C and C++ run-time among them. Without it CPack would quietly build a
# package that declares only the list above: cpack_project.cmake refuses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
include(CPack)
