# The same replay run twice on the virtual clock leaves the same saved record and the same last
# frame: nothing in a run may follow the wall clock or an unseeded random stream.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(n a b)
    execute_process(COMMAND ${EXE} --headless --frames 420 --fixed-frame-time 0.016666 --size 180x320 --scene SandboxStage
                            --data-dir ${OUT}/${n} --screenshot ${OUT}/${n}.png
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "run ${n} exited with ${rc}\n${out}\n${err}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.png ${OUT}/b.png RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    message(FATAL_ERROR "two runs of the same replay ended on different frames")
endif()
# The device stamp is per install (each data folder is one); the rest must match.
foreach(n a b)
    execute_process(COMMAND ${CHECK} record-text ${OUT}/${n} ${OUT}/${n}.record RESULT_VARIABLE rc ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "run ${n} left no saved record: ${e}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.record ${OUT}/b.record RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    message(FATAL_ERROR "two runs of the same replay saved different records (${OUT}/a.record, b.record)")
endif()

# Another seed is another run.
execute_process(COMMAND ${EXE} --headless --frames 420 --fixed-frame-time 0.016666 --size 180x320 --random-seed 7 --scene SandboxStage
                        --data-dir ${OUT}/c --screenshot ${OUT}/c.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the seeded run exited with ${rc}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.png ${OUT}/c.png RESULT_VARIABLE same)
if(same EQUAL 0)
    message(FATAL_ERROR "--random-seed 7 gave the same last frame as the default seed")
endif()

# The first garden (the default scene), with its pod spawner and crystals, repeats as well.
foreach(n ga gb)
    execute_process(COMMAND ${EXE} --headless --frames 360 --fixed-frame-time 0.033333 --size 180x320
                            --data-dir ${OUT}/${n} --screenshot ${OUT}/${n}.png RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "garden run ${n} exited with ${rc}\n${err}")
    endif()
    execute_process(COMMAND ${CHECK} record-text ${OUT}/${n} ${OUT}/${n}.record RESULT_VARIABLE rc ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "garden run ${n} left no saved record: ${e}")
    endif()
endforeach()
foreach(f png record)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/ga.${f} ${OUT}/gb.${f} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        message(FATAL_ERROR "two runs of the garden differ in their ${f}")
    endif()
endforeach()
