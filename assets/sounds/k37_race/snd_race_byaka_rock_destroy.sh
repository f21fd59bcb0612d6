# A rock breaks: a crunchy crumble.
syn "$(tmp n)" 0.35 brownnoise -- lowpass 900 fade q 0.002 0.35 0.3
syn "$(tmp t)" 0.2 sine 100-50 -- fade q 0.002 0.2 0.15
syn "$(tmp c)" 0.05 whitenoise -- bandpass 1800 900 fade q 0.001 0.05 0.04
delay "$(tmp c2)" "$(tmp c)" 0.09
mix "$OUT" "$(tmp n)" "$(tmp t)" "$(tmp c)" "$(tmp c2)"
