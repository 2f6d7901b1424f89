# The painted backgrounds, headless: a stroke on the reveal background leaves a red trail (the
# first stroke's colour) on black; a smear across the warp background drags its artwork.
play_run(reveal --frames 90 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Reveal.scene.json
         --input-script ${INPUT} --screenshot ${OUT}/reveal.png)
play_expect_colour(${OUT}/reveal.png FF0000 70 300 "the red stroke")
play_check_fails("the reveal background painted outside its stroke's colour" colour ${OUT}/reveal.png 00FF00 60 20)
play_run(warp_still --frames 90 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Warp.scene.json
         --screenshot ${OUT}/warp_still.png)
play_run(warp --frames 90 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/backgrounds/Warp.scene.json
         --input-script ${SMEAR} --screenshot ${OUT}/warp.png)
play_expect_colour(${OUT}/warp.png FAFAFA 12 400 "the artwork's pale dots")
file(SHA256 ${OUT}/warp_still.png still)
file(SHA256 ${OUT}/warp.png smeared)
if(still STREQUAL smeared)
    message(FATAL_ERROR "the smear left the warp background as it was")
endif()
