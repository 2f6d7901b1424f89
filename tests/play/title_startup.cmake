# The game opened without --scene: the splash, the title's splash screens, the consent popup
# (declined by the script), the logo with the tap text, the camera permission with a generated
# camera, the tap and the level select. A second start on the same data folder skips the daily
# splash and asks no consent again.
set(common --fixed-frame-time 0.016666 --size 360x640 --camera pattern --data-dir ${OUT}/data
           --input-script ${INPUT})

# Just before the tap: the logo grown in and the tap text under it.
play_run(shot --frames 580 ${common} --screenshot ${OUT}/title.png --data-dir ${OUT}/shot-data)
play_expect_log(shot "Starting scene scenes/Splash.scene.json" "the game did not open the splash by default")
play_check("the title's frame is nearly flat" colours ${OUT}/title.png 12)
play_expect_colour(${OUT}/title.png FFFFFF 24 200 "the tap text")
play_expect_colour(${OUT}/title.png 6FA24C 40 1500 "the grown logo")

play_run(first --frames 900 ${common})
set(steps "Splash: loading the title" "Title: first splash complete" "Title: splash 'Daily Splash' shown"
          "Title: splash 'Camera Splash' shown" "Title: every splash shown" "Title: asking for analytics consent"
          "Title: logo shown" "Title: camera permission granted" "Title: waiting for the start tap"
          "Title: start tapped; loading the stage select")
set(rest "${first_log}")
foreach(step ${steps})
    string(FIND "${rest}" "${step}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the start-up did not log '${step}' after the steps before it\n${first_log}")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
play_expect_log(first "Title: the camera opened; reported once" "the generated camera was not reported")
play_refuse_log(first "Cannot load" "the stage select could not be loaded")
# The level select, once open, lays out the tutorial's garden and saves the record.
play_read_record(${OUT}/data record)
play_expect_record(record "<hasGeneratedTutorial>true</hasGeneratedTutorial>")

play_run(second --frames 700 ${common})
play_refuse_log(second "Daily Splash" "the second start of the day showed the daily splash")
play_expect_log(second "splash 'Camera Splash' shown" "the always-shown splash was skipped")
play_refuse_log(second "asking for analytics consent" "the declined consent was asked again")
play_refuse_log(second "reported once" "the camera was reported a second time")
