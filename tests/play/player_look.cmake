# The creature as a player sees it, headless, found by its pale body (F4F1E8) on the screenshot:
# in the first garden with its dark eye beside the body; in the player sandbox (the scripted
# finger of play_player_sandbox) hovering inside the charge ring, then swinging from the leaf
# with its silk (a pale core, BACAD9 on the sandbox's black, between dark edges; drawn over the
# swing wedge, which tints it a little) reaching out of it. The hover frame has no silk, so the
# silk's colours are not the creature's own.
function(shoot name frames step)
    play_run(${name} --frames ${frames} --fixed-frame-time ${step} --size 360x640 --screenshot ${OUT}/${name}.png ${ARGN})
endfunction()

# At least `minimum` pixels of the colour between `inner` and `outer` pixels from the body's centre
# (an inner radius leaves out the creature's own edges), and the reverse.
function(expect_near name colour tolerance inner outer minimum what)
    play_check("${name}: no ${what} at the creature" near ${OUT}/${name}.png F4F1E8 4 ${colour} ${tolerance} ${inner}
               ${outer} ${minimum})
endfunction()
function(expect_none_near name colour tolerance inner outer what)
    play_check_fails("${name}: ${what} at the creature where there should be none" near ${OUT}/${name}.png F4F1E8 4
                     ${colour} ${tolerance} ${inner} ${outer} 1)
endfunction()

shoot(garden 300 0.033333 --scene scenes/stages/Garden01_01.scene.json)
expect_near(garden 2B2B3A 16 0 12 1 "eye")

set(sandbox --scene scenes/SandboxPlayer.scene.json --input-script ${INPUT})
shoot(hover 400 0.016666 ${sandbox})
expect_near(hover BFF4FF 24 0 40 10 "charge ring")
expect_none_near(hover D9EDF9 12 18 40 "silk")

shoot(swing 570 0.016666 ${sandbox})
expect_near(swing D9EDF9 12 18 40 8 "silk core")
expect_near(swing 605E6D 16 18 40 8 "silk edge")
