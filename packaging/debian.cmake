# The Debian package, named, maintained and homed as packaging/identity
# says: besides the program, its desktop entry and icons (src/program), the
# files a distribution expects: the copyright in
# the machine-readable format, the changelog, the manual page half-adder(1)
# and the AppStream metadata that software centres show. The program is
# stripped in the package; scripts/release.sh keeps its debug information in
# a file beside the package, which debuggers find by the program's build id.
# (CPack's own -dbgsym package lists its files in md5sums under the paths
# of the build machine, so it is neither correct nor reproducible.)
#
# The version is the project's, the one number of every deliverable; the
# changelog's latest entry must name it, and its date is the release date
# of the manual page and of the AppStream release.
set(HALF_ADDER_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
file(STRINGS ${HALF_ADDER_PACKAGING_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_heading)
if(NOT changelog_heading MATCHES "^${HALF_ADDER_PACKAGE} \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: the first line is not an entry of ${HALF_ADDER_PACKAGE}: ${changelog_heading}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog: the latest entry is version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
        string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
        set(HALF_ADDER_RELEASE_DATE ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT HALF_ADDER_RELEASE_DATE)
    message(FATAL_ERROR "packaging/changelog: the latest entry has no trailer line with its date")
endif()

set(packaging_output ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${HALF_ADDER_PACKAGING_DIR}/half-adder.1.in ${packaging_output}/half-adder.1 @ONLY)
# The AppStream metadata is named after the application's ID, as it says.
foreach(value APPLICATION_ID VENDOR HOMEPAGE COPYRIGHT)
    string(REPLACE "&" "&amp;" escaped "${HALF_ADDER_${value}}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(REPLACE ">" "&gt;" escaped "${escaped}")
    string(REPLACE "--" "&#45;&#45;" escaped "${escaped}")
    set(HALF_ADDER_${value}_XML "${escaped}")
endforeach()
set(HALF_ADDER_METAINFO ${HALF_ADDER_APPLICATION_ID}.metainfo.xml)
configure_file(${HALF_ADDER_PACKAGING_DIR}/metainfo.xml.in ${packaging_output}/${HALF_ADDER_METAINFO} @ONLY)
configure_file(${HALF_ADDER_PACKAGING_DIR}/changelog ${packaging_output}/changelog COPYONLY)

# Compressed as Debian wants them, without name or time stamp (-n), so that
# the bytes depend on the text alone.
set(compressed "")
foreach(file half-adder.1 changelog)
    add_custom_command(OUTPUT ${packaging_output}/${file}.gz
        COMMAND gzip -9nkf ${file}
        DEPENDS ${packaging_output}/${file}
        WORKING_DIRECTORY ${packaging_output}
        COMMENT "Compressing ${file}"
        VERBATIM)
    list(APPEND compressed ${packaging_output}/${file}.gz)
endforeach()
add_custom_target(half_adder_packaging_files ALL DEPENDS ${compressed})

install(FILES ${packaging_output}/half-adder.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_output}/${HALF_ADDER_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HALF_ADDER_PACKAGING_DIR}/copyright ${packaging_output}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${HALF_ADDER_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${HALF_ADDER_PACKAGE})
set(CPACK_PACKAGE_CONTACT "${HALF_ADDER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Half adder made of logic gates, for teaching")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Полусумматор (half adder) is a small teaching program for lessons on
digital logic. Its one window shows a half adder as four logic gates (AND,
OR, NOT, AND) with an output beside each. The pupil types the bits A and B,
presses the button and sees the carry, the OR, the NOT of the carry and the
sum as True or False.
.
An input is a decimal number (zero is false, any other number true) or the
word TRUE or FALSE; any other text is reported in an error box. The
program needs no network, reads and writes no file and keeps no settings.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HALF_ADDER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps takes the versions of the symbols that the program
# imports; a program with packed relative relocations needs glibc 2.36 by
# a version of no symbol (GLIBC_ABI_DT_RELR), which it does not see.
if(HALF_ADDER_LINKER_PACKS_RELATIVE_RELOCATIONS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders as Debian has them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(BUILD_TESTING)
    # The identity written once, the copyright's years those of the history.
    half_adder_add_python_test(NAME identity_test SCRIPT ${HALF_ADDER_PACKAGING_DIR}/tests/identity_test.py
        TIMEOUT 60 LABELS files)
    # SHA256SUMS the same under every locale (packaging/checksums.sh).
    half_adder_add_python_test(NAME checksums_test SCRIPT ${HALF_ADDER_PACKAGING_DIR}/tests/checksums_test.py
        TIMEOUT 300 LABELS files)
endif()
