# Broken engine: coughing and spluttering, looping every 2 s.
LEVEL=-9
syn "$(tmp a)" 2 sawtooth 50 -- lowpass 420 tremolo 3 90
syn "$(tmp k)" 0.08 brownnoise -- lowpass 1200 fade q 0.002 0.08 0.06
delay "$(tmp k1)" "$(tmp k)" 0.45; delay "$(tmp k2)" "$(tmp k)" 1.35
mix "$(tmp m)" "$(tmp a)" "$(tmp k1)" "$(tmp k2)"
sox -V1 "$(tmp m)" "$OUT" trim 0 2
