# The light catcher at the end of the strip, from a record with the tutorial done and a stored
# colour set (red, green, blue): six flicks bring the strip to the last slot (they end at frame
# 606; the strip rests on the panel about half a second later), where the panel samples the
# camera, a still clip.
get_filename_component(inputs ${INPUT} DIRECTORY)
set(common --size 360x640 --fixed-frame-time 0.016666 --scene scenes/LevelSelect.scene.json)
file(READ ${FIXTURES}/level_select_spices.record spices)
string(REPLACE "<charges>0</charges>" "<charges>2</charges>" two_charges "${spices}")
file(WRITE ${OUT}/two_charges.record "${two_charges}")
foreach(run catch tips reward)
    set(record ${FIXTURES}/level_select_spices.record)
    if(run STREQUAL "reward")
        set(record ${OUT}/two_charges.record)
    endif()
    play_check("the fixture record" store-record ${OUT}/${run} ${record})
    play_check("the stored colours" light-colours ${OUT}/${run} 0 3 5)
endforeach()

# Half pure red, half grey: a few seconds later the red bar is part-filled beside the camera
# view, and the green and blue bars have not moved.
set(red ${FIXTURES}/light_catcher_red.y4m)
play_run(catch ${common} --input-script ${INPUT} --camera ${red} --frames 800 --screenshot ${OUT}/catch.png)
play_check("the camera view's red half" pixel ${OUT}/catch.png 100 200 FF0000 16)
play_check("the camera view's grey half" pixel ${OUT}/catch.png 250 200 808080 16)
play_check("the red bar's filled part" pixel ${OUT}/catch.png 110 360 FF3B30 12)
play_check("the red bar's empty end" pixel ${OUT}/catch.png 265 360 0C141C 12)
play_check("the green bar, empty" pixel ${OUT}/catch.png 110 395 0C141C 12)
play_check("the blue bar, empty" pixel ${OUT}/catch.png 110 430 0C141C 12)

# The tips button at frame 700: the tip window shows, and the red bar stands where it was.
play_run(tips ${common} --input-script ${inputs}/light_catcher_tips.json --camera ${red} --frames 900
         --screenshot ${OUT}/tips.png)
play_expect_log(tips "Light catcher: tips opened" "the tips button did nothing")
play_check("the tip's title" colour ${OUT}/tips.png F2C94C 16 300)
play_check("the red bar's part from before the tip" pixel ${OUT}/tips.png 120 360 FF3B30 12)
play_check("the red bar, held while the tip is open" pixel ${OUT}/tips.png 180 360 0C141C 12)

# Thirds of red, green and blue fill all three bars: with two charges already caught, the third
# shows the present, and its tap at frame 1150 opens the bag's presentation. The charge is
# saved; no notification service runs here, so the notice is skipped with a line.
play_run(reward ${common} --input-script ${inputs}/light_catcher_reward.json
         --camera ${FIXTURES}/light_catcher_rgb.y4m --frames 1400 --screenshot ${OUT}/reward.png)
play_check("the bag's presentation" pixel ${OUT}/reward.png 20 620 1F4A3A 10)
play_expect_log(reward "Light catcher: no notification service; the ready-again notice is skipped"
                "the absent notice service was not told")
play_read_record(${OUT}/reward record)
play_expect_record(record "<charges>0</charges>[ \n]*<nextChargeCount>3"
                   "<resetTimeBinary>-?[1-9]")
