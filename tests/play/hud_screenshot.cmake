# Runs the sandbox stage headless twice and checks the HUD drawn over it. At 720 x 1280 the
# timer bar's fill (#F2C94C) spans x 45..603 at y 37..71 (from the top) as far as the time left
# reaches; the pause button sits at 632..696 x 22..86. The second run taps the pause button
# at frame 60: the pause menu's Continue button (#F2C94C, 230..490 x 660..744) shows, the HUD's
# parts are hidden and the game is paused.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --frames 150 --fixed-frame-time 0.016666 --data-dir ${OUT}/data
                        --scene SandboxStage --screenshot ${OUT}/hud.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
function(expect_pixel png x y colour tolerance)
    execute_process(COMMAND ${CHECK} pixel ${png} ${x} ${y} ${colour} ${tolerance}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${png}: ${out}${e}")
    endif()
endfunction()
function(expect_not_pixel png x y colour tolerance)
    execute_process(COMMAND ${CHECK} pixel ${png} ${x} ${y} ${colour} ${tolerance}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${png}: ${out} where it should not be")
    endif()
endfunction()
# The fill from the bar's left end over most of its length (the stage's 18 seconds have only
# begun), and nothing of it below the bar.
expect_pixel(${OUT}/hud.png 80 54 F2C94C 6)
expect_pixel(${OUT}/hud.png 200 42 F2C94C 6)
expect_not_pixel(${OUT}/hud.png 360 84 F2C94C 20)
# The pause sign's left bar is white.
expect_pixel(${OUT}/hud.png 657 54 FFFFFF 12)

file(WRITE ${OUT}/tap.json
     "{\"events\": [{\"frame\": 60, \"phase\": \"down\", \"x\": 664, \"y\": 1226},
                   {\"frame\": 62, \"phase\": \"up\", \"x\": 664, \"y\": 1226}]}")
execute_process(COMMAND ${EXE} --headless --frames 150 --fixed-frame-time 0.016666 --data-dir ${OUT}/data2
                        --scene SandboxStage --input-script ${OUT}/tap.json --screenshot ${OUT}/paused.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "A HUD menu opened; the game is paused")
    message(FATAL_ERROR "the pause button did not pause the game:\n${err}")
endif()
expect_pixel(${OUT}/paused.png 250 702 F2C94C 6)
expect_not_pixel(${OUT}/paused.png 80 54 F2C94C 40)
