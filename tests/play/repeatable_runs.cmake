# The same replay run twice on the virtual clock leaves the same saved record and the same last
# frame: nothing in a run may follow the wall clock or an unseeded random stream.

# Runs <a> and <b> with the same options and fails unless they leave the same last frame and the
# same saved record (the device stamp is per install, each data folder being one; the record
# text leaves it out). Sets <a>_log and <b>_log.
function(expect_same_runs what a b)
    foreach(n ${a} ${b})
        play_run(${n} ${ARGN} --screenshot ${OUT}/${n}.png)
        play_read_record(${OUT}/${n} record)
        set(${n}_log "${${n}_log}" PARENT_SCOPE)
    endforeach()
    foreach(f png record)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${a}.${f} ${OUT}/${b}.${f} RESULT_VARIABLE same)
        if(NOT same EQUAL 0)
            message(FATAL_ERROR "two runs of ${what} differ in their ${f} (${OUT}/${a}.${f}, ${b}.${f})")
        endif()
    endforeach()
endfunction()

set(sandbox --frames 420 --fixed-frame-time 0.016666 --size 180x320 --scene SandboxStage)
expect_same_runs("the sandbox stage" a b ${sandbox})

# Another seed is another run.
play_run(c ${sandbox} --random-seed 7 --screenshot ${OUT}/c.png)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.png ${OUT}/c.png RESULT_VARIABLE same)
if(same EQUAL 0)
    message(FATAL_ERROR "--random-seed 7 gave the same last frame as the default seed")
endif()

# The first garden, with its pod spawner and crystals, repeats as well.
expect_same_runs("the garden" ga gb --scene scenes/stages/Garden01_01.scene.json --frames 360 --fixed-frame-time 0.033333 --size 180x320)

# The garden's victory replay, twice: the same win, the same saved record, the same last frame.
play_frame(${INPUT} 400 frames)
expect_same_runs("the victory replay" va vb --scene scenes/stages/Garden01_01.scene.json --frames ${frames} --fixed-frame-time 0.05 --size 180x320 --input-script ${INPUT})
foreach(n va vb)
    play_expect_log(${n} "Stage won: " "victory run ${n} did not win")
endforeach()
