# Runs the sandbox stage headless and checks that its two palette swatches (gradation map 0
# column 12 and map 2 column 9 of the sandbox palette) show those palette colours.
play_run(sandbox --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --screenshot ${OUT}/swatches.png)
# Map 0 runs #401800 to #FFC040 (column 12: t = 0.8), map 2 #001040 to #60C0FF (column 9: t = 0.6);
# each swatch covers about 50 x 50 pixels wherever the camera has moved.
foreach(colour D99E33 3A7AB3)
    play_expect_colour(${OUT}/swatches.png ${colour} 2 1500 "the swatch of the palette colour ${colour}")
endforeach()
