# The station door: "ding-dong" and a creak.
bell "$(tmp d1)" 0.7 659 1318
bell "$(tmp d2)" 0.9 523 1046
delay "$(tmp d2b)" "$(tmp d2)" 0.3
syn "$(tmp c)" 0.4 sawtooth 140-180 -- lowpass 900 tremolo 18 60 vol 0.3
delay "$(tmp c2)" "$(tmp c)" 0.2
mix "$OUT" "$(tmp d1)" "$(tmp d2b)" "$(tmp c2)"
