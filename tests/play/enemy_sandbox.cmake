# The enemy sandbox, headless, one run per kind. Left alone, the creature is circled by a
# patrol's laser enemy, whose beams show on screen and strike it, and by a split enemy, whose
# charge hits it. With the input script the creature hovers after its spawn flight and bombs
# straight up through the two roosts over the spawn point: the split enemy there flies apart into
# its six fragments and the laser enemy above it is defeated, which its patrol area reports (the
# kill banner's yellow petals show). These runs depend on the sandbox's layout and the player's
# physics: when either changes, find new frame counts or taps by running the sandbox headless.
play_run(laser --frames 420 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemies.scene.json
         --screenshot ${OUT}/laser.png)
play_expect_log(laser "Enemy monitor: laser enemy fires at" "the laser enemy did not fire")
play_expect_log(laser "Enemy monitor: a laser beam from [^\n]* strikes the player" "no beam struck the player")
play_check("no beam around the laser enemy" near ${OUT}/laser.png F08A4B 30 FF295C 40 25 200 100)

play_run(split --frames 480 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemies.scene.json)
play_expect_log(split "Enemy monitor: split enemy charges from" "the split enemy did not charge")
play_expect_log(split "Enemy monitor: a split enemy's charge from [^\n]* hits the player" "the charge missed")

play_run(bomb --frames 262 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemies.scene.json
         --input-script ${INPUT} --screenshot ${OUT}/bomb.png)
play_expect_log(bomb "player Bombing at" "the creature did not bomb")
play_expect_log(bomb "Enemy monitor: split enemy split at" "the bomb did not split the split enemy")
play_expect_log(bomb "Enemy monitor: patrol area 'Laser Roost' reports a kill" "no patrol kill was reported")
# Loose fragments show their bright face; attached ones never do.
play_expect_colour(${OUT}/bomb.png E7A3FF 30 150 "the loose fragments")
play_expect_colour(${OUT}/bomb.png FFD24A 30 500 "the kill banner")
