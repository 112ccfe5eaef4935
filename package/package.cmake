# The Debian package (cpack -G DEB): zorpc_VERSION_ARCH.deb of what the
# install puts in /usr, its library dependencies found by dpkg-shlibdeps,
# with the documents Debian asks of a package: the copyright file in the
# machine-readable format, made from LICENSE; the changelog and the manual
# page compressed as Debian has them. scripts/check-package.sh runs lintian
# on it.

find_program(ZV_GZIP gzip REQUIRED)

# Who answers for the package; a packager sets their own.
set(ZV_PACKAGE_MAINTAINER "The Zorvant authors <maintainers@zorvant.invalid>"
    CACHE STRING "The Debian package's maintainer, NAME <ADDRESS>")

# Compressed for good (-9) and the same at every build (-n: no name, no time).
function(zv_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${ZV_GZIP} ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

zv_gzipped(${CMAKE_BINARY_DIR}/zorpc.1 ${CMAKE_BINARY_DIR}/zorpc.1.gz)
zv_gzipped(${PROJECT_SOURCE_DIR}/package/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(package_documents ALL
  DEPENDS ${CMAKE_BINARY_DIR}/zorpc.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_dependencies(package_documents man_page)

# The changelog's newest entry is this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/package/changelog zv_newest_entry LIMIT_COUNT 1)
if(NOT zv_newest_entry MATCHES "^zorpc \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "package/changelog begins with \"${zv_newest_entry}\", not version "
                      "${PROJECT_VERSION}: give the new version its entry")
endif()

# debian/copyright (format 1.0) from LICENSE: its copyright line, and its
# text as the Expat licence (Debian's name for this MIT licence).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE zv_license)
if(NOT zv_license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence text with one copyright line")
endif()
set(zv_holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" zv_license_text "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " zv_license_text " ${zv_license_text}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Zorvant\n"
  "Upstream-Contact: ${ZV_PACKAGE_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${zv_holders}\n"
  "License: Expat\n"
  "${zv_license_text}\n")

# The compilers' names and versions that every object brings along are of
# no use in the installed program (strip keeps them).
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorpc\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_BINARY_DIR}/zorpc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorpc)

set(CPACK_PACKAGE_NAME zorpc)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "emulated DOS PC in the terminal, with the Zorvant menu")
# The long description, below the summary; its lines as Debian shows them.
set(CPACK_PACKAGE_DESCRIPTION "zorpc is a DOS PC in a terminal window: an 80x25 colour text screen in
video memory, a BIOS keyboard, a two-button mouse driver, a clock, a PC
speaker and a command interpreter that runs batch files. Its drives are
folders of this machine; programs of this machine on them run as host
programs on a terminal of the PC's, and real DOS programs run in DOSBox.
.
Its distribution disk holds Zorvant: ZORVANT, the command tool that
installs the system and makes menu entries for programs; ZOR, the menu of
up to 144 entries that a mouse click starts; ZORSAV, the screen saver.
.
Headless, zorpc plays a script of keys and mouse events and writes the
screen as text, attributes or a picture, for tests and demonstrations.")
set(CPACK_PACKAGE_CONTACT "${ZV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is loaded when the speaker first sounds, so no library dependency.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, console-data")
include(CPack)
