# The police car at speed: a brighter hum, looping every 2 s.
LEVEL=-9
syn "$(tmp a)" 2 sawtooth 90 -- lowpass 950 tremolo 20 45
syn "$(tmp b)" 2 square 45 -- lowpass 300 vol 0.5
mix "$OUT" "$(tmp a)" "$(tmp b)"
