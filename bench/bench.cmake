# The bench, room by room. Each room is a library that links only the rooms
# below it; the arrows run one way:
#
#   cli  view          the gaugebench command, scenarios, the designers' doc; the live viewer
#     \  /
#     panel            panel.cfg, its lint, the panel on a screen, sandbox clicks
#     /   \
#  render  sim         the renderer and PNGs | the simulator model and its adapters
#     \   / \
#     host  aircraft   the host that runs a module | the aircraft model's core
#       \   /
#       base           files, limits, text, the command line; geometry and
#                      the module loader (b7loader)
#
# The artwork generator links b7loader alone, so that no other bench change
# redraws a bitmap.

# b7_room(NAME DIR [deps...]): the static library of the sources in DIR.
function(b7_room name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${B7_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

b7_room(b7base base)
# The geometry and the module loader are a library of their own inside the
# room: the artwork generator links it alone, so that nothing else of the
# bench, not even the rest of base, redraws a bitmap when it changes.
set(b7loader_sources ${CMAKE_SOURCE_DIR}/bench/base/geometry.cpp ${CMAKE_SOURCE_DIR}/bench/base/module_file.cpp)
get_target_property(b7base_sources b7base SOURCES)
list(REMOVE_ITEM b7base_sources ${b7loader_sources})
set_property(TARGET b7base PROPERTY SOURCES ${b7base_sources})
add_library(b7loader STATIC ${b7loader_sources})
target_include_directories(b7loader PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(b7loader PRIVATE ${B7_WARNINGS})
target_link_libraries(b7base PUBLIC b7loader)
# The module a bench program loads when it is given none: the one built here.
target_compile_definitions(b7loader PRIVATE B7_DEFAULT_MODULE_FILE="$<TARGET_FILE_NAME:Brenn7_Instr>")
if(NOT WIN32)
  target_link_libraries(b7loader PUBLIC ${CMAKE_DL_LIBS})
else()
  # The live feeds' sockets (bench/base/net.cpp): Winsock, a system DLL.
  target_link_libraries(b7base PUBLIC ws2_32)
endif()

b7_room(b7host host b7base)
if(TARGET b7platform)
  target_link_libraries(b7host PUBLIC b7platform)
endif()

b7_room(b7render render b7host)
target_include_directories(b7render SYSTEM PUBLIC ${B7_STB_INCLUDE})
# Text: GDI on Windows, fontconfig (and stb_truetype) natively.
if(WIN32)
  target_link_libraries(b7render PUBLIC gdi32)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(B7_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  target_link_libraries(b7render PRIVATE PkgConfig::B7_FONTCONFIG)
endif()
if(NOT WIN32)
  # PNG output deflated by zlib in bands on worker threads where the system
  # has zlib (stb's writer else, and on win32).
  find_package(ZLIB QUIET)
  find_package(Threads QUIET)
  if(ZLIB_FOUND AND Threads_FOUND)
    target_link_libraries(b7render PRIVATE ZLIB::ZLIB Threads::Threads)
    target_compile_definitions(b7render PRIVATE B7_HAVE_ZLIB=1)
  endif()
endif()

b7_room(b7aircraft sim/aircraft b7base)
b7_room(b7sim sim b7aircraft b7host)
b7_room(b7panel panel b7render b7sim)

b7_room(b7cli cli b7panel)
get_target_property(b7cli_sources b7cli SOURCES)
list(FILTER b7cli_sources EXCLUDE REGEX "/gaugebench_main\\.cpp$")
set_property(TARGET b7cli PROPERTY SOURCES ${b7cli_sources})
if(WIN32)
  target_link_libraries(b7cli PUBLIC comdlg32)  # the file dialog of a double-click start
endif()

# ---- The live viewer (gaugebench view): one core, a backend per platform ------
file(GLOB B7_VIEW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/view/*.cpp)
if(WIN32)
  list(FILTER B7_VIEW_SOURCES EXCLUDE REGEX "/sdl_backend\\.cpp$")
else()
  list(FILTER B7_VIEW_SOURCES EXCLUDE REGEX "/win32_backend\\.cpp$")
  find_package(SDL2 REQUIRED)
endif()
add_library(b7view STATIC ${B7_VIEW_SOURCES})
target_link_libraries(b7view PUBLIC b7panel)
target_compile_options(b7view PRIVATE ${B7_WARNINGS})
if(WIN32)
  target_link_libraries(b7view PUBLIC gdi32 user32 winmm)
else()
  target_link_libraries(b7view PRIVATE SDL2::SDL2)
endif()

# Everything of the bench, for the tests, the fuzzers and the tools.
add_library(b7bench INTERFACE)
target_link_libraries(b7bench INTERFACE b7cli b7view)

add_executable(gaugebench ${CMAKE_SOURCE_DIR}/bench/cli/gaugebench_main.cpp)
target_link_libraries(gaugebench PRIVATE b7cli b7view)
target_compile_options(gaugebench PRIVATE ${B7_WARNINGS})
target_link_options(gaugebench PRIVATE ${B7_STATIC_LINK})
# It loads the module; it does not compile against it (its link waits for it).
set_property(TARGET gaugebench APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:Brenn7_Instr>)
