# The developer link on the sandbox stage: two connections that open with a wrong token and
# with no token are sent away unanswered; then a tool on 127.0.0.1 reads the port and the token
# file from the log, opens with the token, stops the stage timer, reads a tuning value of the player and then takes the game's log lines.
# The run lasts 22 s of game time, past the stage's 18 s: with the timer stopped the stage is
# still playing at the end and the saved record holds no game-over rewards. The overlay stays
# on meanwhile, its log panel on the right half.
execute_process(
    COMMAND ${CHECK} link ${CMAKE_CURRENT_LIST_DIR}/debug_link.session ${OUT}/link.log
            ${EXE} --headless --data-dir ${OUT}/link --camera none --frames 660 --fixed-frame-time 0.033333
            --scene SandboxStage --debug overlay --debug-link 0 --screenshot ${OUT}/link.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE session)
file(READ ${OUT}/link.log link_log)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the link session failed\n${session}\n${link_log}")
endif()
play_expect_log(link "Debug link listening on 127\\.0\\.0\\.1:[0-9]+ \\(token in [^\n]*/tamsel-debug-link-[0-9]+\\.token\\)"
                "the link's port and token file were not logged")
play_expect_log(link "Debug link: dropped [12] connection" "the connections without the token were not logged")
play_expect_log(link "stage Playing with 1[0-8]\\.[0-9] s left" "the stage did not play on with its timer stopped")
play_refuse_log(link "stage GameOver" "the timer ran out although the link stopped it")
play_read_record(${OUT}/link record)
play_expect_record(record "<inventory>[ \n]*<spectra>0</spectra>[ \n]*<seed>0</seed>[ \n]*<pollen>0</pollen>")
play_check("the log panel" contrast ${OUT}/link.png 370 900 715 1275 FFFFFF 10 3)

# Without the option nothing listens and the module is never loaded.
play_run(plain --frames 30 --fixed-frame-time 0.033333 --scene SandboxStage --debug overlay)
play_refuse_log(plain "Debug link" "the link woke without --debug-link")
