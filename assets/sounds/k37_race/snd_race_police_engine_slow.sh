# The police car idling along: a low hum that loops every 2 s (whole cycles only).
LEVEL=-9
syn "$(tmp a)" 2 sawtooth 55 -- lowpass 520 tremolo 10 55
syn "$(tmp b)" 2 square 27.5 -- lowpass 200 vol 0.5
mix "$OUT" "$(tmp a)" "$(tmp b)"
