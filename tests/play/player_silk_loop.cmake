# The player sandbox, headless, with the generated camera picture: a launch from the ground
# onto the silk-mode trigger, a swing from it that circles the trigger, the vision disk that
# opens after two seconds of circling (dots of the camera picture, many colours) and flies to
# the timer, and the time it brings back, shown beside the timer bar (FFE38A, readable) once all
# its dots have arrived and not before.
set(run --scene scenes/SandboxPlayer.scene.json --camera pattern --fixed-frame-time 0.016666 --size 360x640
        --input-script ${INPUT})

play_run(circling --frames 720 ${run} --screenshot ${OUT}/circling.png)
play_expect_log(circling "player Grounded at [^\n]* on plant 'Silk Mode Trigger'"
                "the launch did not reach the silk-mode trigger")
play_expect_log(circling "player Swinging at [^\n]* on plant 'Silk Mode Trigger'" "the player did not swing from it")
play_check_fails("a vision disk before two seconds of circling" colours ${OUT}/circling.png 1500)

play_run(disk --frames 840 ${run} --screenshot ${OUT}/disk.png)
play_check("no vision disk after the loop" colours ${OUT}/disk.png 1500)
play_refuse_log(disk "Timer bar shows the time gained" "time came back before the dots arrived")
play_check_fails("the time gained shown before the dots arrived" contrast ${OUT}/disk.png 260 40 345 72 FFE38A 24 4.5)

play_run(gain --frames 1000 ${run} --screenshot ${OUT}/gain.png)
play_expect_log(gain "Timer bar shows the time gained: \\+[0-9.]+s" "no time came back from the vision disk")
play_check("the time gained cannot be read" contrast ${OUT}/gain.png 260 40 345 72 FFE38A 24 4.5)
