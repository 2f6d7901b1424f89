# The sandbox stage's guide creature, from one input script at 60 frames a second: the creature
# sits near where the player lands and shows its balloon once the player has stayed a second;
# a tap on it opens its speech (two pages, each with its five-second countdown, then next and
# close on the window's button); the crystals it leaves fly out around it, and the stage's
# 18 s timer, held while the tip was open, runs out afterwards.
set(common --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxStage.scene.json --input-script ${INPUT})
# Frames count as in the replay without the first-contact tips it taps closed.
foreach(f 300 400 960 1040 1950)
    play_frame(${INPUT} ${f} common_${f})
endforeach()

play_run(balloon --frames ${common_300} ${common} --screenshot ${OUT}/balloon.png)
play_expect_log(balloon "Guide creature 'Guide Nimbit' shows its balloon" "the creature never showed its balloon")
play_check("the balloon over the creature" pixel ${OUT}/balloon.png 215 272 FFFFFF 8)

play_run(tip --frames ${common_400} ${common} --screenshot ${OUT}/tip.png)
play_expect_log(tip "Guide creature 'Guide Nimbit' speaks as 'Vesk'" "the tap on the creature did not open its speech")
play_check("the speech window's panel" pixel ${OUT}/tip.png 40 300 22313F 8)

# Just before the close button, and a second after it: the reward's crystals.
play_run(open --frames ${common_960} ${common} --screenshot ${OUT}/open.png)
play_refuse_log(open "Guide spot .* collected" "the spot was collected while its speech was open")
play_check_fails("crystals before the speech closed" colour ${OUT}/open.png 70B5C7 24 70)
play_run(reward --frames ${common_1040} ${common} --screenshot ${OUT}/reward.png)
play_expect_log(reward "Guide spot 6D1DE001 collected" "the closed speech did not collect the spot")
play_expect_colour(${OUT}/reward.png 70B5C7 24 70 "the reward's crystals")

# On to the time-out: the stage ends with the spot collected.
play_run(run --frames ${common_1950} ${common})
play_expect_log(run "Guide spot 6D1DE001 collected" "the spot was not collected")
play_expect_log(run "stage GameOver with 0.0 s left" "the stage timer did not run out after the speech")
