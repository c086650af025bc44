# The module's resources. Brenn7_Instr.rc is the one list: a line per
# resource, ID TYPE "FILE". Files are taken from ${B7_RESOURCE_DIR} (the
# build tree, where the generators write) or else from this directory.
# The DLL links the script compiled by windres; the native library links a
# table that embed_resources makes from the same script.
#
# To add a generated resource: add its line to Brenn7_Instr.rc and an
# add_custom_command with OUTPUT ${B7_RESOURCE_DIR}/FILE below.

set(B7_RESOURCE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Brenn7_Instr.rc)
set(B7_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${B7_RESOURCE_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${B7_RESOURCE_SCRIPT})

# Generators are programs of the build machine, also in the cross build.
find_program(B7_HOST_CXX NAMES g++ c++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
function(b7_host_tool name)
  set(exe ${B7_RESOURCE_DIR}/tools/${name})
  add_custom_command(OUTPUT ${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${B7_RESOURCE_DIR}/tools
    COMMAND ${B7_HOST_CXX} -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Werror
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp -o ${exe}
    DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp
    COMMENT "Building the generator ${name}" VERBATIM)
  set(B7_TOOL_${name} ${exe} PARENT_SCOPE)
endfunction()

# ---- Generated resources ------------------------------------------------------
b7_host_tool(make_click_wave)
add_custom_command(OUTPUT ${B7_RESOURCE_DIR}/click.wav
  COMMAND ${B7_TOOL_make_click_wave} ${B7_RESOURCE_DIR}/click.wav
  DEPENDS ${B7_TOOL_make_click_wave}
  COMMENT "Generating the click sound" VERBATIM)

# ---- The files the script names ------------------------------------------------
file(STRINGS ${B7_RESOURCE_SCRIPT} b7_resource_lines
  REGEX "^[ \t]*[0-9]+[ \t]+[A-Za-z_0-9]+[ \t]+\"[^\"]+\"")
set(B7_RESOURCE_FILES)
foreach(line IN LISTS b7_resource_lines)
  string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" file "${line}")
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${file})
    list(APPEND B7_RESOURCE_FILES ${CMAKE_CURRENT_LIST_DIR}/${file})
  else()
    list(APPEND B7_RESOURCE_FILES ${B7_RESOURCE_DIR}/${file})
  endif()
endforeach()

# ---- Into the module -----------------------------------------------------------
if(WIN32)
  set(rc_object ${B7_RESOURCE_DIR}/Brenn7_Instr_rc.o)
  add_custom_command(OUTPUT ${rc_object}
    COMMAND ${CMAKE_RC_COMPILER} --include-dir ${B7_RESOURCE_DIR}
            --include-dir ${CMAKE_CURRENT_LIST_DIR} -O coff
            -i ${B7_RESOURCE_SCRIPT} -o ${rc_object}
    DEPENDS ${B7_RESOURCE_SCRIPT} ${B7_RESOURCE_FILES}
    COMMENT "Compiling the resource script" VERBATIM)
  target_sources(Brenn7_Instr PRIVATE ${rc_object})
else()
  b7_host_tool(embed_resources)
  set(table ${B7_RESOURCE_DIR}/embedded_resources.cpp)
  add_custom_command(OUTPUT ${table}
    COMMAND ${B7_TOOL_embed_resources} ${B7_RESOURCE_SCRIPT} ${table}
            ${B7_RESOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}
    DEPENDS ${B7_TOOL_embed_resources} ${B7_RESOURCE_SCRIPT} ${B7_RESOURCE_FILES}
    COMMENT "Embedding the resources" VERBATIM)
  target_sources(Brenn7_Instr PRIVATE ${table})
  # The table's assembly pulls the files in: a changed file rebuilds it.
  set_source_files_properties(${table} PROPERTIES OBJECT_DEPENDS "${B7_RESOURCE_FILES}")
endif()

# A generator run again gives the same bytes.
add_test(NAME click_wave_reproducible COMMAND ${CMAKE_COMMAND}
  -DTOOL=${B7_TOOL_make_click_wave} -DEXPECTED=${B7_RESOURCE_DIR}/click.wav
  -DOUT=${B7_RESOURCE_DIR}/click-again.wav -P ${CMAKE_CURRENT_LIST_DIR}/check_reproducible.cmake)
