# The first garden crossed into its second scene: the creature is launched into the near end of
# the teleporter pair, comes out on the High Island and is launched into the scene teleporter;
# a tap after the arrival lets it cling to the leaf it flies into.
# The second scene opens with the stage timer carried across, and that timer, not a fresh one,
# runs out there.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# A frame in the second scene: the creature clings to the Landing Leaf.
execute_process(COMMAND ${EXE} --headless --frames 350 --fixed-frame-time 0.05 --size 360x640
                        --input-script ${SCRIPT} --data-dir ${OUT}/look --screenshot ${OUT}/crossed.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${err}")
endif()
if(NOT err MATCHES "Stage continues in scenes/stages/Garden01_02.scene.json with ([0-9]+)\\.[0-9] s left")
    message(FATAL_ERROR "the creature did not cross into the second scene\n${err}")
endif()
# 1:30 less the seconds played before the crossing; the crossing itself stops the timer.
set(left ${CMAKE_MATCH_1})
if(left LESS 75 OR left GREATER 86)
    message(FATAL_ERROR "the second scene began with ${left} s left, not the first scene's timer\n${err}")
endif()
if(err MATCHES "Stage (over|won)" OR err MATCHES "is not in the build list")
    message(FATAL_ERROR "the crossing ended the stage or lost its way\n${err}")
endif()
execute_process(COMMAND ${CHECK} colours ${OUT}/crossed.png 24 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the second scene's frame is nearly flat: ${out}")
endif()
execute_process(COMMAND ${CHECK} colour ${OUT}/crossed.png F4F1E8 12 20 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the creature is not in the second scene's frame: ${out}")
endif()

# 100 s of play in all: only a timer carried across runs out in the second scene by then (a fresh
# 1:30 from the crossing would still run), and the game over is saved.
execute_process(COMMAND ${EXE} --headless --frames 2000 --fixed-frame-time 0.05 --size 180x320
                        --input-script ${SCRIPT} --data-dir ${OUT}/run
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the long run exited with ${rc}\n${err}")
endif()
if(NOT err MATCHES "Garden01_02.scene.json with [0-9.]+ s left.*Stage over: ")
    message(FATAL_ERROR "the carried timer did not run out in the second scene\n${err}")
endif()
execute_process(COMMAND ${CHECK} record-text ${OUT}/run ${OUT}/run.record RESULT_VARIABLE rc ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no saved record after the game over in the second scene: ${e}")
endif()
file(READ ${OUT}/run.record record)
if(NOT record MATCHES "<unlockedProgress>")
    message(FATAL_ERROR "the saved record does not show the finished attempt (${OUT}/run.record)")
endif()
