# The player sandbox, headless, with the scripted finger of the player test: a second and a half
# into the swing from the leaf the screenshot shows the swing wedge (blue, fanning from the
# anchor) and the trail that follows the player while its silk is extended (orange).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 600 --fixed-frame-time 0.016666 --data-dir ${OUT}/data
                        --size 360x640 --scene scenes/SandboxPlayer.scene.json --input-script ${SCRIPT}
                        --screenshot ${OUT}/swing.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "player Swinging at [^\n]* on plant 'Leaf West'")
    message(FATAL_ERROR "the player did not swing from the leaf\n${err}")
endif()
# Colour, tolerance, pixels at least, what it is.
set(checks "2A6E9E 24 200 the swing wedge" "F0A060 30 60 the silk-extended trail")
foreach(c ${checks})
    string(REGEX MATCH "^([0-9A-F]+) ([0-9]+) ([0-9]+) (.*)$" m "${c}")
    execute_process(COMMAND ${CHECK} colour ${OUT}/swing.png ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the screenshot does not show ${CMAKE_MATCH_4}: ${o}${e}")
    endif()
endforeach()
