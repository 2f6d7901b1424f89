# Runs the sandbox stage headless for 1300 frames with pollen released into it, then checks
# that the seeds took pollen in, that a full seed opened and grew the hidden spectra, that the
# player entered the bloom's trigger area there, that the stage's 18 s timer ran out into the
# game over and that the run left a saved record that loads back, with no effect pool
# complaining; a second, shorter run on that record shows the pollen in its last frame, and the
# badge whose progress key the bloom's events achieved in the first run.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(run_args --headless --frames 1300 --fixed-frame-time 0.016666 --data-dir ${OUT}/data --size 360x640
             --scene scenes/SandboxStage.scene.json)
execute_process(COMMAND ${EXE} ${run_args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "Starting scene scenes/SandboxStage.scene.json")
    message(FATAL_ERROR "the game did not open the sandbox stage\n${err}")
endif()

# The stage monitor reports every seed now and then; the first and the last report compared.
string(REGEX MATCHALL "seed '[^']+' holds [0-9]+" reports "${err}")
list(LENGTH reports count)
if(count LESS 6)
    message(FATAL_ERROR "too few seed reports (${count})\n${err}")
endif()
set(first_total 0)
set(last_total 0)
math(EXPR last_start "${count} - 3")
set(i 0)
foreach(r ${reports})
    string(REGEX REPLACE ".* holds ([0-9]+)" "\\1" n "${r}")
    if(i LESS 3)
        math(EXPR first_total "${first_total} + ${n}")
    endif()
    if(NOT i LESS last_start)
        math(EXPR last_total "${last_total} + ${n}")
    endif()
    math(EXPR i "${i} + 1")
endforeach()
if(NOT last_total GREATER first_total OR NOT last_total GREATER 0)
    message(FATAL_ERROR "the seeds' pollen did not rise (first ${first_total}, last ${last_total})\n${err}")
endif()

if(NOT err MATCHES "touched seed 'Seed A'")
    message(FATAL_ERROR "no seed filled up and opened\n${err}")
endif()
# The effects replay from their pools all run long: none may be stuck or keep its pool growing.
if(err MATCHES "never returns to its pool|does the effect ever|Particle pool: the template")
    message(FATAL_ERROR "an effect pool complained\n${err}")
endif()
if(NOT err MATCHES "entered trigger 'Bloom Trigger'")
    message(FATAL_ERROR "the player never entered the bloom's trigger area\n${err}")
endif()
string(REGEX MATCHALL "spectra 'Spectra' grown [0-9.]+" grown "${err}")
list(GET grown -1 last_grown)
if(NOT last_grown MATCHES "grown 1.00")
    message(FATAL_ERROR "the opened seed did not grow the spectra (${last_grown})\n${err}")
endif()
if(NOT err MATCHES "stage GameOver with 0.0 s left")
    message(FATAL_ERROR "the stage timer did not run out into the game over\n${err}")
endif()

execute_process(COMMAND ${CHECK} record ${OUT}/data RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the saved record: ${out}${e}")
endif()

# A second run starts on the record the first one left, without setting it aside; its last
# frame, before the timer runs out, shows the pollen.
execute_process(COMMAND ${EXE} --headless --frames 600 --fixed-frame-time 0.016666 --data-dir ${OUT}/data --size 360x640 --scene SandboxStage
                        --screenshot ${OUT}/sandbox.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the second run exited with ${rc}\n${err}")
endif()
if(err MATCHES "saved progress cannot be used|_BACKUP")
    message(FATAL_ERROR "the second run could not read the saved record\n${err}")
endif()
execute_process(COMMAND ${CHECK} pollen ${OUT}/sandbox.png 200 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot shows no pollen: ${out}${e}")
endif()
execute_process(COMMAND ${CHECK} colour ${OUT}/sandbox.png FFD24A 10 100 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the progress badge is not shown on the record's second run: ${out}${e}")
endif()
