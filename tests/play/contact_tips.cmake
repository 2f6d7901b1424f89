# The player's first-contact tips in the first garden, on the bounds replay: a pod dropping onto
# the resting creature opens the pod tip, the first seed the creature reaches opens the seed tip.
# Each window holds the game until the replay taps its close button after the countdown.
set(replay --scene scenes/stages/Garden01_01.scene.json --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT})
play_frame(${INPUT} 640 frames)

play_run(run ${replay} --frames ${frames})
play_expect_log(run "Tip 'Pod Tip' opens at frame [0-9]+.*Tip 'Pod Tip' closed.*Tip 'Seed Tip' opens at frame ([0-9]+)"
                "the pod tip and then the seed tip did not open")
set(opened ${CMAKE_MATCH_1})
play_expect_log(run "Tip 'Seed Tip' closed at frame ([0-9]+)" "the seed tip was not tapped closed")
set(closed ${CMAKE_MATCH_1})
# Its buttons wait 5 s (100 frames), so no tap can close it sooner.
math(EXPR shown "${closed} - ${opened}")
if(shown LESS 100)
    message(FATAL_ERROR "the seed tip closed ${shown} frames after it opened, before its countdown was over")
endif()
play_refuse_log(run "\\[(warning|error)\\][^\n]*" "the tips logged a fault")

# Half-way through the countdown: the panel (the button row still hidden), its bar half filled,
# no button, the HUD hidden.
math(EXPR half "${opened} + 50")
play_run(counting ${replay} --frames ${half} --screenshot ${OUT}/counting.png)
play_check("the tip's panel" pixel ${OUT}/counting.png 60 250 22313F 14)
play_check("the countdown's bar, filled on the left" pixel ${OUT}/counting.png 60 302 F2C94C 10)
play_check_fails("the countdown's bar, full on the right" pixel ${OUT}/counting.png 250 302 F2C94C 40)
play_check_fails("the close button during the countdown" pixel ${OUT}/counting.png 165 295 F2C94C 10)
play_check_fails("the HUD's pause button under the tip" pixel ${OUT}/counting.png 330 27 FFFFFF 10)

# After the countdown: the close button the replay taps, under the panel's text.
math(EXPR ready "${opened} + 101")
play_run(ready ${replay} --frames ${ready} --screenshot ${OUT}/ready.png)
play_check("the tip's close button after the countdown" pixel ${OUT}/ready.png 165 295 F2C94C 10)

# A few frames after the tap the window is gone, the HUD is back and the garden plays on.
math(EXPR after "${closed} + 5")
play_run(after ${replay} --frames ${after} --screenshot ${OUT}/after.png)
play_check_fails("the tip's close button after the tap" pixel ${OUT}/after.png 165 295 F2C94C 10)
play_check_fails("the tip's panel after the tap" pixel ${OUT}/after.png 60 250 22313F 6)
play_check("the HUD's pause button after the tap" pixel ${OUT}/after.png 330 27 FFFFFF 10)

# A record with both tips' keys achieved: neither tip opens, and nothing stops the garden.
play_check("the fixture record" store-record ${OUT}/done ${FIXTURES}/contact_tips_done.record)
play_run(done ${replay} --frames ${frames} --data-dir ${OUT}/done --screenshot ${OUT}/done.png)
play_refuse_log(done "Tip '(Seed|Pod) Tip' opens" "a tip whose key the record holds opened")
play_check_fails("a tip window with the tips done" pixel ${OUT}/done.png 60 250 22313F 6)
