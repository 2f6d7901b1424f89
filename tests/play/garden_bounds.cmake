# The first garden's bounds: the creature is launched hard toward both sides and upward, from
# the floor and from the walls it reaches. It never leaves the playing area: no reset and no
# return from past the floor's ends is logged, some launches start from a wall, and the last
# frame still shows it.
# 640 frames of the replay without the first-contact tips it taps closed.
play_frame(${INPUT} 640 frames)
play_run(run --scene scenes/stages/Garden01_01.scene.json --frames ${frames} --fixed-frame-time 0.05 --size 360x640 --input-script ${INPUT} --screenshot ${OUT}/bounds.png)
play_refuse_log(run "Player reset" "the creature was reset")
play_refuse_log(run "past the floor's end" "the creature left the floor's range")
string(REGEX MATCHALL "Player launched from [^\n]* at \\([-0-9.]+, [-0-9.]+\\)" launches "${run_log}")
list(LENGTH launches count)
if(count LESS 6)
    message(FATAL_ERROR "only ${count} launches\n${run_log}")
endif()
# Launches from the walls' faces (beyond x = 15 either side): the launches reached them.
set(fromWalls 0)
foreach(l ${launches})
    if(l MATCHES "at \\((-?[0-9]+)\\.[0-9]+, ")
        if(CMAKE_MATCH_1 GREATER 15 OR CMAKE_MATCH_1 LESS -15)
            math(EXPR fromWalls "${fromWalls} + 1")
        endif()
    endif()
endforeach()
if(fromWalls EQUAL 0)
    message(FATAL_ERROR "no launch reached a wall\n${run_log}")
endif()
play_expect_colour(${OUT}/bounds.png F4F1E8 12 20 "the creature in the last frame")
