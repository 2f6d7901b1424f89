# The first garden won by a replay: the creature bursts the pods over the floor and sweeps
# through their pollen, which fills Seed A; it opens Seed A (the bloom drops spice fragments and
# the seed's filled event grows the spectra), sweeps pollen into the spectra and touches it. The
# log and the saved record show the victory and its rewards.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(run_to frames data shot)
    execute_process(COMMAND ${EXE} --headless --frames ${frames} --fixed-frame-time 0.05 --size 360x640
                            --input-script ${SCRIPT} --data-dir ${data} --screenshot ${shot}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the game exited with ${rc}\n${err}")
    endif()
    set(log "${err}" PARENT_SCOPE)
endfunction()

# The creature held at the spectra it touched: a coloured garden with the creature, the spectra,
# Seed A's bloom and the spice fragments it dropped.
run_to(290 ${OUT}/look ${OUT}/won.png)
execute_process(COMMAND ${CHECK} colours ${OUT}/won.png 24 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the won garden's frame is nearly flat: ${out}")
endif()
foreach(look "F4F1E8 12 20;the creature" "B79CFF 16 100;the spectra at its size" "FF9EC7 12 40;Seed A's bloom"
             "FFC24A 12 30;the spice fragments")
    list(GET look 0 colour)
    list(GET look 1 what)
    separate_arguments(colour)
    execute_process(COMMAND ${CHECK} colour ${OUT}/won.png ${colour} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what}: not in the won garden's frame: ${out}")
    endif()
endforeach()

# The whole replay, past the victory's closing delay: the log reports the win and its rewards.
run_to(400 ${OUT}/run ${OUT}/end.png)
if(NOT log MATCHES "Stage won: ")
    message(FATAL_ERROR "the replay did not win the garden\n${log}")
endif()
if(log MATCHES "Stage over: ")
    message(FATAL_ERROR "the won garden also ran out of time\n${log}")
endif()
if(NOT log MATCHES "Stage rewards: seed 0 -> [1-9][0-9]*, pollen 0 -> [1-9][0-9]*, crystal 0 -> [0-9]+, spectra 0 -> 1")
    message(FATAL_ERROR "the victory's rewards are not logged\n${log}")
endif()

# The saved record: the stage counted as completed and its rewards in the inventory.
execute_process(COMMAND ${CHECK} record-text ${OUT}/run ${OUT}/run.record RESULT_VARIABLE rc ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no saved record after the victory: ${e}")
endif()
file(READ ${OUT}/run.record record)
foreach(expect "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<spectra>1</spectra>"
               "<seed>[1-9][0-9]*</seed>" "<pollen>[1-9][0-9]*</pollen>")
    if(NOT record MATCHES "${expect}")
        message(FATAL_ERROR "the saved record lacks ${expect} (${OUT}/run.record)")
    endif()
endforeach()
