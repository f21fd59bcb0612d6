# Boost: a racing whine with a rushing wind, looping every 2 s.
LEVEL=-9
syn "$(tmp a)" 2 sawtooth 130 -- lowpass 1600 tremolo 30 35
syn "$(tmp b)" 2 sine 260 -- vol 0.5
syn "$(tmp w)" 2 pinknoise -- highpass 1500 lowpass 5000 tremolo 2 40 vol 0.25
mix "$OUT" "$(tmp a)" "$(tmp b)" "$(tmp w)"
