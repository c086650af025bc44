# The module's resources. Brenn7_Instr.rc is the one list: a line per
# resource, ID TYPE "FILE" (the bitmaps' lines come from the art table).
# Files are taken from ${B7_RESOURCE_DIR} (the build tree, where the
# generators write) or else from this directory.
# The DLL links the script compiled by windres; the native library links a
# table that embed_resources makes from the same script.
#
# To add a generated resource: add its line to Brenn7_Instr.rc and an
# add_custom_command with OUTPUT ${B7_RESOURCE_DIR}/FILE below. A new bitmap
# is a new row of the art table.

set(B7_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${B7_RESOURCE_DIR})

# The script the build uses: Brenn7_Instr.rc with a BITMAP line for every
# row of the art table (kArt in artwork_table.h: `{ID, W, H, "recipe", ...}`),
# so the bitmap numbers are written once. make_artwork checks the table, the
# script and the records against each other.
set(b7_art_table ${CMAKE_CURRENT_LIST_DIR}/artwork_table.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/Brenn7_Instr.rc ${b7_art_table})
file(READ ${CMAKE_CURRENT_LIST_DIR}/Brenn7_Instr.rc b7_script)
file(STRINGS ${b7_art_table} b7_art_rows REGEX "^[ \t]*{[ \t]*[0-9]+,[ \t]*[0-9]+,[ \t]*[0-9]+,[ \t]*\"")
foreach(row IN LISTS b7_art_rows)
  string(REGEX REPLACE "^[ \t]*{[ \t]*([0-9]+),.*$" "\\1" id "${row}")
  string(APPEND b7_script "${id} BITMAP \"art/${id}.bmp\"\n")
endforeach()
set(B7_RESOURCE_SCRIPT ${B7_RESOURCE_DIR}/Brenn7_Instr.rc)
file(WRITE ${B7_RESOURCE_SCRIPT}.new "${b7_script}")
file(COPY_FILE ${B7_RESOURCE_SCRIPT}.new ${B7_RESOURCE_SCRIPT} ONLY_IF_DIFFERENT)
file(REMOVE ${B7_RESOURCE_SCRIPT}.new)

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

# ---- The bitmaps -----------------------------------------------------------------
# make_artwork draws them from the module's records: it loads a build of the
# module without resources (Brenn7_Instr_records, the same sources), so the
# module that embeds the bitmaps is not needed to draw them. It is a native
# program of the native tree; the win32 and fuzz trees run the one of the
# native tree (build/native, or B7_NATIVE_DIR), building it there first, so
# every tree carries the same bytes. The native tree must be configured
# before those (their configure stops with that message otherwise; it never
# configures it).
file(STRINGS ${B7_RESOURCE_SCRIPT} b7_bitmap_lines REGEX "^[ \t]*[0-9]+[ \t]+BITMAP[ \t]")
set(B7_BITMAP_FILES)
foreach(line IN LISTS b7_bitmap_lines)
  string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" file "${line}")
  list(APPEND B7_BITMAP_FILES ${B7_RESOURCE_DIR}/${file})
endforeach()
file(MAKE_DIRECTORY ${B7_RESOURCE_DIR}/art)
if(NOT WIN32 AND NOT B7_FUZZ)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(B7_CAIRO REQUIRED IMPORTED_TARGET cairo)
  b7_module_library(Brenn7_Instr_records)
  # The generator, split by concern (resources/artwork/): the catalogue's
  # view of each bitmap, the canvas, the painters by family, the BMP writer,
  # the command.
  set(art ${CMAKE_CURRENT_LIST_DIR}/artwork)
  add_executable(make_artwork ${art}/main.cpp ${art}/records.cpp ${art}/canvas.cpp ${art}/draw.cpp
    ${art}/dials.cpp ${art}/flight.cpp ${art}/navigation.cpp ${art}/radios.cpp ${art}/controls.cpp ${art}/bmp.cpp ${art}/style.cpp ${art}/panel.cpp)
  target_link_libraries(make_artwork PRIVATE b7loader PkgConfig::B7_CAIRO)
  target_compile_options(make_artwork PRIVATE ${B7_WARNINGS})
  set(B7_ART_TOOL $<TARGET_FILE:make_artwork>)
  set(B7_ART_RECORDS $<TARGET_FILE:Brenn7_Instr_records>)
  set(B7_ART_DEPENDS make_artwork Brenn7_Instr_records)
