# Runs the sandbox stage headless and checks that its rocks and ink are drawn from the stage's
# distance-field atlas in their palette colours: the ground, the overhang, the green ink splash
# (grown in by then), the blue ink blot and the cannon, each at a pixel well inside it, and a
# pixel of background between them. Map 0 runs #401800 to #FFC040 (column 9 deep in a rock:
# #B37D26; the cannon's column 13: #E6AA37), map 1 #0A3010 to #A0F070 (column 12: #82CA5D),
# map 2 #001040 to #60C0FF (column 11: #4691CC).
play_run(sandbox --frames 150 --fixed-frame-time 0.016666 --scene SandboxStage --screenshot ${OUT}/rocks.png)
play_refuse_log(sandbox "Distance field '|Distance-field atlas" "the rocks did not all come from the atlas")
foreach(check "360 1260 B37D26" "100 1250 B37D26" "560 300 B37D26" "380 445 82CA5D" "551 470 4691CC" "664 470 E6AA37")
    separate_arguments(args UNIX_COMMAND "${check}")
    play_check("rock colour missing" pixel ${OUT}/rocks.png ${args} 3)
endforeach()
# Between the slope and the splash there is no rock.
play_check_fails("rock colour where no rock is" pixel ${OUT}/rocks.png 300 380 B37D26 40)
