# A session with the player's consent stored and a collector on 127.0.0.1: the first garden's
# start and its game over reach the collector, each event once with its id. Without consent
# nothing is sent and nothing is kept.

play_check("the consent could not be stored" consent ${OUT}/session)
# The garden left alone but for the taps that close its pod tip (ALONE).
play_frame(${ALONE} 2500 frames)
execute_process(COMMAND ${CHECK} collect ${OUT}/batches.txt ${EXE} --headless --scene scenes/stages/Garden01_01.scene.json --data-dir ${OUT}/session
                        --frames ${frames} --fixed-frame-time 0.05 --size 180x320 --input-script ${ALONE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the session exited with ${rc}\n${out}\n${err}")
endif()
file(READ ${OUT}/batches.txt batches)
foreach(event "\"names\":\\[\"start\",\"Stage001\",\"Variation001\"\\]"
              "\"names\":\\[\"CharacterUse:Character001\"\\]"
              "\"names\":\\[\"fail\",\"Stage001\",\"Variation001\"\\]"
              "\"names\":\\[\"source\",\"Crystal\",\"StageReward\",\"StageReward\"\\]")
    if(NOT batches MATCHES "${event}")
        message(FATAL_ERROR "the collector did not get ${event}\n${batches}\n${err}")
    endif()
endforeach()
string(REGEX MATCHALL "\"id\":\"[^\"]+\"" ids "${batches}")
list(LENGTH ids count)
list(REMOVE_DUPLICATES ids)
list(LENGTH ids unique)
if(NOT count EQUAL unique)
    message(FATAL_ERROR "an event reached the collector twice\n${batches}")
endif()

# No consent: the collector hears nothing and no queue is left in the data folder.
execute_process(COMMAND ${CHECK} collect ${OUT}/none.txt ${EXE} --headless --scene scenes/stages/Garden01_01.scene.json --data-dir ${OUT}/none --frames 200
                        --fixed-frame-time 0.05 --size 180x320 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${OUT}/none.txt none)
if(NOT rc EQUAL 0 OR NOT none STREQUAL "" OR EXISTS ${OUT}/none/analytics.sqlite)
    message(FATAL_ERROR "a session without consent sent or kept events (exit ${rc})\n${none}\n${err}")
endif()
