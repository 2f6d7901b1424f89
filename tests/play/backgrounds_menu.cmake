# The menu background and the small backgrounds, headless. At rest on the ground the camera is
# in the first colour band, so the backdrop shows that band's background colour and the band
# its foreground; a tap puts a ripple ring on it. A launch carries the camera up into the next
# band, whose colours show while the player is high (the shot is taken a second after the
# launch, before the fall brings the camera back down). Taps on the drops scene bloom drops in their colours; the
# gravity backdrop shows its drifting specks.
play_run(menu_rest --frames 150 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Menu.scene.json
         --input-script ${TAP} --screenshot ${OUT}/menu_rest.png)
play_expect_colour(${OUT}/menu_rest.png 3B2A5C 16 4000 "the first band's background colour")
play_expect_colour(${OUT}/menu_rest.png F2A65A 24 4000 "the first band's foreground colour")
play_check_fails("the second band's colours at rest" colour ${OUT}/menu_rest.png 5AC8B4 16 2000)
play_run(menu_flight --frames 240 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Menu.scene.json
         --input-script ${INPUT} --screenshot ${OUT}/menu_flight.png)
play_expect_log(menu_flight "player Flying" "the player never took off")
play_expect_colour(${OUT}/menu_flight.png 1F3F5F 16 4000 "the second band's background colour")
play_expect_colour(${OUT}/menu_flight.png 5AC8B4 24 4000 "the second band's foreground colour")
play_check_fails("the first band's background colour high up" colour ${OUT}/menu_flight.png 3B2A5C 16 2000)
play_run(drops --frames 100 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Drops.scene.json
         --input-script ${DROPS} --screenshot ${OUT}/drops.png)
# The drops fade over their lifetime, so their colours show darker on the black backdrop.
set(seen 0)
foreach(colour FF6F61 2EC4B6 FFC93C)
    execute_process(COMMAND ${CHECK} colour ${OUT}/drops.png ${colour} 64 300 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        math(EXPR seen "${seen} + 1")
    endif()
endforeach()
if(seen LESS 2)
    message(FATAL_ERROR "the drops show ${seen} of their three colours, wanted 2 or more")
endif()
play_run(gravity --frames 90 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Gravity.scene.json
         --screenshot ${OUT}/gravity.png)
# A speck is a soft glow: its middle shows the near layer's tint FFE9B8 at about two-thirds.
play_expect_colour(${OUT}/gravity.png A08C70 40 100 "the near layer's specks")
set(seen 0)
# Any of the clip's sixteen hues: the panel starts playing once the clip is prepared.
foreach(colour E53939 E57939 E5BA39 CFE539 8FE539 4EE539 39E564 39E5A4
               39E5E5 39A4E5 3964E5 4E39E5 8F39E5 CF39E5 E539BA E53979)
    execute_process(COMMAND ${CHECK} colour ${OUT}/gravity.png ${colour} 40 2000 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        math(EXPR seen "${seen} + 1")
    endif()
endforeach()
if(seen LESS 1)
    message(FATAL_ERROR "the video panel shows none of the clip's colours")
endif()
