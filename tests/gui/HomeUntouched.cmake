# Runs a GUI test program with HOME set to an empty folder and no XDG folders named, as a
# developer's shell would, and fails when the run leaves anything in that folder (the file
# dialogs' history in ~/.config/QtProject.conf, a profile, a draft).
#   cmake -DPROGRAM=... -DHOME_DIR=... -DFILTER=... -P HomeUntouched.cmake
file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME --unset=XDG_STATE_HOME
          --unset=XDG_CACHE_HOME --unset=MARLDESK_INI HOME=${HOME_DIR} QT_QPA_PLATFORM=offscreen
          ${PROGRAM} --gtest_filter=${FILTER}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${status}):\n${output}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true "${HOME_DIR}/*" "${HOME_DIR}/.*")
file(REMOVE_RECURSE "${HOME_DIR}")
if(left)
  message(FATAL_ERROR "The run left files in its home folder:\n${left}")
endif()
message(STATUS "The home folder was left untouched")
