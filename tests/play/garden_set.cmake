# The gardens after the first, each scene started on its own: it loads and runs without a warning
# or an error, the picture is opaque, and the ground fills the bottom edge (no band of sky under
# it, whose colour is the scene's first palette's background; the comet terrace's night sky is
# its reveal background, black until the creature flies).
foreach(entry Garden02_01:EEE4C4 Garden02_02:C8E8E0 Garden03_01:000000 Garden04_01:E0F0C8)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 scene)
    list(GET parts 1 sky)
    play_run(${scene} --frames 300 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/stages/${scene}.scene.json
             --screenshot ${OUT}/${scene}.png)
    play_expect_log(${scene} "Starting scene scenes/stages/${scene}.scene.json" "${scene} did not start")
    play_expect_log(${scene} "Stage atlas: [0-9]+ x [0-9]+ for [0-9]+ distance-field objects" "${scene} baked no rocks")
    play_refuse_log(${scene} "\\[(warning|error)\\][^\n]*" "${scene} logged a fault")
    play_check("${scene}: the picture is not opaque" opaque ${OUT}/${scene}.png)
    play_check("${scene}: the sky's colour is not on screen" colour ${OUT}/${scene}.png ${sky} 6 20000)
    play_check("${scene}: sky shows under the ground" band ${OUT}/${scene}.png 626 640 ${sky} 8 270)
endforeach()

# On the comet terrace the creature's flight paints a pale comet's trail into the night sky.
play_run(comet --frames 420 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/stages/Garden03_01.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/menu_launch.json --screenshot ${OUT}/comet.png)
play_refuse_log(comet "\\[(warning|error)\\][^\n]*" "the comet run logged a fault")
play_check_fails("a trail in the sky before any flight" colour ${OUT}/Garden03_01.png D4D4D4 12 1000)
play_expect_colour(${OUT}/comet.png D4D4D4 12 3000 "the comet's trail")

# The lantern hollow's second room lights its welcome lamps only for a player who has never
# finished a stage: lit on a record with no stage finished, dark once the shield meadow has been
# won in the same data folder (its replay's record). Both records have seen the pod tip, which
# would otherwise open over the lamps at the arrival.
play_check("the fixture record" store-record ${OUT}/lamps_fresh ${FIXTURES}/contact_tips_done.record)
play_run(lamps_fresh --frames 300 --fixed-frame-time 0.016666 --size 360x640 --data-dir ${OUT}/lamps_fresh
         --scene scenes/stages/Garden02_02.scene.json --screenshot ${OUT}/lamps_fresh.png)
play_refuse_log(lamps_fresh "Tip 'Pod Tip' opens" "the pod tip opened over the lamps")
play_expect_colour(${OUT}/lamps_fresh.png FF9F40 10 100 "the welcome lamps of a new player")
# 600 frames of the replay without the first-contact tips it taps closed.
play_frame(${CMAKE_CURRENT_LIST_DIR}/input/garden04_victory.json 600 won_frames)
play_run(lamps_won --frames ${won_frames} --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden04_01.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/garden04_victory.json)
play_expect_log(lamps_won "Stage won: " "the shield meadow's replay did not win, so no stage is finished")
play_run(lamps_after --frames 300 --fixed-frame-time 0.016666 --size 360x640 --data-dir ${OUT}/lamps_won
         --scene scenes/stages/Garden02_02.scene.json --screenshot ${OUT}/lamps_after.png)
play_refuse_log(lamps_after "\\[(warning|error)\\][^\n]*" "the second room after a win logged a fault")
play_refuse_log(lamps_after "Tip 'Pod Tip' opens" "the pod tip opened over the lamps")
play_check_fails("the welcome lamps after a finished stage" colour ${OUT}/lamps_after.png FF9F40 10 1)
