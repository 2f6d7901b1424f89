# Runs the sandbox stage headless for 1300 frames with pollen released into it, then checks
# that the seeds took pollen in, that a full seed opened and grew the hidden spectra, that the
# player entered the bloom's trigger area there, that the stage's 18 s timer ran out into the
# game over and that the run left a saved record that loads back, with no effect pool
# complaining; a second, shorter run on that record shows the pollen in its last frame, and the
# badge whose progress key the bloom's events achieved in the first run.
play_run(first --frames 1300 --fixed-frame-time 0.016666 --data-dir ${OUT}/data --size 360x640
         --scene scenes/SandboxStage.scene.json)
play_expect_log(first "Starting scene scenes/SandboxStage.scene.json" "the game did not open the sandbox stage")

# The stage monitor reports every seed now and then; the first and the last report compared.
string(REGEX MATCHALL "seed '[^']+' holds [0-9]+" reports "${first_log}")
list(LENGTH reports count)
if(count LESS 6)
    message(FATAL_ERROR "too few seed reports (${count})\n${first_log}")
endif()
set(first_total 0)
set(last_total 0)
math(EXPR last_start "${count} - 3")
set(i 0)
foreach(r ${reports})
    string(REGEX REPLACE ".* holds ([0-9]+)" "\\1" n "${r}")
    if(i LESS 3)
        math(EXPR first_total "${first_total} + ${n}")
    endif()
    if(NOT i LESS last_start)
        math(EXPR last_total "${last_total} + ${n}")
    endif()
    math(EXPR i "${i} + 1")
endforeach()
if(NOT last_total GREATER first_total OR NOT last_total GREATER 0)
    message(FATAL_ERROR "the seeds' pollen did not rise (first ${first_total}, last ${last_total})\n${first_log}")
endif()

play_expect_log(first "touched seed 'Seed A'" "no seed filled up and opened")
# The effects replay from their pools all run long: none may be stuck or keep its pool growing.
play_refuse_log(first "never returns to its pool|does the effect ever|Particle pool: the template" "an effect pool complained")
play_expect_log(first "entered trigger 'Bloom Trigger'" "the player never entered the bloom's trigger area")
string(REGEX MATCHALL "spectra 'Spectra' grown [0-9.]+" grown "${first_log}")
list(GET grown -1 last_grown)
if(NOT last_grown MATCHES "grown 1.00")
    message(FATAL_ERROR "the opened seed did not grow the spectra (${last_grown})\n${first_log}")
endif()
play_expect_log(first "stage GameOver with 0.0 s left" "the stage timer did not run out into the game over")
play_check("the saved record" record ${OUT}/data)

# A second run starts on the record the first one left, without setting it aside; its last
# frame, before the timer runs out, shows the pollen.
play_run(second --frames 600 --fixed-frame-time 0.016666 --data-dir ${OUT}/data --size 360x640 --scene SandboxStage
         --screenshot ${OUT}/sandbox.png)
play_refuse_log(second "saved progress cannot be used|_BACKUP" "the second run could not read the saved record")
play_check("the screenshot shows no pollen" pollen ${OUT}/sandbox.png 200)
play_expect_colour(${OUT}/sandbox.png FFD24A 10 100 "the progress badge on the record's second run")
