# Runs the sandbox stage headless twice and checks the HUD drawn over it. At 720 x 1280 the
# timer bar's fill (#F2C94C) spans x 45..603 at y 37..71 (from the top) as far as the time left
# reaches; the pause button sits at 632..696 x 22..86. The second run taps the pause button
# at frame 60: the pause menu's Restart button (#F2C94C, 101..351 x 962..1046) shows, the HUD's
# parts are hidden and the game is paused.
play_run(hud --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --screenshot ${OUT}/hud.png)
# The fill from the bar's left end over most of its length (the stage's 18 seconds have only
# begun), and nothing of it below the bar.
play_check("the timer bar's fill" pixel ${OUT}/hud.png 80 54 F2C94C 6)
play_check("the timer bar's fill" pixel ${OUT}/hud.png 200 42 F2C94C 6)
play_check_fails("the timer bar's colour below the bar" pixel ${OUT}/hud.png 360 84 F2C94C 20)
# The pause sign's left bar is white.
play_check("the pause sign" pixel ${OUT}/hud.png 657 54 FFFFFF 12)

file(WRITE ${OUT}/tap.json
     "{\"events\": [{\"frame\": 60, \"phase\": \"down\", \"x\": 664, \"y\": 1226},
                   {\"frame\": 62, \"phase\": \"up\", \"x\": 664, \"y\": 1226}]}")
play_run(paused --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --input-script ${OUT}/tap.json
         --screenshot ${OUT}/paused.png)
play_expect_log(paused "A HUD menu opened; the game is paused" "the pause button did not pause the game")
play_check("the pause menu's Restart button" pixel ${OUT}/paused.png 130 1004 F2C94C 6)
play_check_fails("the timer bar while paused" pixel ${OUT}/paused.png 80 54 F2C94C 40)
