# Handcuff chain rattling, looping every second.
LEVEL=-6
bell "$(tmp c)" 0.08 2300 3400
silence "$(tmp s)" 1
delay "$(tmp c1)" "$(tmp c)" 0.13; delay "$(tmp c2)" "$(tmp c)" 0.31; delay "$(tmp c3)" "$(tmp c)" 0.46
delay "$(tmp c4)" "$(tmp c)" 0.69; delay "$(tmp c5)" "$(tmp c)" 0.83
mix "$(tmp m)" "$(tmp s)" "$(tmp c)" "$(tmp c1)" "$(tmp c2)" "$(tmp c3)" "$(tmp c4)" "$(tmp c5)"
sox -V1 "$(tmp m)" "$OUT" trim 0 1
