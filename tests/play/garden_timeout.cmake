# The first garden, opened by default and left alone: the creature lands in a coloured garden,
# and the stage timer runs out into the game over, which the log reports.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# A frame some seconds in: many colours, and the creature's pale body among them.
execute_process(COMMAND ${EXE} --headless --frames 300 --fixed-frame-time 0.033333 --size 360x640
                        --data-dir ${OUT}/look --screenshot ${OUT}/garden.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${err}")
endif()
if(NOT err MATCHES "Starting scene scenes/stages/Garden01_01.scene.json")
    message(FATAL_ERROR "the game did not open the first garden by default\n${err}")
endif()
execute_process(COMMAND ${CHECK} colours ${OUT}/garden.png 24 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the garden frame is nearly flat: ${out}")
endif()
execute_process(COMMAND ${CHECK} colour ${OUT}/garden.png F4F1E8 12 20 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the creature is not in the garden frame: ${out}")
endif()

# Left alone for longer than its 1:30 timer.
execute_process(COMMAND ${EXE} --headless --frames 2500 --fixed-frame-time 0.05 --size 180x320
                        --data-dir ${OUT}/run
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the long run exited with ${rc}\n${err}")
endif()
if(NOT err MATCHES "Stage over: ")
    message(FATAL_ERROR "the garden's timer did not run out into the game over\n${err}")
endif()
if(err MATCHES "Stage won")
    message(FATAL_ERROR "a garden left alone was won\n${err}")
endif()
execute_process(COMMAND ${CHECK} record ${OUT}/run RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the saved record after the game over: ${out}${e}")
endif()
# The game over is saved as a finished attempt that won nothing.
execute_process(COMMAND ${CHECK} record-text ${OUT}/run ${OUT}/run.record RESULT_VARIABLE rc ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the saved record after the game over cannot be read: ${e}")
endif()
file(READ ${OUT}/run.record record)
foreach(expect "<unlockedProgress>" "<spectra>0</spectra>" "<lifetimeStagesCompleted>0</lifetimeStagesCompleted>")
    if(NOT record MATCHES "${expect}")
        message(FATAL_ERROR "the saved record after the game over lacks ${expect} (${OUT}/run.record)")
    endif()
endforeach()
