# The comet terrace won by a replay: the creature fills Seed A and Seed B low down and flies into
# both (their bloom grows the low spectra), fills the spectra from the low terrace and dives into
# it from the sliding terrace. Re-found with
# tools/garden_replay_search.py --scenes scenes/stages/Garden03_01.scene.json when the content or
# the player changes.
# 600 frames of the replay without the first-contact tips it taps closed.
play_frame(${INPUT} 600 frames)
play_run(run --frames ${frames} --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden03_01.scene.json
         --input-script ${INPUT})
play_expect_log(run "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds" "the replay did not win the comet terrace")
play_expect_won_record(run terrace)
