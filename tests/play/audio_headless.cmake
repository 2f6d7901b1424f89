# Runs the sandbox stage headless on the null audio device (SDL's dummy driver): the stage's
# music must start and the sound cue's effects must be mixed, with no audio error logged.
play_run(sandbox --frames 600 --fixed-frame-time 0.016666 --size 180x320 --scene SandboxStage)
play_expect_log(sandbox "Audio: mixing at [0-9]+ Hz on the null device" "the run did not fall back to the null audio device")
play_expect_log(sandbox "Music: Garden starts" "the stage music did not start")
play_expect_log(sandbox "Audio: [0-9.]+ s mixed; ([0-9]+) plays and ([0-9]+) one-shots started"
                "no audio summary at the end of the run")
if(CMAKE_MATCH_1 LESS 1 OR CMAKE_MATCH_2 LESS 2)
    message(FATAL_ERROR "too little was heard: ${CMAKE_MATCH_0}\n${sandbox_log}")
endif()
play_refuse_log(sandbox "\\[error\\][^\n]*(sound|Sound|audio|Audio|music|Music|WAV|OGG|\\.wav|\\.ogg)"
                "an audio error was logged")
