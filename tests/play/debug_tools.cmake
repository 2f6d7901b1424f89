# The developer aids on the sandbox stage. With the overlay the log's white lines stand in the
# lower right quarter (the log panel on the right half, lower-left aligned; the region checked
# stops left of the photo button), and "notimer" holds the stage's 18 seconds; without it that
# region shows no white text and the time runs.
# "fps" writes the frame rates in green (the run keeps its 60 frames a second) in the HUD.
play_run(overlay --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --debug overlay,notimer
         --screenshot ${OUT}/overlay.png)
play_check("the log panel" contrast ${OUT}/overlay.png 370 1095 620 1190 FFFFFF 10 3)
play_expect_log(overlay "stage Playing with 18.0 s left" "the stage timer ran with the time limit off")
play_read_record(${OUT}/overlay record)

play_run(plain --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --screenshot ${OUT}/plain.png)
play_check_fails("a log panel without the overlay" contrast ${OUT}/plain.png 370 1095 620 1190 FFFFFF 10 3)
play_check_fails("frame rates without fps" colour ${OUT}/plain.png 00FF00 30 40)
play_expect_log(plain "stage Playing with 1[0-7]\\.[0-9] s left" "the stage timer stood still by default")

play_run(fps --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --debug fps --screenshot ${OUT}/fps.png)
play_expect_colour(${OUT}/fps.png 00FF00 30 40 "the frame rates in green")

execute_process(COMMAND ${EXE} --headless --frames 1 --debug overlay,nosuch RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "--debug needs names")
    message(FATAL_ERROR "an unknown --debug name was taken: ${rc} ${err}")
endif()

# The overlay's debug lines: the sandbox monitor's magenta seed circles are drawn with it only.
play_expect_colour(${OUT}/overlay.png FF00FF 40 100 "the seeds' trigger circles")
play_check_fails("debug lines without the overlay" colour ${OUT}/plain.png FF00FF 40 100)
