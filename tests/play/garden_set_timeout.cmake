# A garden after the first (SCENE, with its TIMER in seconds), opened directly and left alone:
# its timer runs out into the game over at its stage profile's length, and the game over is saved
# as a finished attempt that won nothing but keeps what the creature swept up on its own.
# Left alone but for the taps (INPUT) that close the first-contact tips the creature meets;
# frames count as if the tips had not held the game.
set(run_options --fixed-frame-time 0.05 --size 180x320 --scene scenes/stages/${SCENE}.scene.json --input-script ${INPUT})
math(EXPR before_frames "(${TIMER} - 2) * 20")
math(EXPR after_frames "(${TIMER} + 5) * 20")
play_frame(${INPUT} ${before_frames} before_frames)
play_frame(${INPUT} ${after_frames} after_frames)

# Two seconds short of the timer the stage still runs.
play_run(before --frames ${before_frames} ${run_options})
play_expect_log(before "Starting scene scenes/stages/${SCENE}.scene.json" "${SCENE} did not start")
play_refuse_log(before "Stage (over|won): " "${SCENE} ended before its ${TIMER} s timer")

play_run(run --frames ${after_frames} ${run_options})
play_expect_log(run "Stage over: ([0-9]+) pollen, ([0-9]+) crystals, 0 seeds, 0.0 s left"
                "${SCENE}'s ${TIMER} s timer did not run out into the game over")
set(pollen ${CMAKE_MATCH_1})
set(crystals ${CMAKE_MATCH_2})
play_refuse_log(run "Stage won" "${SCENE} left alone was won")
play_refuse_log(run "\\[(warning|error)\\][^\n]*" "${SCENE} logged a fault")
play_expect_log(run "Stage rewards: seed 0 -> 0, pollen 0 -> ${pollen}, crystal 0 -> ${crystals}, spectra 0 -> 0"
                "the game over's rewards are not what the stage reported")

play_read_record(${OUT}/run record)
play_expect_record(record "<unlockedProgress>" "<spectra>0</spectra>" "<seed>0</seed>" "<pollen>${pollen}</pollen>"
                   "<crystal>${crystals}</crystal>" "<lifetimeStagesCompleted>0</lifetimeStagesCompleted>")
