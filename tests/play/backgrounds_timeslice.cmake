# The time slice, headless, on the generated clip of numbered colours as the camera: after 3 s
# the strips show frames of different ages, so several of the clip's colours lie in bands.
play_run(slice --frames 180 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/TimeSlice.scene.json
         --camera ${CLIP} --screenshot ${OUT}/slice.png)
set(seen 0)
foreach(colour E53939 E57939 E5BA39 CFE539 8FE539 4EE539 39E564 39E5A4)
    execute_process(COMMAND ${CHECK} colour ${OUT}/slice.png ${colour} 40 800 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        math(EXPR seen "${seen} + 1")
    endif()
endforeach()
if(seen LESS 3)
    message(FATAL_ERROR "the strips show ${seen} of the clip's frame colours, wanted 3 or more")
endif()
play_run(tunnel --frames 60 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Tunnel.scene.json
         --screenshot ${OUT}/tunnel.png)
play_expect_colour(${OUT}/tunnel.png FAFAFA 12 100 "a tunnel piece's pale dots")
