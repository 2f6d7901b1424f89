# The first garden won by a replay: the creature bursts the pods over the floor and sweeps
# through their pollen and the crystal ring among them, which fills Seed A; it opens Seed A (the
# bloom drops spice fragments and the seed's filled event grows the spectra), sweeps pollen into
# the spectra and touches it. The log and the saved record show the victory and its rewards,
# crystals among them.
set(replay --scene scenes/stages/Garden01_01.scene.json --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT})
# Frames count as in the replay without the pod tip it taps closed.
foreach(f 140 290 400)
    play_frame(${INPUT} ${f} at${f})
endforeach()

# The creature held at the spectra it touched: a coloured garden with the creature, the spectra,
# Seed A's bloom and the spice fragments it dropped.
play_run(look --frames ${at290} ${replay} --screenshot ${OUT}/won.png)
play_check("the won garden's frame is nearly flat" colours ${OUT}/won.png 24)
play_expect_colour(${OUT}/won.png F4F1E8 12 20 "the creature")
play_expect_colour(${OUT}/won.png B79CFF 16 100 "the spectra at its size")
play_expect_colour(${OUT}/won.png FF9EC7 12 40 "Seed A's bloom")
play_expect_colour(${OUT}/won.png FFC24A 12 30 "the spice fragments")

# The sky is the palette's: the morning sky before Seed A opens, another one after.
play_run(early --frames ${at140} ${replay} --screenshot ${OUT}/early.png)
play_expect_colour(${OUT}/early.png CFE8DA 4 40000 "the morning sky before Seed A opens")
play_check("the sky did not change after Seed A opened" band ${OUT}/won.png 0 640 CFE8DA 4 2000)

# The whole replay, past the victory's closing delay: the log reports the win and its rewards.
play_run(run --frames ${at400} ${replay} --screenshot ${OUT}/end.png)
play_expect_log(run "Stage won: " "the replay did not win the garden")
play_refuse_log(run "Stage over: " "the won garden also ran out of time")
play_expect_log(run "Stage rewards: seed 0 -> [1-9][0-9]*, pollen 0 -> [1-9][0-9]*, crystal 0 -> [1-9][0-9]*, spectra 0 -> 1"
                "the victory's rewards (crystals among them) are not logged")

# The saved record: the stage counted as completed and its rewards in the inventory.
play_read_record(${OUT}/run record)
play_expect_record(record "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<spectra>1</spectra>"
                   "<seed>[1-9][0-9]*</seed>" "<pollen>[1-9][0-9]*</pollen>")
