# Runs the sandbox stage headless and checks that its two palette swatches (gradation map 0
# column 12 and map 2 column 9 of the sandbox palette) show those palette colours.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 150 --fixed-frame-time 0.016666 --data-dir ${OUT}/data
                        --scene SandboxStage --screenshot ${OUT}/swatches.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
# Map 0 runs #401800 to #FFC040 (column 12: t = 0.8), map 2 #001040 to #60C0FF (column 9: t = 0.6);
# each swatch covers about 50 x 50 pixels wherever the camera has moved.
foreach(colour D99E33 3A7AB3)
    execute_process(COMMAND ${CHECK} colour ${OUT}/swatches.png ${colour} 2 1500
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "no swatch of the palette colour ${colour}: ${out}${e}")
    endif()
endforeach()
