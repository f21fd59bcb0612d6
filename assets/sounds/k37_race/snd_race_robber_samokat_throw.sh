# The scooter thrown away: clatter, clang.
syn "$(tmp n)" 0.06 whitenoise -- bandpass 2000 800 fade q 0.001 0.06 0.05
bell "$(tmp m)" 0.35 700 1130
delay "$(tmp n2)" "$(tmp n)" 0.12; delay "$(tmp n3)" "$(tmp n)" 0.22
mix "$OUT" "$(tmp n)" "$(tmp m)" "$(tmp n2)" "$(tmp n3)"
