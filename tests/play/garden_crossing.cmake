# The first garden crossed into its second scene: the creature is launched into the near end of
# the teleporter pair, comes out on the High Island and is launched into the scene teleporter;
# a tap after the arrival lets it cling to the leaf it flies into.
# The second scene opens with the stage timer carried across, and that timer, not a fresh one,
# runs out there.

# Frames count as in the replay without the pod tip it taps closed.
play_frame(${INPUT} 350 look_frames)
play_frame(${INPUT} 2000 run_frames)

# A frame in the second scene: the creature clings to the Landing Leaf.
play_run(look --scene scenes/stages/Garden01_01.scene.json --frames ${look_frames} --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT} --screenshot ${OUT}/crossed.png)
play_expect_log(look "Stage continues in scenes/stages/Garden01_02.scene.json with ([0-9]+)\\.[0-9] s left"
                "the creature did not cross into the second scene")
# 1:30 less the seconds played before the crossing; the crossing itself stops the timer.
set(left ${CMAKE_MATCH_1})
if(left LESS 75 OR left GREATER 86)
    message(FATAL_ERROR "the second scene began with ${left} s left, not the first scene's timer\n${look_log}")
endif()
play_refuse_log(look "Stage (over|won)|is not in the build list" "the crossing ended the stage or lost its way")
play_check("the second scene's frame is nearly flat" colours ${OUT}/crossed.png 24)
play_expect_colour(${OUT}/crossed.png F4F1E8 12 20 "the creature in the second scene")

# 100 s of play in all: only a timer carried across runs out in the second scene by then (a fresh
# 1:30 from the crossing would still run), and the game over is saved.
play_run(run --scene scenes/stages/Garden01_01.scene.json --frames ${run_frames} --fixed-frame-time 0.05 --size 180x320 --input-script ${INPUT})
play_expect_log(run "Garden01_02.scene.json with [0-9.]+ s left.*Stage over: "
                "the carried timer did not run out in the second scene")
play_read_record(${OUT}/run record)
play_expect_record(record "<unlockedProgress>")

# The stage fades in from black at its start, out to black as the creature leaves through the
# scene teleporter and in again in the second scene. In each frame a sky pixel and the pause
# sign are dark (every channel within 0x78 of black) while a fade covers them, and lit else.
set(fades 20 dark 40 lit 190 lit 210 dark 230 dark 280 lit)
while(fades)
    list(POP_FRONT fades frame expected)
    play_frame(${INPUT} ${frame} at)
    play_run(fade${frame} --scene scenes/stages/Garden01_01.scene.json --frames ${at} --fixed-frame-time 0.05
             --size 360x640 --input-script ${INPUT} --screenshot ${OUT}/fade${frame}.png)
    foreach(at "180;300" "328;27")
        if(expected STREQUAL "dark")
            play_check("frame ${frame} is not faded at ${at}" pixel ${OUT}/fade${frame}.png ${at} 000000 120)
        else()
            play_check_fails("frame ${frame} is faded at ${at}" pixel ${OUT}/fade${frame}.png ${at} 000000 120)
        endif()
    endforeach()
endwhile()
