# Free play from the pause menu: with a record in which the first garden was entered and has a
# free-play best, the pause menu's garden collection lists it with its best time and seeds, and
# a tap on its row starts the garden again in free play.
set(common --size 720x1280 --fixed-frame-time 0.033333 --scene scenes/stages/Garden01_01.scene.json
           --input-script ${INPUT})
foreach(run list start)
    play_check("the fixture record" store-record ${OUT}/${run} ${FIXTURES}/level_select_spices.record)
endforeach()

# Frame 60 opens the pause menu, 80 its garden collection.
play_run(list --frames 100 ${common} --screenshot ${OUT}/list.png)
play_check("the garden's row" pixel ${OUT}/list.png 160 420 2E4358 10)
play_expect_colour(${OUT}/list.png F2C94C 16 300 "the best time in the row")
play_refuse_log(list "Free play:" "free play started before the row was tapped")

# Frame 110 taps the row: the garden loads again in free play, from its first variation's scene.
play_run(start --frames 250 ${common})
play_expect_log(start "Free play: [^\n]* from scenes/stages/Garden01_01" "the row did not start the garden")
play_expect_log(start "Stage atlas[^\n]*\n(.*\n)*.*Stage atlas" "the garden was not loaded again")
