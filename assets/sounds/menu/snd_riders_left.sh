# Menu ambience: a lighter engine hum off to the left; loops every 4 seconds.
LEVEL=-12
syn "$(tmp e)" 4 sawtooth 64 -- lowpass 450 tremolo 6 30
syn "$(tmp n)" 4 brownnoise -- lowpass 300 vol 0.25
mix "$(tmp m)" "$(tmp e)" "$(tmp n)"
stereo_pan "$OUT" "$(tmp m)" 1.0 0.35
