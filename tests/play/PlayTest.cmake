# Runs one play test script (TEST_SCRIPT) in CMake's script mode with the steps play tests share.
# tamsel_play_test() in CMakeLists.txt passes EXE (the game), CHECK (tamsel_play_check), OUT (the
# test's own folder, emptied here first) and INPUT (its input script, when it has one).
#
#   play_run(<run> <game options...>)
#       Runs the game headless; fails on a non-zero exit. Unless the options name --data-dir,
#       the run's data folder is OUT/<run>; unless they name --camera, the run has no camera
#       (never a developer's webcam). Sets <run>_log to what the run logged.
#   play_expect_log(<run> <regex> <why>) / play_refuse_log(<run> <regex> <why>)
#       Fails with <why> when <run>_log does not match (or does match) <regex>; after a match,
#       CMAKE_MATCH_0..9 hold its groups.
#   play_check(<why> <tamsel_play_check arguments...>) / play_check_fails(<why> <arguments...>)
#       Fails with <why> and the checker's words when the check fails (or passes).
#   play_expect_colour(<png> <RRGGBB> <tolerance> <pixels at least> <what>)
#       At least that many pixels of the colour in the screenshot.
#   play_read_record(<data folder> <var>)
#       The saved record of a data folder as text (also written to <data folder>.record).
#   play_expect_record(<var> <regex>...)
#       The record text in <var> matches every regex.
#   play_frame(<input> <frame> <var>)
#       The frame of the input script's run that plays <frame> of the run without the player's
#       first-contact tips: each tip that opened before it held the game for the frames its tap
#       says (tools/refit_tip_replay.py writes them).
cmake_minimum_required(VERSION 3.24)

function(play_run run)
    set(data)
    if(NOT "--data-dir" IN_LIST ARGN)
        set(data --data-dir ${OUT}/${run})
    endif()
    if(NOT "--camera" IN_LIST ARGN)
        list(APPEND data --camera none)
    endif()
    execute_process(COMMAND ${EXE} --headless ${data} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${rc}\n${out}\n${err}")
    endif()
    set(${run}_log "${err}" PARENT_SCOPE)
endfunction()

function(play_expect_log run regex why)
    if(NOT "${${run}_log}" MATCHES "${regex}")
        message(FATAL_ERROR "${why} (the ${run} run's log does not match '${regex}')\n${${run}_log}")
    endif()
    foreach(i RANGE 9)
        set(CMAKE_MATCH_${i} "${CMAKE_MATCH_${i}}" PARENT_SCOPE)
    endforeach()
endfunction()

function(play_refuse_log run regex why)
    if("${${run}_log}" MATCHES "${regex}")
        message(FATAL_ERROR "${why} (the ${run} run logged '${CMAKE_MATCH_0}')\n${${run}_log}")
    endif()
endfunction()

function(play_check why)
    execute_process(COMMAND ${CHECK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${why}: ${out}${err}")
    endif()
endfunction()

function(play_check_fails why)
    execute_process(COMMAND ${CHECK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${why}: ${out}${err}")
    endif()
endfunction()

function(play_expect_colour png colour tolerance pixels what)
    play_check("${what}: not in ${png}" colour ${png} ${colour} ${tolerance} ${pixels})
endfunction()

function(play_read_record data var)
    play_check("no readable saved record in ${data}" record-text ${data} ${data}.record)
    file(READ ${data}.record text)
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(play_expect_record var)
    foreach(regex ${ARGN})
        if(NOT "${${var}}" MATCHES "${regex}")
            message(FATAL_ERROR "the saved record lacks ${regex}\n${${var}}")
        endif()
    endforeach()
endfunction()

# A won stage: no time-out and no fault logged, the rewards logged with one spectra, and exactly
# those rewards in the saved record with the stage counted as completed.
function(play_expect_won_record run what)
    play_refuse_log(${run} "Stage over: " "the won ${what} also ran out of time")
    play_refuse_log(${run} "\\[(warning|error)\\][^\n]*" "the won ${what} logged a fault")
    play_expect_log(${run} "Stage rewards: seed 0 -> ([1-9][0-9]*), pollen 0 -> ([1-9][0-9]*), crystal 0 -> ([0-9]+), spectra 0 -> 1"
                    "the victory's rewards are not logged")
    set(seeds ${CMAKE_MATCH_1})
    set(pollen ${CMAKE_MATCH_2})
    set(crystals ${CMAKE_MATCH_3})
    play_read_record(${OUT}/${run} record)
    play_expect_record(record "<lifetimeStagesCompleted>1</lifetimeStagesCompleted>" "<spectra>1</spectra>"
                       "<seed>${seeds}</seed>" "<pollen>${pollen}</pollen>" "<crystal>${crystals}</crystal>")
endfunction()

# FIRST_TUTORIAL_COMPLETE is progress key 1: bit 1 of the record's first progress word.
function(play_expect_tutorial_complete var)
    if(NOT "${${var}}" MATCHES "<unlockedProgress>[ \n]*<unsignedLong>([0-9]+)</unsignedLong>")
        message(FATAL_ERROR "the saved record has no progress words\n${${var}}")
    endif()
    math(EXPR complete "(${CMAKE_MATCH_1} >> 1) & 1")
    if(NOT complete EQUAL 1)
        message(FATAL_ERROR "the tutorial-complete key is not in the saved record (${CMAKE_MATCH_1})\n${${var}}")
    endif()
endfunction()

function(play_frame input frame var)
    file(READ ${input} text)
    string(JSON count LENGTH "${text}" events)
    set(f ${frame})
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON phase ERROR_VARIABLE no_phase GET "${text}" events ${i} phase)
            string(JSON opened ERROR_VARIABLE no_tip GET "${text}" events ${i} opened)
            if(NOT no_tip AND NOT no_phase AND phase STREQUAL "up" AND opened LESS f)
                string(JSON held GET "${text}" events ${i} held)
                math(EXPR f "${f} + ${held}")
            endif()
        endforeach()
    endif()
    set(${var} ${f} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
include(${TEST_SCRIPT})
