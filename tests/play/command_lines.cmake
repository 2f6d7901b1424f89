# Bad command lines, folders and runs end with a non-zero exit and say what is wrong; a data
# folder another game holds is played without saving, saying so.
# The first garden: its game mode starts the services and reads the saved record at once.
set(run --headless --fixed-frame-time 0.016666 --size 180x320 --data-dir ${OUT}/data --camera none
        --scene scenes/stages/Garden01_01.scene.json)

# expect(<name> <exit: zero|nonzero|a number> <text the output must hold> <command...>)
function(expect name exit text)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(all "${out}${err}")
    if(exit STREQUAL "zero" AND NOT rc EQUAL 0)
        message(SEND_ERROR "${name}: exited with ${rc}, wanted 0\n${all}")
    elseif(exit STREQUAL "nonzero" AND (rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$"))
        message(SEND_ERROR "${name}: exited with '${rc}', wanted a non-zero exit code\n${all}")
    elseif(exit MATCHES "^[0-9]+$" AND NOT rc STREQUAL exit)
        message(SEND_ERROR "${name}: exited with '${rc}', wanted ${exit}\n${all}")
    endif()
    string(FIND "${all}" "${text}" at)
    if(at LESS 0)
        message(SEND_ERROR "${name}: the output does not say \"${text}\"\n${all}")
    endif()
endfunction()

expect("frames with letters" nonzero "--frames needs a whole number" ${EXE} --camera none --frames 1abc)
expect("frames beyond an int" nonzero "--frames needs a whole number" ${EXE} --camera none --frames 99999999999)
expect("frame time nan" nonzero "--fixed-frame-time needs seconds" ${EXE} --camera none --fixed-frame-time nan)
expect("frame time inf" nonzero "--fixed-frame-time needs seconds" ${EXE} --camera none --fixed-frame-time inf)
expect("seed with letters" nonzero "--random-seed needs a whole number" ${EXE} --camera none --random-seed 12x)
expect("seed beyond an int" nonzero "--random-seed needs a whole number" ${EXE} --camera none --random-seed 2147483648)
expect("size zero" nonzero "--size needs WIDTHxHEIGHT" ${EXE} --camera none --size 0x640)
expect("size too large" nonzero "--size needs WIDTHxHEIGHT" ${EXE} --camera none --size 100000x640)
foreach(bad 0:x.png 5 7:)
    expect("screenshot-at ${bad}" nonzero "--screenshot-at needs FRAME:FILE" ${EXE} --camera none --screenshot-at ${bad})
endforeach()
expect("resize with junk" nonzero "--resize needs FRAME:WIDTHxHEIGHT" ${EXE} --camera none --resize 5:10x10x)
expect("missing assets folder" nonzero "--assets: ${OUT}/no-such-assets is not a folder"
       ${EXE} --camera none --assets ${OUT}/no-such-assets)
expect("camera without a source" nonzero "--camera needs auto, none, pattern" ${EXE} --camera "")
expect("camera file that is no video" zero "not a video" ${EXE} ${run} --frames 30 --camera ${CMAKE_CURRENT_LIST_FILE})
expect("scene is a folder" nonzero "scenes is a folder, not a scene file" ${EXE} ${run} --frames 2 --scene scenes)
expect("scene is another file" nonzero "project.json is not a scene file" ${EXE} ${run} --frames 2 --scene project.json)
expect("screenshot cannot be written" nonzero "Could not write ${OUT}/no/such/folder/x.png"
       ${EXE} ${run} --frames 2 --screenshot ${OUT}/no/such/folder/x.png)
expect("no window" nonzero "The game window could not be made"
       ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=no-such-driver ${EXE} ${run} --frames 2)
expect("frames run" zero "Exiting after 3 frames" ${EXE} ${run} --frames 3)
expect("time server with a bad port" nonzero "--time-server needs HOST or HOST:PORT" ${EXE} --time-server host:99999)
expect("analytics over ftp" nonzero "--analytics-url needs an http(s) URL" ${EXE} --analytics-url ftp://example)
expect("no time server by default" zero "no time server is set" ${EXE} ${run} --frames 3)
file(WRITE ${OUT}/remote.json "{\"versionMin\": \"1.0.0\"}")
expect("remote settings from a file" zero "Remote settings: file://${OUT}/remote.json"
       ${EXE} ${run} --frames 3 --remote-settings-url file://${OUT}/remote.json)

# An empty value (an unset shell variable) is an error, never "not given".
foreach(option --data-dir --scene --assets --screenshot --input-script)
    expect("empty ${option}" nonzero "${option} needs" ${EXE} --headless --frames 2 ${option} "")
endforeach()

# SIGTERM and SIGINT end the game promptly with 128 + the signal: in play, and while a dialog
# holds the main thread (a real window on a virtual display;
# another game holding the data folder opens the "cannot be saved" message box).
# `timeout -k` kills the game 20 s after the signal, which would show as 137.
set(forever --headless --fixed-frame-time 0.016666 --size 180x320 --data-dir ${OUT}/signal-data)
expect("SIGTERM in play" 143 "Ending on signal 15"
       timeout --preserve-status -k 20 -s TERM 4 ${EXE} ${forever})
expect("SIGINT in play" 130 "Ending on signal 2"
       timeout --preserve-status -k 20 -s INT 4 ${EXE} ${forever})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    file(MAKE_DIRECTORY ${OUT}/held)
    foreach(signal TERM INT)
        if(signal STREQUAL "TERM")
            set(code 143)
        else()
            set(code 130)
        endif()
        expect("SIG${signal} while a dialog is up" ${code} "A dialog holds the game"
               flock ${OUT}/held/tamsel.lock ${XVFB_RUN} -a -s "-screen 0 640x480x24"
               ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 timeout --preserve-status -k 20 -s ${signal} 6 ${EXE} --size 180x320 --data-dir ${OUT}/held)
    endforeach()
else()
    message(STATUS "xvfb-run is not installed: the signal cases with a dialog up are skipped")
endif()

# Another game holds the data folder: this one reads the progress, saves nothing and says so.
file(MAKE_DIRECTORY ${OUT}/data)
expect("data folder in use" zero "another running game" flock ${OUT}/data/tamsel.lock ${EXE} ${run} --frames 3)
expect("data folder in use, told" zero "Progress cannot be saved" flock ${OUT}/data/tamsel.lock ${EXE} ${run} --frames 3)
