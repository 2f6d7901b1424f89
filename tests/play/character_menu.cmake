# The character menu from the level select's HUD: from a record whose level gained both
# characters, the character button opens the menu on the selected (first) character's card; a
# swipe moves to the second card, whose toggle chooses it, and the choice is stored at once.
set(common --size 360x640 --fixed-frame-time 0.016666 --scene scenes/LevelSelect.scene.json --input-script ${INPUT})
foreach(run open chosen)
    play_check("the fixture record" store-record ${OUT}/${run} ${FIXTURES}/level_select_spices.record)
endforeach()

# Frame 300 taps the character button.
play_run(open --frames 360 ${common} --screenshot ${OUT}/open.png)
play_check("the selected card's lit toggle" pixel ${OUT}/open.png 112 484 F2C94C 12)
play_check("the card" pixel ${OUT}/open.png 60 300 24344A 10)

# Frames 380-386 swipe left; frame 450 taps the second card's toggle.
play_run(chosen --frames 500 ${common} --screenshot ${OUT}/chosen.png)
play_check("the second card's lit toggle" pixel ${OUT}/chosen.png 112 484 F2C94C 12)
play_check("the stored preferences" preferences-text ${OUT}/chosen ${OUT}/chosen.preferences)
file(READ ${OUT}/chosen.preferences preferences)
if(NOT preferences MATCHES "<selectedCharacterId>1</selectedCharacterId>")
    message(FATAL_ERROR "the second character is not the stored choice:\n${preferences}")
endif()
