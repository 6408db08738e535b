# cmake/windows.cmake — the Windows side of the build, included when the
# toolchain targets Windows (cmake/mingw-w64-x86_64.cmake).
#
#   orvalume_platform        the system libraries the engine calls, UNICODE on
#   orvalume_windows_tests() the C++ test sources that run on Windows
#   orvalume_windows_executable()  static runtime, UTF-8 code-page manifest,
#                            and the CTest entries that run it under Wine
#   orvalume_system_code_page_tests()  the text tests again, without that
#                            manifest: GDI draws with the system's code page
#                            whatever the process's is, and so do these
#   GoogleTest               built here from Debian's source package
#
# The Python module is not built: there is no Windows interpreter to link
# against. The native tools are not built either (they drive our layer's
# test-control API).
set(ORVALUME_BUILD_MODULE OFF)
set(ORVALUME_BUILD_TOOLS OFF)
enable_language(RC)

add_library(orvalume_platform INTERFACE)
target_compile_definitions(orvalume_platform INTERFACE UNICODE _UNICODE)
target_link_libraries(orvalume_platform INTERFACE user32 gdi32 gdiplus shell32 comdlg32)

# One process, no DLLs beside it: the C++ runtime and winpthread go in whole.
add_link_options(-static)

set(ORVALUME_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${ORVALUME_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own sources are not held to our warning flags.
foreach(gtest_target gtest gtest_main)
  target_compile_options(${gtest_target} PRIVATE -w)
endforeach()

# Tests that need our layer's test-control API (injected input, presented
# pixels read back, scripted menus and dialogs, whole headless runs) or test
# the layer's own parts (its text shaping, fallback fonts and caches, its
# X11 backend) have no Windows counterpart; every other test file runs on
# both.
set(ORVALUME_LINUX_ONLY_TESTS
  app_widget_input_test.cpp deep_tree_test.cpp engine_failure_test.cpp engine_idle_test.cpp engine_loop_test.cpp
  engine_run_test.cpp frame_equivalence_test.cpp frame_repeat_test.cpp gdi_image_test.cpp gdi_text_cache_test.cpp gdi_text_scripts_test.cpp gdi_text_test.cpp gdi_window_dc_test.cpp
  platform_window_test.cpp renderer_test.cpp resources_test.cpp text_input_clipboard.cpp text_input_editing.cpp
  text_input_paint.cpp tray_icon_test.cpp widgets_input.cpp window_input_priority_test.cpp
  wincompat_kernel32_test.cpp wincompat_message_loop_test.cpp wincompat_window_test.cpp x11_keymap_test.cpp
  x11_connection_wait_test.cpp x11_motion_merger_test.cpp x11_text_test.cpp)

function(orvalume_windows_tests sources_var)
  set(kept)
  foreach(source ${${sources_var}})
    get_filename_component(name ${source} NAME)
    if(NOT name IN_LIST ORVALUME_LINUX_ONLY_TESTS)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

# The drawing suites need no display (memory DCs only); they also write the
# pixel dump that the Linux run compares against its own.
set(ORVALUME_NO_DISPLAY_SUITES "Gdi*")

function(orvalume_windows_executable target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/windows/utf8_manifest.rc)
  set(wine_env WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
  add_test(NAME ${target}_no_display COMMAND ${target} --gtest_filter=${ORVALUME_NO_DISPLAY_SUITES})
  set_tests_properties(${target}_no_display PROPERTIES ENVIRONMENT "${wine_env}"
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:" TIMEOUT 600)
  add_test(NAME ${target}_windows COMMAND ${target} --gtest_filter=-${ORVALUME_NO_DISPLAY_SUITES})
  set_tests_properties(${target}_windows PROPERTIES ENVIRONMENT "${wine_env}" TIMEOUT 900)
endfunction()

# GDI does not follow a process's UTF-8 code page: its narrow text calls use
# the system's. A build of the text tests without the manifest runs them the
# way real Windows draws a UTF-8 process's text, so narrow text calls that
# would garble it are caught here.
function(orvalume_system_code_page_tests)
  add_executable(orvalume_code_page_tests ${ARGN})
  target_link_libraries(orvalume_code_page_tests PRIVATE orvalume_engine GTest::gtest GTest::gtest_main)
  add_test(NAME orvalume_code_page_tests_windows COMMAND orvalume_code_page_tests)
  set_tests_properties(orvalume_code_page_tests_windows PROPERTIES
                       ENVIRONMENT "WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=" TIMEOUT 300)
endfunction()
