# The spice panel before a garden: from a record with the tutorial done and six spices, a tap
# on the resting gate opens the panel on its swaying plant after the tap animation; a tap on
# the best-stocked spice puts it into the first slot.
set(common --size 360x640 --fixed-frame-time 0.016666 --scene scenes/LevelSelect.scene.json --input-script ${INPUT})
foreach(run open chosen)
    play_check("the fixture record" store-record ${OUT}/${run} ${FIXTURES}/level_select_spices.record)
endforeach()

# Frame 300 taps the gate; 1.5 s later the panel is up, its slots empty.
play_run(open --frames 410 ${common} --screenshot ${OUT}/open.png)
play_check("the panel's first spice" pixel ${OUT}/open.png 45 330 F2C94C 12)
play_check("the panel's start button" colour ${OUT}/open.png 4CC38A 10 4000)
play_check("the plant below the panel" colour ${OUT}/open.png 94D070 40 300)
play_check_fails("a filled slot before any choice" pixel ${OUT}/open.png 63 150 F2C94C 12)

# Frame 420 taps the first spice: it stands in slot 0, the other slots stay empty.
play_run(chosen --frames 460 ${common} --screenshot ${OUT}/chosen.png)
play_check("the chosen spice in slot 0" pixel ${OUT}/chosen.png 63 150 F2C94C 12)
play_check_fails("a second filled slot" pixel ${OUT}/chosen.png 140 140 F2C94C 12)
