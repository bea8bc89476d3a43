# cmake -DXVFB_RUN=... -DGAME=... -DOUT=... -P ScreenshotUnderXvfb.cmake
# Runs the game in a real X window under Xvfb and checks that --screenshot saved its last
# frame as a PNG of the window's size.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(png ${OUT}/shot.png)
execute_process(COMMAND ${XVFB_RUN} -a ${GAME} --frames 20 --size 640x360 --screenshot ${png} --data-dir ${OUT}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${result}):\n${out}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no screenshot at ${png}:\n${out}")
endif()
file(READ ${png} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
if(NOT width EQUAL 640 OR NOT height EQUAL 360)
  message(FATAL_ERROR "the screenshot is ${width} x ${height}, not the window's 640 x 360")
endif()
