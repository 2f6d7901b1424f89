# Remote settings (a file) name a minimum version above the game's: the forced update popup
# shows, headless it counts as dismissed, which is the same as accepting: the store link is
# logged and the game ends with exit status 0 before the level select.
file(WRITE ${OUT}/remote.json "{\"version_min\": \"99.0.0\", \"version_max\": \"99.0.1\"}")
play_run(run --frames 1500 --fixed-frame-time 0.016666 --size 180x320 --remote-settings-url file://${OUT}/remote.json)
play_expect_log(run "Title: version [0-9.]+ is this version is no longer supported \\(remote minimum 99.0.0"
                "the remote minimum was not read")
play_expect_log(run "Title: asking for the update \\(forced\\)" "no forced update popup")
play_expect_log(run "Web address to open \\(headless: not opened\\): https://" "the store link was not logged")
play_expect_log(run "Title: quitting for the forced update to 99.0.0" "the forced update did not quit")
play_expect_log(run "Exiting after ([0-9]+) frames" "no exit line")
if(CMAKE_MATCH_1 GREATER_EQUAL 1500)
    message(FATAL_ERROR "the game ran all its frames instead of quitting\n${run_log}")
endif()
play_refuse_log(run "asking for analytics consent|start tapped|logo shown" "the start-up went on past the forced update")
