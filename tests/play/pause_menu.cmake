# The first garden's pause menu, tip window, restart with the intro card, and photo share,
# from one input script at 30 frames a second (720 x 1280), in one run with a screenshot at
# each step. The pictures folder is the one a user-dirs.dirs under the test's own HOME names.
file(MAKE_DIRECTORY ${OUT}/home/.config ${OUT}/home/Pictures)
file(WRITE ${OUT}/home/.config/user-dirs.dirs "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n")
set(common --scene scenes/stages/Garden01_01.scene.json --fixed-frame-time 0.033333 --input-script ${INPUT})
# Frames count as in the replay without the first-contact tips it taps closed (play_frame).
foreach(f 720)
    play_frame(${INPUT} ${f} at${f})
endforeach()
set(shots)
foreach(shot menu:75 tip:130 countdown:255 closed:270 card:400)
    string(REPLACE ":" ";" shot ${shot})
    list(GET shot 0 name)
    list(GET shot 1 frame)
    play_frame(${INPUT} ${frame} frame)
    list(APPEND shots --screenshot-at ${frame}:${OUT}/${name}.png)
endforeach()
play_run(run --frames ${at720} ${common} ${shots} --screenshot ${OUT}/photo.png)

# Frame 60 taps the pause button: the menu's panel and its restart button show.
play_expect_log(run "A HUD menu opened; the game is paused" "the pause button did not open the pause menu")
play_check("the pause menu's panel" pixel ${OUT}/menu.png 90 760 22313F 8)
play_check("the pause menu's restart button" pixel ${OUT}/menu.png 130 1004 F2C94C 8)

# A tap on the effects slider and one on the next language are stored; how to play opens the
# tip window, whose buttons wait for the countdown.
play_check("the stored preferences" preferences-text ${OUT}/run ${OUT}/run.preferences)
file(READ ${OUT}/run.preferences preferences)
if(NOT preferences MATCHES "<sfxVolume>0.2</sfxVolume>" OR NOT preferences MATCHES "<language>1</language>")
    message(FATAL_ERROR "the slider move or the language step is not in the stored preferences:\n${preferences}")
endif()
play_check("the tip window's panel" pixel ${OUT}/tip.png 640 450 22313F 8)

play_check("the countdown's bar" pixel ${OUT}/tip.png 110 588 F2C94C 10)
play_check_fails("a tip button during the countdown" pixel ${OUT}/tip.png 472 613 F2C94C 10)

# After the five seconds the close button shows; a tap on it closes the window.
play_check("the tip's close button after the countdown" pixel ${OUT}/countdown.png 440 575 F2C94C 10)
play_check_fails("the tip window after its close button" pixel ${OUT}/closed.png 110 588 F2C94C 40)

# Restart shows the intro card with the garden's name, and continue starts the garden again.
play_check("the intro card" pixel ${OUT}/card.png 40 640 101820 6)
play_expect_log(run "paused.*The intro card ends; the stage starts" "continue did not start the garden again")

# The photo button, then share: the picture is kept and the pause menu follows.
play_expect_log(run "The intro card ends; the stage starts.*The photo was saved to ([^\n]*Pictures/Tamsel-[0-9-]+\\.png)" "the photo was not saved")
set(picture "${CMAKE_MATCH_1}")
if(NOT EXISTS "${picture}")
    message(FATAL_ERROR "the kept photo ${picture} is missing")
endif()
play_check("the pause menu after sharing" pixel ${OUT}/photo.png 130 1004 F2C94C 8)
