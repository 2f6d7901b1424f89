# The player sandbox, headless, with a scripted finger: after its spawn the player lands on the
# floor, is launched by a drag, hovers and drops onto a leaf, swings from it, bombs off the swing,
# hovers again and drops onto the rock; the log shows each state and the screenshot shows the
# player there, far from its spawn point.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 1000 --fixed-frame-time 0.016666 --data-dir ${OUT}/data
                        --size 360x640 --scene scenes/SandboxPlayer.scene.json --input-script ${SCRIPT}
                        --screenshot ${OUT}/player.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
set(expected
    "player Grounded at [^\n]* on the floor"
    "player Flying"
    "player Hover"
    "on plant 'Leaf West'"
    "player Swinging at [^\n]* on plant 'Leaf West'"
    "player Bombing"
    "on rock 'Landing Rock'")
foreach(e ${expected})
    if(NOT err MATCHES "${e}")
        message(FATAL_ERROR "the log does not show '${e}'\n${err}")
    endif()
endforeach()
string(REGEX MATCHALL "player [A-Za-z]+ at \\([-0-9.]+, [-0-9.]+\\)[^\n]*" states "${err}")
list(GET states -1 last)
if(NOT last MATCHES "Grounded at \\(([0-9.]+), [0-9.]+\\).* on rock 'Landing Rock'")
    message(FATAL_ERROR "the player did not end on the rock: ${last}\n${err}")
endif()
if(CMAKE_MATCH_1 LESS 10)
    message(FATAL_ERROR "the player ended near its spawn point: ${last}")
endif()
execute_process(COMMAND ${CHECK} colour ${OUT}/player.png F4F1E8 4 20 RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot does not show the player: ${o}${e}")
endif()