else()
  set(B7_NATIVE_DIR ${CMAKE_SOURCE_DIR}/build/native CACHE PATH "The native build tree whose make_artwork draws the bitmaps")
  if(NOT EXISTS ${B7_NATIVE_DIR}/CMakeCache.txt)
    message(FATAL_ERROR "This tree draws its bitmaps with the native tree's make_artwork, "
      "and ${B7_NATIVE_DIR} is not configured: configure it first (cmake --preset native), "
      "or point B7_NATIVE_DIR at a configured native tree. This build then builds the "
      "generator there.")
  endif()
  set(B7_ART_TOOL ${B7_NATIVE_DIR}/make_artwork)
  set(B7_ART_RECORDS ${B7_NATIVE_DIR}/Brenn7_Instr_records.so)
  add_custom_target(b7_native_artwork_tools
    COMMAND ${CMAKE_COMMAND} --build ${B7_NATIVE_DIR} --target make_artwork Brenn7_Instr_records
    BYPRODUCTS ${B7_ART_TOOL} ${B7_ART_RECORDS}
    COMMENT "Building the native artwork generator" VERBATIM)
  set(B7_ART_DEPENDS b7_native_artwork_tools ${B7_ART_TOOL} ${B7_ART_RECORDS})
endif()
add_custom_command(OUTPUT ${B7_BITMAP_FILES}
  COMMAND ${B7_ART_TOOL} ${B7_ART_RECORDS} ${B7_RESOURCE_SCRIPT} ${B7_RESOURCE_DIR}
  DEPENDS ${B7_ART_DEPENDS} ${B7_RESOURCE_SCRIPT}
  COMMENT "Drawing the bitmaps" VERBATIM)

# ---- The example panel's painted background ---------------------------------
# make_artwork --panel draws it from examples/panel.cfg's own layout; the
# example reads examples/panel.bmp, a copy checked in (example_panel_current
# fails when it is stale; the b7_example_panel target copies it over).
set(B7_EXAMPLE_PANEL ${B7_RESOURCE_DIR}/panel.bmp)
add_custom_command(OUTPUT ${B7_EXAMPLE_PANEL} ${B7_EXAMPLE_PANEL}.txt
  COMMAND ${B7_ART_TOOL} --panel ${CMAKE_SOURCE_DIR}/examples/panel.cfg ${B7_ART_RECORDS}
          ${B7_EXAMPLE_PANEL}
  DEPENDS ${B7_ART_DEPENDS} ${CMAKE_SOURCE_DIR}/examples/panel.cfg
  COMMENT "Painting the example panel" VERBATIM)
add_custom_target(b7_example_panel_bmp ALL DEPENDS ${B7_EXAMPLE_PANEL})
add_custom_target(b7_example_panel
  COMMAND ${CMAKE_COMMAND} -E copy ${B7_EXAMPLE_PANEL} ${CMAKE_SOURCE_DIR}/examples/panel.bmp
  DEPENDS ${B7_EXAMPLE_PANEL} COMMENT "Copying the painted panel to examples/panel.bmp" VERBATIM)
add_test(NAME example_panel_current COMMAND ${CMAKE_COMMAND} -E compare_files
  ${B7_EXAMPLE_PANEL} ${CMAKE_SOURCE_DIR}/examples/panel.bmp)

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

# The bitmaps drawn again are the same bytes.
add_test(NAME artwork_reproducible COMMAND ${CMAKE_COMMAND}
  -DTOOL=${B7_ART_TOOL} -DRECORDS=${B7_ART_RECORDS} -DSCRIPT=${B7_RESOURCE_SCRIPT}
  -DEXPECTED=${B7_RESOURCE_DIR} -DOUT=${B7_RESOURCE_DIR}/drawn-again
  -P ${CMAKE_CURRENT_LIST_DIR}/check_artwork_reproducible.cmake)
# A bitmap the catalogue names but the script lacks: a failure that says
# which, with nothing left behind.
add_test(NAME artwork_fails_cleanly COMMAND ${CMAKE_COMMAND}
  -DTOOL=${B7_ART_TOOL} -DRECORDS=${B7_ART_RECORDS} -DSCRIPT=${B7_RESOURCE_SCRIPT}
  -DOUT=${B7_RESOURCE_DIR}/art-failing -P ${CMAKE_CURRENT_LIST_DIR}/check_artwork_fails.cmake)
