# The tutorial opened directly (it counts as the first tutorial) and won by a replay that
# bursts the pods over the spawn, carries their pollen into the spectra and touches it. The
# saved record holds the tutorial-complete key, one spectra and the starter gift (one use of
# each gift ability); the result screen opens in tutorial mode 3 s of real time later.
set(replay --scene scenes/stages/Tutorial.scene.json --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT})
# Frames count as in the replay without the first-contact tips it taps closed.
foreach(f 280 330)
    play_frame(${INPUT} ${f} replay_${f})
endforeach()

# The spectra is reached between frames 226 and 230: 2.5 s later the result is not up yet.
play_run(early --frames ${replay_280} ${replay})
play_expect_log(early "TUTORIAL COUNT: 0" "the replay did not reach the spectra")
play_refuse_log(early "Stage won \\(tutorial\\)" "the result opened before 3 s had passed")

play_run(run --frames ${replay_330} ${replay} --screenshot ${OUT}/result.png)
play_expect_log(run "TUTORIAL COUNT: 0" "the replay did not reach the spectra")
play_refuse_log(run "Stage won: " "the tutorial ran the timed stage's victory")
play_expect_log(run "Tutorial: starter gift 5B1A0001 \\(3 fragments\\)" "no starter gift of the first gift ability")
play_expect_log(run "Tutorial: starter gift 5B1A0002 \\(3 fragments\\)" "no starter gift of the second gift ability")
play_expect_log(run "Stage won \\(tutorial\\)" "the result screen did not open in tutorial mode")

play_check("the result screen's frame is nearly flat" colours ${OUT}/result.png 12)

play_read_record(${OUT}/run record)
play_expect_record(record "<spectra>1</spectra>" "<seed>0</seed>" "<pollen>0</pollen>" "<crystal>0</crystal>"
                   "<value>1528430593</value>[ \n]*</id>[ \n]*<value>3</value>"
                   "<value>1528430594</value>[ \n]*</id>[ \n]*<value>3</value>")
play_expect_tutorial_complete(record)
