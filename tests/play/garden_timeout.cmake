# The first garden, opened by default and left alone: the creature lands in a coloured garden,
# and the stage timer runs out into the game over, which the log reports.

# A frame some seconds in: many colours, and the creature's pale body among them.
play_run(look --frames 300 --fixed-frame-time 0.033333 --size 360x640 --screenshot ${OUT}/garden.png)
play_expect_log(look "Starting scene scenes/stages/Garden01_01.scene.json" "the game did not open the first garden by default")
play_check("the garden frame is nearly flat" colours ${OUT}/garden.png 24)
play_expect_colour(${OUT}/garden.png F4F1E8 12 20 "the creature")

# Left alone for longer than its 1:30 timer.
play_run(run --frames 2500 --fixed-frame-time 0.05 --size 180x320)
play_expect_log(run "Stage over: " "the garden's timer did not run out into the game over")
play_refuse_log(run "Stage won" "a garden left alone was won")
play_check("the saved record after the game over" record ${OUT}/run)
# The game over is saved as a finished attempt that won nothing.
play_read_record(${OUT}/run record)
play_expect_record(record "<unlockedProgress>" "<spectra>0</spectra>" "<lifetimeStagesCompleted>0</lifetimeStagesCompleted>")
