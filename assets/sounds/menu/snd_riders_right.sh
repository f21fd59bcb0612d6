# Menu ambience: a soft engine rumble off to the right; loops every 4 seconds.
LEVEL=-12
syn "$(tmp e)" 4 sawtooth 48 -- lowpass 380 tremolo 4 35
syn "$(tmp n)" 4 brownnoise -- lowpass 300 vol 0.25
mix "$(tmp m)" "$(tmp e)" "$(tmp n)"
stereo_pan "$OUT" "$(tmp m)" 0.35 1.0
