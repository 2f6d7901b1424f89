# A new player's whole run from an empty data folder, without --scene: the splash, the title
# (consent given, a tap), the level select with the tutorial alone, the tutorial won through
# its gate (its result leaves by itself), the first level-up's return sequence (the level-up
# tip, the new-character card, the present tip, the two spice bottles), the first drawn set, a
# garden through its gate, the spice panel and the intro card, the garden won by its victory
# replay (found on a --scene run: entered through its gate it plays the same), its result pages
# with the spectra tip tapped through and the return sequence back on the level select.
# The script is made by tools/make_flow_replay.py (run it again when the content or the
# replays change); its "marks" are the frames each step's touches start on.
file(READ ${INPUT} script)
foreach(mark "tutorial gate" "garden gate" "back")
    string(JSON at GET "${script}" marks "${mark}")
    string(REPLACE " " "_" name "${mark}")
    set(mark_${name} ${at})
endforeach()
set(flow --size 360x640 --fixed-frame-time 0.05 --input-script ${INPUT})

# The first visit: the tutorial's slot alone, its gate in the tutorial's green and its card.
math(EXPR first "${mark_tutorial_gate} - 5")
play_run(first ${flow} --frames ${first} --screenshot ${OUT}/first.png)
play_expect_log(first "Starting scene scenes/Splash.scene.json" "the game did not open the splash")
play_expect_log(first "Analytics consent: given" "the consent dialog was not answered")
play_expect_log(first "Level select: 1 gardens" "the first visit did not lay out the tutorial alone")
play_check("the tutorial's gate" pixel ${OUT}/first.png 150 250 2F8C88 12)
play_check("the tutorial gate's fifth petal" pixel ${OUT}/first.png 214 192 2F8C88 12)
play_expect_colour(${OUT}/first.png DCEFF0 6 20000 "the tutorial's sky")
play_expect_colour(${OUT}/first.png FFFFFF 8 300 "the tutorial card's name and text")

# The whole run, twice from two empty folders.
math(EXPR frames "${mark_back}")
foreach(run flow again)
    play_run(${run} ${flow} --frames ${frames} --screenshot ${OUT}/${run}.png)
endforeach()

set(steps "Title: asking for analytics consent" "Analytics consent: given" "Title: start tapped"
          "Level select: 1 gardens" "Entering scenes/stages/Tutorial " "Tutorial: starter gift"
          "Stage won \\(tutorial\\)" "Result screen: leaving the tutorial for the stage select"
          "Level select: 1 gardens, the return from slot 0" "Tip window '[^']*': page 1 of 1 ready"
          "Character gained at level 2" "Tip window '[^']*': page 1 of 1 ready" "Spice bottle: card 1 of 2 ready"
          "Spice bottle: card 2 of 2 ready" "Spice bottle: closed" "Entering scenes/stages/Garden0[1-4]_01 "
          "The intro card ends; the stage starts" "Stage won: [0-9]+ pollen, [0-9]+ crystals, [1-9][0-9]* seeds"
          "Stage rewards: seed 0 -> [1-9]" "Tip window '[^']*': page 1 of 1 ready"
          "Result screen: leaving for the stage select" "Level select: [0-9]+ gardens, the return from slot 0")
set(rest "${flow_log}")
foreach(step ${steps})
    if(NOT rest MATCHES "${step}")
        message(FATAL_ERROR "the run did not log '${step}' after the steps before it\n${flow_log}")
    endif()
    string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
    string(LENGTH "${CMAKE_MATCH_0}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
play_refuse_log(flow "\\[error\\][^\n]*" "the run logged an error")
play_refuse_log(flow "Stage over: " "the garden ran out of time")

# Back on the level select after the return sequence: the first drawn set's slot 0 (the shield
# meadow's morning), cleared: its "Garden Clear!" ribbon over the card and no gate or petals.
play_check("the level select's frame is nearly flat" colours ${OUT}/flow.png 12)
play_expect_colour(${OUT}/flow.png E0F0C8 6 20000 "the slot's morning sky")
play_expect_colour(${OUT}/flow.png F2C94C 10 2000 "the cleared slot's ribbon")
play_check_fails("a gate on the cleared slot" pixel ${OUT}/flow.png 150 250 5A9A30 40)
play_check_fails("a petal on the cleared slot" pixel ${OUT}/flow.png 199 180 5A9A30 40)
play_expect_colour(${OUT}/flow.png FFFFFF 8 300 "the slot's card")

# The record: the tutorial complete, the starter gift (three fragments of each gift spice), the
# garden's rewards on top of the tutorial's spectra, one stage completed, and the drawn set's
# five slots: slot 0 with its spectra and its attempts back to five after the win, the others
# untouched.
play_expect_log(flow "Stage rewards: seed 0 -> ([1-9][0-9]*), pollen 0 -> ([1-9][0-9]*), crystal 0 -> ([0-9]+), spectra 1 -> 2"
                "the garden's rewards are not logged")
set(seeds ${CMAKE_MATCH_1})
set(pollen ${CMAKE_MATCH_2})
set(crystals ${CMAKE_MATCH_3})
play_read_record(${OUT}/flow record)
play_expect_record(record "<spectra>2</spectra>" "<seed>${seeds}</seed>" "<pollen>${pollen}</pollen>"
                   "<crystal>${crystals}</crystal>" "<hasGeneratedTutorial>true</hasGeneratedTutorial>"
                   "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<menuLevelCount>5</menuLevelCount>"
                   "<value>1528430593</value>[ \n]*</id>[ \n]*<value>3</value>"
                   "<value>1528430594</value>[ \n]*</id>[ \n]*<value>3</value>"
                   "<spectraCollected>true</spectraCollected>[^<]*<variation>0</variation>[^<]*<remainingAttempts>5</remainingAttempts>[^<]*<menuSlotIndex>0</menuSlotIndex>")
foreach(slot 1 2 3 4)
    play_expect_record(record "<spectraCollected>false</spectraCollected>[^<]*<variation>[0-9]+</variation>[^<]*<remainingAttempts>5</remainingAttempts>[^<]*<menuSlotIndex>${slot}</menuSlotIndex>")
endforeach()
play_expect_tutorial_complete(record)

# The same run gives the same record.
play_read_record(${OUT}/again record_again)
if(NOT record STREQUAL record_again)
    message(FATAL_ERROR "two runs of the flow saved different records:\n${record}\nand:\n${record_again}")
endif()
