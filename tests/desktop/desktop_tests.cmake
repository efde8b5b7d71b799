# The desktop tests: the built program on a real X server (Xvfb with openbox), driven from outside
# by tests/desktop/harness.py. Each test script starts its own server on a free display, so the
# scripts run side by side. Without Xvfb, xdotool or openbox they are not registered (scripts/test.sh
# installs them). The tests that open a design file find the named cases' files, written at build time
# by tests/helpers/design_file_writer.cpp (target tovakin_design_fixtures), in TOVAKIN_DESIGN_FILES.
find_program(TOVAKIN_XVFB Xvfb)
find_program(TOVAKIN_XDOTOOL xdotool)
find_program(TOVAKIN_OPENBOX openbox)
find_package(Python3 COMPONENTS Interpreter)
if(TOVAKIN_XVFB AND TOVAKIN_XDOTOOL AND TOVAKIN_OPENBOX AND Python3_FOUND)
  file(GLOB _desktop_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/desktop/test_*.py)
  # The sanitizer build runs several times slower (the factor of the other tests' hang limits).
  set(_desktop_environment "TOVAKIN_APPDIR=${TOVAKIN_APPDIR};TOVAKIN_DESIGN_FILES=${TOVAKIN_DESIGN_FIXTURES};TOVAKIN_DESKTOP_ARTIFACTS=${CMAKE_BINARY_DIR}/desktop-artifacts;TOVAKIN_DESKTOP_TIMEOUT_SCALE=${TOVAKIN_TIMEOUT_SCALE};TOVAKIN_UI_TESTS=$<TARGET_FILE:test_ui>")
  foreach(_script IN LISTS _desktop_scripts)
    get_filename_component(_name ${_script} NAME_WE)
    add_test(NAME desktop.${_name} COMMAND ${Python3_EXECUTABLE} ${_script} -v
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/desktop)
    set_tests_properties(desktop.${_name} PROPERTIES TIMEOUT 900 ENVIRONMENT "${_desktop_environment}")
  endforeach()
  # The cases that type in bursts once more as on a busy machine (TOVAKIN_DESKTOP_SQUEEZE in
  # harness.py): the program and its X server on one core beside two busy loops, where keys typed
  # ahead reach the program between its queued events. Only the bursts, a case whose name says
  # "burst" in any script: there keys come faster than the program settles, and the squeeze widens
  # the gaps they fall into; whole scripts squeezed took several times their quiet time and slowed
  # the tests beside them. One squeezed script at a time, so that the loops take one core from the
  # tests beside them, not one per script; not in the sanitizer build, already slow enough to show
  # the same.
  find_program(TOVAKIN_TASKSET taskset)
  if(TOVAKIN_TASKSET AND NOT TOVAKIN_SANITIZE)
    foreach(_script IN LISTS _desktop_scripts)
      # A burst case added to a script configures the tests again.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_script})
      file(STRINGS ${_script} _bursts REGEX "^    def test_[a-z0-9_]*burst")
      if(NOT _bursts)
        continue()
      endif()
      get_filename_component(_name ${_script} NAME_WE)
      add_test(NAME desktop.squeezed.${_name} COMMAND ${Python3_EXECUTABLE} ${_script} -v -k burst
               WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/desktop)
      # Started first (a high cost): they run one after another beside all the rest.
      set_tests_properties(desktop.squeezed.${_name} PROPERTIES TIMEOUT 900 RESOURCE_LOCK desktop_squeeze COST 1000
          ENVIRONMENT "${_desktop_environment};TOVAKIN_DESKTOP_SQUEEZE=1")
    endforeach()
  endif()
endif()
