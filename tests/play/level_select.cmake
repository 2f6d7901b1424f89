# The level select as a player meets it. Every run but the first starts from a record with the
# tutorial done, five slots of the first garden (Noon, Morning, Dusk, Morning, Morning) and no
# spices. Runs are repeatable (random seed 1), so the drawn variations are known.
foreach(run reveal after)
    play_check("the fixture record" store-record ${OUT}/${run} ${FIXTURES}/level_select_plain.record)
endforeach()
set(select --size 360x640 --fixed-frame-time 0.05 --scene scenes/LevelSelect.scene.json)

# A fresh record: the first visit lays out the tutorial alone (it can be entered), with its
# gate and card and five attempts.
play_run(fresh ${select} --frames 160 --screenshot ${OUT}/fresh.png)
play_expect_log(fresh "Level select: 1 gardens" "the first visit did not lay out the tutorial alone")
play_check("the first visit's frame is nearly flat" colours ${OUT}/fresh.png 12)
play_expect_colour(${OUT}/fresh.png FFFFFF 8 300 "the card's name and text")
play_read_record(${OUT}/fresh record)
play_expect_record(record "<hasGeneratedTutorial>true" "<menuLevelCount>1</menuLevelCount>"
                   "<levelID>[ \n]*<value>2052980737</value>[ \n]*</levelID>" "<remainingAttempts>5</remainingAttempts>")

# The garden won by the victory replay, its result pages tapped through, opens the level
# select; after its reveal the strip rests on slot 0 (Noon), and a flick at 63 s brings slot 1
# (Morning) with its own palette.
set(victory --size 360x640 --fixed-frame-time 0.05 --scene scenes/stages/Garden01_01.scene.json
            --input-script ${VICTORY})
# Frames count as in the replays without the first-contact tips they tap closed (play_frame).
play_frame(${VICTORY} 1320 dragged_frame)
play_frame(${VICTORY} 1240 reveal_frame)
play_run(reveal ${victory} --frames ${dragged_frame} --screenshot-at ${reveal_frame}:${OUT}/reveal.png --screenshot ${OUT}/dragged.png)
play_expect_log(reveal "Result screen: leaving for the stage select.*Level select: 5 gardens"
                "the result screen did not lead to the level select")
play_expect_colour(${OUT}/reveal.png F0D8B0 6 20000 "slot 0's Noon sky")
play_check("slot 0's gate" pixel ${OUT}/reveal.png 150 250 B8622A 12)
play_expect_colour(${OUT}/reveal.png FFFFFF 8 300 "slot 0's card")
play_expect_colour(${OUT}/dragged.png CFE8DA 6 20000 "slot 1's Morning sky")
play_check_fails("slot 0's sky after the flick" colour ${OUT}/dragged.png F0D8B0 6 2000)
play_check("slot 1's gate in its own tint" pixel ${OUT}/dragged.png 150 250 3F8C3A 12)

# From the level select itself: the gate tapped at 8 s, the intro card's start at 14 s, the
# garden left alone runs out, its last result page tapped at 146 s. Back on the strip the
# return sequence shows the gate with the five petals it had (149.5 s), then the fifth withers.
set(timeout ${select} --input-script ${INPUT})
play_frame(${INPUT} 3200 after_frame)
play_frame(${INPUT} 2990 before_frame)
play_run(after ${timeout} --frames ${after_frame} --screenshot-at ${before_frame}:${OUT}/before.png --screenshot ${OUT}/after.png)
play_expect_log(after "The intro card ends; the stage starts" "the gate did not lead into the garden")
play_expect_log(after "Stage over: " "the garden's timer did not run out")
play_expect_log(after "Level select: 5 gardens, the return from slot 0" "the return sequence did not start")
play_check("the fifth petal before the withering" pixel ${OUT}/before.png 214 192 B8622A 12)
play_check("the fourth petal" pixel ${OUT}/after.png 199 180 B8622A 12)
play_check_fails("the fifth petal after the withering" pixel ${OUT}/after.png 214 192 B8622A 40)
play_read_record(${OUT}/after record)
play_expect_record(record "<remainingAttempts>4</remainingAttempts>[^<]*<menuSlotIndex>0</menuSlotIndex>")
