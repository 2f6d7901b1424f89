# The other enemy kinds, each in a sandbox variant of its own, headless with a scripted finger.
# These runs depend on the variants' layout and the player's physics: when either changes, find
# new frame counts or taps by running the variant headless.

# A missile carrier circles the grounded creature and fires its rack: the missiles' trails curve
# in, and one hits.
play_run(missile --frames 640 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemiesMissile.scene.json
         --screenshot ${OUT}/missile.png)
play_expect_log(missile "Enemy monitor: missile enemy fires its rack at" "the carrier did not fire")
play_expect_log(missile "Enemy monitor: a missile hits the player at" "no missile hit the player")
play_expect_log(missile "player hit at [^\n]*, nearest enemy: missile" "the hit was not the missile's")
play_expect_colour(${OUT}/missile.png FBF0C6 14 60 "the missiles' trails")

# The gravity enemy turns the gravity to one side; launched straight up after that, the creature
# drifts off the vertical: high above the floor and left of the middle of the view.
play_run(gravity --frames 600 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemiesGravity.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/enemy_gravity.json --screenshot ${OUT}/gravity.png)
play_expect_log(gravity "Enemy monitor: gravity enemy turns the gravity to (90|270) degrees"
                "the gravity was not turned to a side")
play_expect_log(gravity "Player launched from rock 'Ground' at \\(0\\.0" "the creature was not launched")
play_check("the creature is not up and to the left" contrast ${OUT}/gravity.png 0 0 170 320 F4F1E8 4 1.0)

# Launched at the shield enemy, the creature bounces off its pieces and lands back; launched
# again, it slips between two pieces onto the body, which knocks it back.
play_run(shield --frames 482 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemiesStill.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/enemy_shield.json)
play_expect_log(shield "Enemy monitor: a shield piece at [^\n]* bounces the player.*Player launched from rock 'Ground'.*Enemy monitor: player hit at [^\n]*, nearest enemy: shield"
                "no bounce off a piece, then a knock-back by the body")
# A few frames before that knock-back (after it the creature blinks while immune): inside the ring.
play_run(shield_inside --frames 474 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemiesStill.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/enemy_shield.json --screenshot ${OUT}/shield.png)
play_check("the shield is not around the creature" near ${OUT}/shield.png F4F1E8 4 E8B030 30 10 120 150)

# Launched into the mine the other way: it explodes, knocks the creature back and costs 5 s.
play_run(mine --frames 352 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxEnemiesStill.scene.json
         --input-script ${CMAKE_CURRENT_LIST_DIR}/input/enemy_mine.json --screenshot ${OUT}/mine.png)
play_expect_log(mine "Enemy monitor: mine explodes at" "the mine did not explode")
play_expect_log(mine "Enemy monitor: player hit at [^\n]*, nearest enemy: mine" "the mine did not knock it back")
play_expect_log(mine "Enemy monitor: the stage timer drops by 5\\.0 s" "the mine cost no time")
play_expect_colour(${OUT}/mine.png FF6A2A 40 80 "the explosion")
