# The result screen after the first garden's victory: the victory replay with two taps after
# it (the spectra page's tip closes by its button at 28 s, the last page's tap at 52 s). Frames
# taken after each page opened show it by its accent colour.
set(replay --scene scenes/stages/Garden01_01.scene.json --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT})
# Frames count as in the replay without the first-contact tips it taps closed (play_frame).
foreach(f 1020 1100 400)
    play_frame(${INPUT} ${f} at${f})
endforeach()
set(accents welldone=4CC38A spectra=A98BFF seed=FF8F3F pollen=F5E04E crystal=4EC9F5)

# Each page's screenshot shows its own accent and no other page's.
function(expect_page png page)
    foreach(entry IN LISTS accents)
        string(REPLACE "=" ";" entry ${entry})
        list(GET entry 0 name)
        list(GET entry 1 colour)
        if(name STREQUAL page)
            play_expect_colour(${png} ${colour} 10 3000 "the ${name} page's accent")
        else()
            play_check_fails("the ${name} page's accent on the ${page} page" colour ${png} ${colour} 10 3000)
        endif()
    endforeach()
endfunction()

# One run to the held last page takes every page's picture on the way.
set(shots)
foreach(shot welldone:362 spectra:433 seed:655 pollen:750 crystal:866)
    string(REPLACE ":" ";" shot ${shot})
    list(GET shot 0 name)
    list(GET shot 1 frame)
    play_frame(${INPUT} ${frame} frame)
    list(APPEND shots --screenshot-at ${frame}:${OUT}/${name}.png)
endforeach()
play_run(held --frames ${at1020} ${replay} ${shots} --screenshot ${OUT}/held.png)

expect_page(${OUT}/welldone.png welldone)
play_expect_colour(${OUT}/welldone.png FFD34D 10 3000 "the well-done page's cleared ribbon")
play_check_fails("the well-done page's far ribbon after a victory" colour ${OUT}/welldone.png 7A8CA8 10 1000)

# The spectra count stopped on the garden's one spectra: one star lit of five.
expect_page(${OUT}/spectra.png spectra)
play_expect_colour(${OUT}/spectra.png 7B5CFF 10 400 "the lit star")

expect_page(${OUT}/seed.png seed)
expect_page(${OUT}/pollen.png pollen)
expect_page(${OUT}/crystal.png crystal)

# The last page has no time-out: nine seconds on, it is still up and the screen not left.
expect_page(${OUT}/held.png crystal)
play_refuse_log(held "Result screen: leaving" "the screen left before the last page's tap")

# The tap on the last page: the screen leaves for the stage select.
play_run(run --frames ${at1100} ${replay})
play_expect_log(run "Stage won: " "the replay did not win the garden")
play_expect_log(run "Result screen: leaving for the stage select" "the screen did not leave after the last tap")

# The screen grants nothing: with every page shown (the level select's return sequence takes
# over after the exit), the inventory, stage count and level states equal the plain victory's.
play_run(plain --frames ${at400} ${replay})
play_read_record(${OUT}/plain plain_record)
play_read_record(${OUT}/held record)
foreach(part inventory lifetimeStagesCompleted levelStates)
    string(REGEX MATCH "<${part}>.*</${part}>|<${part} />" plain_part "${plain_record}")
    string(REGEX MATCH "<${part}>.*</${part}>|<${part} />" part_after "${record}")
    if(NOT plain_part STREQUAL part_after)
        message(FATAL_ERROR "the result screen changed the saved ${part}:\n${plain_part}\nafter the screen:\n${part_after}")
    endif()
endforeach()
