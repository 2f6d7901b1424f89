# The lantern hollow won in its second room: the replay fills seeds of the first room, leaves it
# through the scene teleporter, and wins at the second room's spectra with the timer carried.
# Re-found with tools/garden_replay_search.py --scenes
# scenes/stages/Garden02_01.scene.json,scenes/stages/Garden02_02.scene.json
# --goal scenes/stages/Garden02_02.scene.json --toward 12,72 when the content or the player changes.
play_run(run --frames 900 --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden02_01.scene.json
         --input-script ${INPUT})
play_expect_log(run "Stage continues in scenes/stages/Garden02_02.scene.json with [0-9.]+ s left"
                "the replay did not reach the second room")
play_expect_log(run "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds" "the replay did not win the lantern hollow")
string(FIND "${run_log}" "Stage continues in scenes/stages/Garden02_02" arrived)
string(FIND "${run_log}" "Stage won: " won)
if(won LESS arrived)
    message(FATAL_ERROR "the lantern hollow was won in its first room, before the crossing")
endif()
play_refuse_log(run "Stage over: " "the won hollow also ran out of time")
play_refuse_log(run "\\[(warning|error)\\][^\n]*" "the won hollow logged a fault")
play_expect_log(run "Stage rewards: seed 0 -> ([1-9][0-9]*), pollen 0 -> ([1-9][0-9]*), crystal 0 -> ([0-9]+), spectra 0 -> 1"
                "the victory's rewards are not logged")
set(seeds ${CMAKE_MATCH_1})
set(pollen ${CMAKE_MATCH_2})
set(crystals ${CMAKE_MATCH_3})

# The saved record: the stage counted as completed and exactly the logged rewards in the inventory.
play_read_record(${OUT}/run record)
play_expect_record(record "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<spectra>1</spectra>"
                   "<seed>${seeds}</seed>" "<pollen>${pollen}</pollen>" "<crystal>${crystals}</crystal>")
