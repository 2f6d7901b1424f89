# Runs the sandbox stage headless and checks that its two palette swatches (gradation map 0
# column 12 and map 2 column 9 of the sandbox palette) show those palette colours.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 120 --fixed-frame-time 0.016666 --data-dir ${OUT}/data
                        --scene SandboxStage --screenshot ${OUT}/swatches.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
# Map 0 runs #401800 to #FFC040 (column 12: t = 0.8), map 2 #001040 to #60C0FF (column 9: t = 0.6).
# Frame 120: the stage has faded in from black and its camera has settled on the spawn point.
foreach(swatch "0.174;0.716;D99E33" "0.825;0.716;3A7AB3")
    list(GET swatch 0 x)
    list(GET swatch 1 y)
    list(GET swatch 2 colour)
    execute_process(COMMAND ${CHECK} pixel ${OUT}/swatches.png ${x} ${y} ${colour} 2
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the swatch at ${x}, ${y} is not the palette colour: ${out}${e}")
    endif()
endforeach()
