# The release: the version every shipped file carries, the link maps that
# THIRD-PARTY.md is checked against, the install rules and the packages
# (CPack; tools/release.sh makes them all):
#   win32 tree:  Brenn7_Instr-VERSION-fs2004.zip   (component fs2004, for simmers)
#                gaugebench-VERSION-win32.zip      (component designer)
#   native tree: gaugebench-VERSION-linux-x86_64.tar.gz and gaugebench_VERSION_amd64.deb
set(B7_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
# The trees whose binaries ship: win32 and the plain native build (not the
# sanitizer, coverage or fuzz builds).
if(WIN32 OR NOT (B7_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize|--coverage"))
  set(B7_SHIPPING ON)
else()
  set(B7_SHIPPING OFF)
endif()
set(B7_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${B7_PACKAGING}/version.h.in ${B7_GENERATED}/b7_version.h @ONLY)
target_include_directories(b7base PUBLIC ${B7_GENERATED})

# ---- Version resources (and gaugebench.exe's icon and manifest) -------------------
if(WIN32)
  # b7_version_rc(TARGET FILE TYPE DESCRIPTION): TARGET's version resource.
  function(b7_version_rc target file type description)
    set(B7_RC_FILE ${file})
    set(B7_RC_TYPE ${type})
    set(B7_RC_DESCRIPTION ${description})
    get_filename_component(B7_RC_INTERNAL ${file} NAME_WE)
    configure_file(${B7_PACKAGING}/version.rc.in ${B7_GENERATED}/${target}_version.rc @ONLY)
  endfunction()
  b7_version_rc(Brenn7_Instr Brenn7_Instr.gau VFT_DLL
    "Brenn7_Instr gauges for Microsoft Flight Simulator 2004")
  b7_version_rc(gaugebench gaugebench.exe VFT_APP
    "gaugebench: runs the Brenn7_Instr gauges outside the simulator")
  set(rc_object ${B7_GENERATED}/Brenn7_Instr_version.o)
  add_custom_command(OUTPUT ${rc_object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${B7_GENERATED}/Brenn7_Instr_version.rc -o ${rc_object}
    DEPENDS ${B7_GENERATED}/Brenn7_Instr_version.rc
    COMMENT "Compiling the module's version resource" VERBATIM)
  target_sources(Brenn7_Instr PRIVATE ${rc_object})

  # The icon is drawn by a program of the build machine.
  set(B7_ICON_FILE ${B7_GENERATED}/gaugebench.ico)
  add_custom_command(OUTPUT ${B7_ICON_FILE}
    COMMAND ${B7_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Werror ${B7_PACKAGING}/make_icon.cpp
            -o ${B7_GENERATED}/make_icon
    COMMAND ${B7_GENERATED}/make_icon ${B7_ICON_FILE}
    DEPENDS ${B7_PACKAGING}/make_icon.cpp
    COMMENT "Drawing gaugebench's icon" VERBATIM)
  set(B7_MANIFEST_FILE ${B7_GENERATED}/gaugebench.manifest)
  configure_file(${B7_PACKAGING}/gaugebench.manifest ${B7_MANIFEST_FILE} @ONLY)
  set(B7_VERSION_RC ${B7_GENERATED}/gaugebench_version.rc)
  configure_file(${B7_PACKAGING}/gaugebench.rc.in ${B7_GENERATED}/gaugebench.rc @ONLY)
  set(rc_object ${B7_GENERATED}/gaugebench_rc.o)
  add_custom_command(OUTPUT ${rc_object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${B7_GENERATED}/gaugebench.rc -o ${rc_object}
    DEPENDS ${B7_GENERATED}/gaugebench.rc ${B7_VERSION_RC} ${B7_ICON_FILE} ${B7_MANIFEST_FILE}
    COMMENT "Compiling gaugebench's icon, manifest and version" VERBATIM)
  target_sources(gaugebench PRIVATE ${rc_object})
endif()

# ---- Link maps of the shipped binaries ----------------------------------------------
# Every archive a map names must be covered by THIRD-PARTY.md (or be one of
# our own rooms): packaging/check_third_party.cmake.
set(B7_LINK_MAPS)
foreach(t gaugebench Brenn7_Instr)
  target_link_options(${t} PRIVATE "-Wl,-Map=${CMAKE_BINARY_DIR}/${t}.map")
  list(APPEND B7_LINK_MAPS ${CMAKE_BINARY_DIR}/${t}.map)
endforeach()
if(TARGET b7platform)
  target_link_options(b7platform PRIVATE "-Wl,-Map=${CMAKE_BINARY_DIR}/b7platform.map")
  list(APPEND B7_LINK_MAPS ${CMAKE_BINARY_DIR}/b7platform.map)
endif()

# ---- The text files the packages carry -------------------------------------------------
# Made at configure time in generated/text/: the simmers' readme with the
# version filled in, THIRD-PARTY.txt (this repository's summary followed by
# the notices Debian ships with the libraries linked), and, for the Windows
# packages, every text file with CRLF line ends (Notepad's and the
# simulator's own).
set(B7_TEXT ${B7_GENERATED}/text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  ${CMAKE_SOURCE_DIR}/README.md ${B7_PACKAGING}/readme-fs2004.txt)
if(WIN32)
  set(b7_notices mingw-w64-common gcc-mingw-w64-base libstb-dev)
else()
  set(b7_notices libstb-dev)
endif()
file(READ ${CMAKE_SOURCE_DIR}/THIRD-PARTY.md b7_third_party)
foreach(p IN LISTS b7_notices)
  set(f /usr/share/doc/${p}/copyright)
  string(APPEND b7_third_party "\n\n==== The notices of Debian's ${p} ====\n\n")
  if(EXISTS ${f})
    file(READ ${f} notice)
    string(APPEND b7_third_party "${notice}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
  else()
    message(WARNING "${f} is missing: THIRD-PARTY.txt lacks ${p}'s notices")
  endif()
endforeach()
file(WRITE ${B7_TEXT}/THIRD-PARTY.txt "${b7_third_party}")
configure_file(${B7_PACKAGING}/readme-fs2004.txt "${B7_TEXT}/Brenn7_Instr readme.txt" @ONLY)

# b7_crlf(IN OUT): OUT is IN with CRLF line ends.
function(b7_crlf in out)
  file(READ ${in} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${out} "${text}")
endfunction()
if(WIN32)
  set(B7_CRLF ${B7_TEXT}/crlf)
  b7_crlf("${B7_TEXT}/Brenn7_Instr readme.txt" "${B7_CRLF}/Brenn7_Instr readme.txt")
  b7_crlf(${B7_TEXT}/THIRD-PARTY.txt ${B7_CRLF}/THIRD-PARTY.txt)
  b7_crlf(${CMAKE_SOURCE_DIR}/LICENSE ${B7_CRLF}/LICENSE.txt)
  b7_crlf(${CMAKE_SOURCE_DIR}/CHANGELOG.md ${B7_CRLF}/CHANGES.txt)
  b7_crlf(${CMAKE_SOURCE_DIR}/README.md ${B7_CRLF}/README.txt)
  foreach(d bench panel aircraft)
    b7_crlf(${CMAKE_SOURCE_DIR}/docs/${d}.md ${B7_CRLF}/docs/${d}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/${d}.md)
  endforeach()
  # The examples: text with CRLF, the painted background as it is.
  file(GLOB b7_examples ${CMAKE_SOURCE_DIR}/examples/*)
  foreach(f IN LISTS b7_examples)
    get_filename_component(n ${f} NAME)
    if(n MATCHES "\\.bmp$")
      file(COPY_FILE ${f} ${B7_CRLF}/examples/${n} ONLY_IF_DIFFERENT)
    else()
      b7_crlf(${f} ${B7_CRLF}/examples/${n})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
  endforeach()
endif()

set(B7_MAINTAINER "The Brenn7_Instr authors <brenn7@example.org>" CACHE STRING
  "The .deb's maintainer, Name <address>")

# ---- Install rules ------------------------------------------------------------------------
if(WIN32)
  # For simmers (component fs2004): the simulator's own folders.
  install(TARGETS Brenn7_Instr RUNTIME DESTINATION Gauges COMPONENT fs2004
    LIBRARY DESTINATION Gauges COMPONENT fs2004)
  install(FILES ${B7_CRLF}/examples/panel.cfg ${B7_CRLF}/examples/panel.bmp
    DESTINATION Aircraft/Brenn7_Example/panel COMPONENT fs2004)
  install(FILES "${B7_CRLF}/Brenn7_Instr readme.txt" ${B7_CRLF}/LICENSE.txt
    ${B7_CRLF}/THIRD-PARTY.txt ${B7_CRLF}/CHANGES.txt DESTINATION . COMPONENT fs2004)
  # For designers (component designer): one folder, the module next to the
  # bench, which loads it by default.
  install(TARGETS gaugebench Brenn7_Instr RUNTIME DESTINATION gaugebench COMPONENT designer
    LIBRARY DESTINATION gaugebench COMPONENT designer)
  install(DIRECTORY ${B7_CRLF}/examples ${B7_CRLF}/docs DESTINATION gaugebench COMPONENT designer)
  # FlightGear's protocol for `gaugebench view --feed flightgear` (README).
  install(FILES ${CMAKE_SOURCE_DIR}/tools/flightgear/brenn7.xml DESTINATION gaugebench/flightgear
    COMPONENT designer)
  install(FILES ${B7_CRLF}/README.txt ${B7_CRLF}/LICENSE.txt ${B7_CRLF}/THIRD-PARTY.txt
    ${B7_CRLF}/CHANGES.txt DESTINATION gaugebench COMPONENT designer)
elseif(B7_SHIPPING)
  # Linux: bin/, the module and the platform layer in the bench's private
  # lib/gaugebench/ (found from the executable: RUNPATH $ORIGIN, and the
  # default module looked up there), share/. Relocatable as a tree.
  include(GNUInstallDirs)
  set(B7_PRIVATE_LIB lib/gaugebench)  # the default module is looked up there (bench/base/module_file.cpp)
  set_target_properties(gaugebench PROPERTIES INSTALL_RPATH "$ORIGIN/../${B7_PRIVATE_LIB}")
  set_target_properties(Brenn7_Instr b7platform PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS gaugebench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS Brenn7_Instr b7platform LIBRARY DESTINATION ${B7_PRIVATE_LIB}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gaugebench/examples)
  # FlightGear's protocol and the script that starts FlightGear with it.
  install(FILES ${CMAKE_SOURCE_DIR}/tools/flightgear/brenn7.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/gaugebench/flightgear)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/flightgear.sh
    DESTINATION ${CMAKE_INSTALL_DATADIR}/gaugebench/flightgear)
  set(B7_DOC ${CMAKE_INSTALL_DATADIR}/doc/gaugebench)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/bench.md
    ${CMAKE_SOURCE_DIR}/docs/panel.md ${CMAKE_SOURCE_DIR}/docs/aircraft.md
    ${B7_TEXT}/THIRD-PARTY.txt DESTINATION ${B7_DOC})
  # Debian's places: the licences as copyright, the changes gzipped.
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE b7_licence)
  file(WRITE ${B7_TEXT}/copyright "Brenn7_Instr ${PROJECT_VERSION}\n\n${b7_licence}\n"
    "Code of others in gaugebench, and its notices: THIRD-PARTY.txt in this folder.\n")
  install(FILES ${B7_TEXT}/copyright DESTINATION ${B7_DOC})
  set(b7_changes ${B7_GENERATED}/changelog.gz)
  add_custom_command(OUTPUT ${b7_changes}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${B7_GENERATED}/changelog
    COMMAND gzip -9nf ${B7_GENERATED}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md VERBATIM)
  set(b7_debian_changes ${B7_GENERATED}/changelog.Debian.gz)
  configure_file(${B7_PACKAGING}/changelog.Debian.in ${B7_GENERATED}/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${b7_debian_changes}
    COMMAND gzip -9nkf ${B7_GENERATED}/changelog.Debian
    DEPENDS ${B7_GENERATED}/changelog.Debian VERBATIM)
  set(b7_docs_made ${b7_changes} ${b7_debian_changes})
  # The man page, from --help and --version.
  find_program(B7_HELP2MAN help2man)
  if(B7_HELP2MAN)
    set(b7_man ${B7_GENERATED}/gaugebench.1.gz)
    add_custom_command(OUTPUT ${b7_man}
      COMMAND ${B7_HELP2MAN} --no-info --section=1
              "--name=runs the Brenn7_Instr gauges outside the simulator"
              --output=${B7_GENERATED}/gaugebench.1 $<TARGET_FILE:gaugebench>
      COMMAND gzip -9nf ${B7_GENERATED}/gaugebench.1
      DEPENDS gaugebench COMMENT "Writing gaugebench's man page" VERBATIM)
    list(APPEND b7_docs_made ${b7_man})
    install(FILES ${b7_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    message(STATUS "help2man not found: no man page (tools/setup.sh installs it)")
  endif()
  add_custom_target(b7_install_docs ALL DEPENDS ${b7_docs_made})
  install(FILES ${b7_changes} ${b7_debian_changes} DESTINATION ${B7_DOC})
endif()

# ---- Packages (CPack) -------------------------------------------------------------------
set(CPACK_PACKAGE_NAME gaugebench)
set(CPACK_PACKAGE_VENDOR "The Brenn7_Instr authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runs the Brenn7_Instr flight simulator gauges outside the simulator")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_THREADS 0)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL fs2004 designer)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_ARCHIVE_FS2004_FILE_NAME Brenn7_Instr-${PROJECT_VERSION}-fs2004)
  set(CPACK_ARCHIVE_DESIGNER_FILE_NAME gaugebench-${PROJECT_VERSION}-win32)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_PACKAGE_FILE_NAME gaugebench-${PROJECT_VERSION}-linux-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The tarball's tree starts at its folder; the .deb's at /usr.
  set(CPACK_PROJECT_CONFIG_FILE ${B7_PACKAGING}/cpack_per_generator.cmake)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${B7_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "gaugebench loads the Brenn7_Instr gauge module (76 gauges of a single-engine
carrier aircraft for Microsoft Flight Simulator 2004, built here for Linux)
as the simulator does: it lints panel.cfg files, renders panels as PNG,
runs scenarios against a simulator and aircraft model, and shows the
cockpit in a live window.")
endif()
include(CPack)

# ---- Tests of what is shipped ---------------------------------------------------------------
if(WIN32)
  # The version resources read back from the built files.
  add_test(NAME version_resource_gau COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${B7_TRIPLE}-objdump
    -DFILE=$<TARGET_FILE:Brenn7_Instr> -DVERSION=${PROJECT_VERSION} -P ${B7_PACKAGING}/check_version.cmake)
  add_test(NAME version_resource_exe COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${B7_TRIPLE}-objdump
    -DFILE=$<TARGET_FILE:gaugebench> -DVERSION=${PROJECT_VERSION} -DMANIFEST=1
    -P ${B7_PACKAGING}/check_version.cmake)
endif()
if(B7_SHIPPING)
  add_test(NAME third_party_covered COMMAND ${CMAKE_COMMAND} "-DMAPS=${B7_LINK_MAPS}"
    -DNOTICES=${CMAKE_SOURCE_DIR}/THIRD-PARTY.md -P ${B7_PACKAGING}/check_third_party.cmake)
  # The packages made from this tree, their file lists against the manifests.
  if(WIN32)
    set(b7_host win32)
  else()
    set(b7_host native)
  endif()
  add_test(NAME packages COMMAND ${B7_PACKAGING}/check_packages.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${b7_host})
  set_tests_properties(packages PROPERTIES FIXTURES_SETUP packages
    PASS_REGULAR_EXPRESSION "check_packages: passed" FAIL_REGULAR_EXPRESSION "FAILED")
  if(WIN32)
    add_test(NAME packages_windows_like COMMAND ${B7_PACKAGING}/windows_like.sh ${CMAKE_BINARY_DIR}
      ${B7_NATIVE_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
    set_tests_properties(packages_windows_like PROPERTIES FIXTURES_REQUIRED packages
      PASS_REGULAR_EXPRESSION "windows_like: passed" FAIL_REGULAR_EXPRESSION "FAILED" TIMEOUT 300)
  else()
    add_test(NAME packages_linux COMMAND ${B7_PACKAGING}/linux_packages.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
    set_tests_properties(packages_linux PROPERTIES FIXTURES_REQUIRED packages
      PASS_REGULAR_EXPRESSION "linux_packages: passed" FAIL_REGULAR_EXPRESSION "FAILED")
  endif()
endif()
