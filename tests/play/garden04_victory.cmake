# The shield meadow won by a replay: the creature fills Seed A and Seed B by the floor (their
# bloom grows the spectra), sweeps pollen into the spectra and touches it. Re-found with
# tools/garden_replay_search.py --scenes scenes/stages/Garden04_01.scene.json when the content
# or the player changes.
# 600 frames of the replay without the first-contact tips it taps closed.
play_frame(${INPUT} 600 frames)
play_run(run --frames ${frames} --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden04_01.scene.json
         --input-script ${INPUT})
play_expect_log(run "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds" "the replay did not win the shield meadow")
play_expect_won_record(run meadow)
