# Runs the sandbox stage twice for the same frames, once with the window resized three times
# during play (smaller, other, back), and checks that the resized run ends holding no more
# device textures than the steady one: nothing made for an old size outlives it.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(common --headless --frames 240 --fixed-frame-time 0.016666 --size 360x640 --scene SandboxStage)

function(run_game name)
    execute_process(COMMAND ${EXE} ${common} --data-dir ${OUT}/${name} ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the ${name} run exited with ${rc}\n${out}\n${err}")
    endif()
    if(NOT err MATCHES "([0-9]+) device textures alive after the last frame")
        message(FATAL_ERROR "the ${name} run reported no texture count\n${err}")
    endif()
    set(${name}_textures ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${name}_log "${err}" PARENT_SCOPE)
endfunction()

run_game(steady)
run_game(resized --resize 60:240x400 --resize 120:300x500 --resize 180:360x640 --screenshot ${OUT}/resized.png)

string(REGEX MATCHALL "Window resized to [0-9]+x[0-9]+" resizes "${resized_log}")
list(LENGTH resizes count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected three resizes, saw ${count}\n${resized_log}")
endif()
if(NOT resized_textures EQUAL steady_textures)
    message(FATAL_ERROR "textures leaked on resize: ${resized_textures} alive against ${steady_textures} without resizing")
endif()
if(steady_textures LESS 1)
    message(FATAL_ERROR "no device texture at all: the camera's background target is missing")
endif()
execute_process(COMMAND ${CHECK} pollen ${OUT}/resized.png 100 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "after the resizes the screen shows no pollen: ${out}${e}")
endif()
