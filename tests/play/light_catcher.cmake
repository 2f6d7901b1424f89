# The light catcher at the end of the strip: from a record with the tutorial done and a stored
# colour set (red, green, blue), six flicks bring the strip to the last slot, where the panel
# samples the camera, here a clip of half pure red and half grey. A few seconds later the red
# bar is part-filled beside the camera view and the green and blue bars have not moved.
set(clip ${FIXTURES}/light_catcher_red.y4m)
play_check("the fixture record" store-record ${OUT}/catch ${FIXTURES}/level_select_spices.record)
play_check("the stored colours" light-colours ${OUT}/catch 0 3 5)

# The flicks end at frame 606; the strip rests on the panel about half a second later.
play_run(catch --size 360x640 --fixed-frame-time 0.016666 --scene scenes/LevelSelect.scene.json
         --input-script ${INPUT} --camera ${clip} --frames 800 --screenshot ${OUT}/catch.png)
play_check("the camera view's red half" pixel ${OUT}/catch.png 100 200 FF0000 16)
play_check("the camera view's grey half" pixel ${OUT}/catch.png 250 200 808080 16)
play_check("the red bar's filled part" pixel ${OUT}/catch.png 110 360 FF3B30 12)
play_check("the red bar's empty end" pixel ${OUT}/catch.png 265 360 0C141C 12)
play_check("the green bar, empty" pixel ${OUT}/catch.png 110 395 0C141C 12)
play_check("the blue bar, empty" pixel ${OUT}/catch.png 110 430 0C141C 12)
