# The lantern hollow won in its second room: the replay fills seeds of the first room, leaves it
# through the scene teleporter, and wins at the second room's spectra with the timer carried.
# Re-found with tools/garden_replay_search.py --scenes
# scenes/stages/Garden02_01.scene.json,scenes/stages/Garden02_02.scene.json
# --goal scenes/stages/Garden02_02.scene.json --toward 12,72 when the content or the player changes.
# 900 frames of the replay without the first-contact tips it taps closed.
play_frame(${INPUT} 900 frames)
play_run(run --frames ${frames} --fixed-frame-time 0.05 --size 360x640 --scene scenes/stages/Garden02_01.scene.json
         --input-script ${INPUT})
play_expect_log(run "Stage continues in scenes/stages/Garden02_02.scene.json with [0-9.]+ s left"
                "the replay did not reach the second room")
play_expect_log(run "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds" "the replay did not win the lantern hollow")
string(FIND "${run_log}" "Stage continues in scenes/stages/Garden02_02" arrived)
string(FIND "${run_log}" "Stage won: " won)
if(won LESS arrived)
    message(FATAL_ERROR "the lantern hollow was won in its first room, before the crossing")
endif()
play_expect_won_record(run hollow)
