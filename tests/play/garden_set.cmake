# The gardens after the first, each scene started on its own: it loads and runs without a warning
# or an error, the picture is opaque, and the ground fills the bottom edge (no band of sky under
# it, whose colour is the scene's first palette's background).
foreach(entry Garden02_01:EEE4C4 Garden02_02:C8E8E0 Garden03_01:D4DEF0 Garden04_01:E0F0C8)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 scene)
    list(GET parts 1 sky)
    play_run(${scene} --frames 300 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/stages/${scene}.scene.json
             --screenshot ${OUT}/${scene}.png)
    play_expect_log(${scene} "Starting scene scenes/stages/${scene}.scene.json" "${scene} did not start")
    play_expect_log(${scene} "Stage atlas: [0-9]+ x [0-9]+ for [0-9]+ distance-field objects" "${scene} baked no rocks")
    play_refuse_log(${scene} "\\[(warning|error)\\][^\n]*" "${scene} logged a fault")
    play_check("${scene}: the picture is not opaque" opaque ${OUT}/${scene}.png)
    play_check("${scene}: the sky's colour is not on screen" colour ${OUT}/${scene}.png ${sky} 6 20000)
    play_check("${scene}: sky shows under the ground" band ${OUT}/${scene}.png 626 640 ${sky} 8 270)
endforeach()
