# The comet terrace won by a replay: the creature fills seeds that grow one of its two spectras,
# sweeps pollen into it and touches it. Re-found with tools/garden_replay_search.py --scenes
# scenes/stages/Garden03_01.scene.json when the content or the player changes.
play_run(run --frames 2400 --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden03_01.scene.json
         --input-script ${INPUT})
play_expect_log(run "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds" "the replay did not win the comet terrace")
play_refuse_log(run "Stage over: " "the won terrace also ran out of time")
play_refuse_log(run "\\[(warning|error)\\][^\n]*" "the won terrace logged a fault")
play_expect_log(run "Stage rewards: seed 0 -> ([1-9][0-9]*), pollen 0 -> ([1-9][0-9]*), crystal 0 -> ([0-9]+), spectra 0 -> 1"
                "the victory's rewards are not logged")
set(seeds ${CMAKE_MATCH_1})
set(pollen ${CMAKE_MATCH_2})
set(crystals ${CMAKE_MATCH_3})

# The saved record: the stage counted as completed and exactly the logged rewards in the inventory.
play_read_record(${OUT}/run record)
play_expect_record(record "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<spectra>1</spectra>"
                   "<seed>${seeds}</seed>" "<pollen>${pollen}</pollen>" "<crystal>${crystals}</crystal>")
