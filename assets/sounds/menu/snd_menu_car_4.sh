# Tapped tractor: "honk honk" and a putter.
syn "$(tmp h1)" 0.22 sawtooth 330 -- lowpass 1400 fade q 0.01 0.22 0.05
syn "$(tmp h2)" 0.22 sawtooth 415 -- lowpass 1400 fade q 0.01 0.22 0.05 vol 0.7
mix "$(tmp h)" "$(tmp h1)" "$(tmp h2)"
silence "$(tmp g)" 0.1
syn "$(tmp p)" 0.6 sawtooth 40 -- lowpass 300 tremolo 12 90 fade q 0.05 0.6 0.2
cat_ "$OUT" "$(tmp h)" "$(tmp g)" "$(tmp h)" "$(tmp p)"
