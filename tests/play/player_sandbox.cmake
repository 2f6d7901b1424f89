# The player sandbox, headless, with a scripted finger: after its spawn the player lands on the
# ground, is launched by a drag, hovers and drops onto a leaf, swings from it, bombs off the swing,
# hovers again and drops onto the rock; the log shows each state and the screenshot shows the
# player there, far from its spawn point.
play_run(player --frames 1000 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxPlayer.scene.json
         --input-script ${INPUT} --screenshot ${OUT}/player.png)
foreach(e "player Grounded at [^\n]* on rock 'Ground'" "player Flying" "player Hover" "on plant 'Leaf West'"
          "player Swinging at [^\n]* on plant 'Leaf West'" "player Bombing" "on rock 'Landing Rock'")
    play_expect_log(player "${e}" "the log does not show '${e}'")
endforeach()
string(REGEX MATCHALL "player [A-Za-z]+ at \\([-0-9.]+, [-0-9.]+\\)[^\n]*" states "${player_log}")
list(GET states -1 last)
if(NOT last MATCHES "Grounded at \\(([0-9.]+), [0-9.]+\\).* on rock 'Landing Rock'")
    message(FATAL_ERROR "the player did not end on the rock: ${last}\n${player_log}")
endif()
if(CMAKE_MATCH_1 LESS 10)
    message(FATAL_ERROR "the player ended near its spawn point: ${last}")
endif()
play_expect_colour(${OUT}/player.png F4F1E8 4 20 "the player")
