# The result screen after the first garden's game over: the garden left alone past its timer
# (as garden_timeout's long run), with one tap on the last page at 130 s.
set(run_options --scene scenes/stages/Garden01_01.scene.json --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT})
# Frames count as in the replay without the first-contact tips it taps closed.
foreach(f 1870 1950 2700)
    play_frame(${INPUT} ${f} run_options_${f})
endforeach()

# The garden's one spectra is the nearest, 20 units from where the creature stood when time
# ran out: the near body with its distance.
play_run(welldone --frames ${run_options_1870} ${run_options} --screenshot ${OUT}/welldone.png)
play_expect_log(welldone "Stage over: " "the garden's timer did not run out")
play_expect_colour(${OUT}/welldone.png 4CC38A 10 3000 "the well-done page's accent")
play_expect_colour(${OUT}/welldone.png FF8A5C 10 3000 "the well-done page's near ribbon")
play_check_fails("the far ribbon with the spectra 20 units away" colour ${OUT}/welldone.png 7A8CA8 10 1000)
play_check_fails("the cleared ribbon after a game over" colour ${OUT}/welldone.png FFD34D 10 1000)

# No spectra gained: the spectra page is skipped, and the seed page follows with nothing gained.
play_run(seed --frames ${run_options_1950} ${run_options} --screenshot ${OUT}/seed.png)
play_expect_colour(${OUT}/seed.png FF8F3F 10 3000 "the seed page's accent")
play_check_fails("the spectra page after a game over" colour ${OUT}/seed.png A98BFF 10 3000)

# The tap on the last page: the screen leaves.
play_run(run --frames ${run_options_2700} ${run_options})
play_expect_log(run "Result screen: leaving for the stage select" "the screen did not leave after the tap")
play_read_record(${OUT}/run record)
play_expect_record(record "<spectra>0</spectra>" "<lifetimeStagesCompleted>0</lifetimeStagesCompleted>")
