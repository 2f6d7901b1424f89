# The first garden, opened and left alone: the creature lands in a coloured garden,
# and the stage timer runs out into the game over, which the log reports. Left alone but for the
# taps that close the pod tip a dropping pod opens (one script for each frame time: LOOK, LATE
# and INPUT); frames count as if the tip had not held the game.
play_frame(${LOOK} 300 look_frames)
play_frame(${LATE} 1200 late_frames)
play_frame(${INPUT} 2500 run_frames)

# A frame some seconds in: many colours, and the creature's pale body among them.
play_run(look --scene scenes/stages/Garden01_01.scene.json --frames ${look_frames} --fixed-frame-time 0.033333 --size 360x640
         --input-script ${LOOK} --screenshot ${OUT}/garden.png)
play_expect_log(look "Starting scene scenes/stages/Garden01_01.scene.json" "the game did not open the first garden")
play_check("the garden frame is nearly flat" colours ${OUT}/garden.png 24)
play_expect_colour(${OUT}/garden.png F4F1E8 12 20 "the creature")

# What a player sees first: an opaque picture, the ground along the bottom edge with no band of
# sky under it, and HUD texts that stand out from what is right around them (4.5:1 at least).
play_check("the garden frame is not opaque" opaque ${OUT}/garden.png)
play_check("sky shows under the ground" band ${OUT}/garden.png 626 640 CFE8DA 8 270)
play_check("the timer cannot be read" contrast ${OUT}/garden.png 0 10 330 50 FFFFFF 24 4.5)
play_check("the pollen counter cannot be read" contrast ${OUT}/garden.png 10 44 110 78 FFFFFF 24 4.5)
play_check("the seed counter cannot be read" contrast ${OUT}/garden.png 110 44 190 78 FFFFFF 24 4.5)
play_check("the crystal counter cannot be read" contrast ${OUT}/garden.png 190 44 260 78 FFFFFF 24 4.5)

# With a minute left: the banner saying so, readable, and the ring that closes in on the
# spectra (D7C9FF, none a few seconds before).
play_frame(${INPUT} 640 minute_frames)
play_frame(${INPUT} 600 before_frames)
play_run(minute --scene scenes/stages/Garden01_01.scene.json --frames ${minute_frames} --fixed-frame-time 0.05 --size 360x640
         --input-script ${INPUT} --screenshot ${OUT}/minute.png)
play_run(before --scene scenes/stages/Garden01_01.scene.json --frames ${before_frames} --fixed-frame-time 0.05 --size 360x640
         --input-script ${INPUT} --screenshot ${OUT}/before.png)
play_check("the minute-left banner cannot be read" contrast ${OUT}/minute.png 60 125 300 170 FFE38A 24 4.5)
play_check_fails("a minute-left banner before the last minute" contrast ${OUT}/before.png 60 125 300 170 FFE38A 24 4.5)
play_expect_colour(${OUT}/minute.png D7C9FF 10 1000 "the ring pointing at the spectra")
play_check_fails("the spectra's ring before the last minute" colour ${OUT}/before.png D7C9FF 10 1)

# 1,200 frames in, with the last seconds counting down: the ground still along the bottom, the
# countdown readable and up under the HUD, clear of the creature resting on the floor.
play_run(late --scene scenes/stages/Garden01_01.scene.json --frames ${late_frames} --fixed-frame-time 0.07 --size 360x640
         --input-script ${LATE} --screenshot ${OUT}/countdown.png)
play_check("sky shows under the ground late in the stage" band ${OUT}/countdown.png 626 640 CFE8DA 8 270)
play_check("the countdown cannot be read" contrast ${OUT}/countdown.png 80 90 280 200 FFFFFF 24 4.5)
play_check("the creature is under the countdown" band ${OUT}/countdown.png 90 200 F4F1E8 6 0)

# Left alone for longer than its 1:30 timer.
play_run(run --scene scenes/stages/Garden01_01.scene.json --frames ${run_frames} --fixed-frame-time 0.05 --size 180x320
         --input-script ${INPUT})
play_expect_log(run "Stage over: " "the garden's timer did not run out into the game over")
play_refuse_log(run "Stage won" "a garden left alone was won")
play_check("the saved record after the game over" record ${OUT}/run)
# The game over is saved as a finished attempt that won nothing.
play_read_record(${OUT}/run record)
play_expect_record(record "<unlockedProgress>" "<spectra>0</spectra>" "<lifetimeStagesCompleted>0</lifetimeStagesCompleted>")
