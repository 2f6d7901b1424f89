# The player sandbox, headless, with the scripted finger of the player test: a second and a half
# into the swing from the leaf the screenshot shows the swing wedge (blue, fanning from the
# anchor; 91D5EB over the morning sky) and the trail that follows the player while its silk is
# extended (orange).
play_run(swing --frames 600 --fixed-frame-time 0.016666 --size 360x640 --scene scenes/SandboxPlayer.scene.json
         --input-script ${INPUT} --screenshot ${OUT}/swing.png)
play_expect_log(swing "player Swinging at [^\n]* on plant 'Leaf West'" "the player did not swing from the leaf")
play_expect_colour(${OUT}/swing.png 91D5EB 12 200 "the swing wedge")
play_expect_colour(${OUT}/swing.png F0A060 30 60 "the silk-extended trail")
