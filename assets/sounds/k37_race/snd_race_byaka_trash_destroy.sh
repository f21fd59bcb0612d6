# A rubbish bin knocked over: a tinny clatter.
bell "$(tmp a)" 0.3 520 780 1310
syn "$(tmp n)" 0.05 whitenoise -- bandpass 2500 1000 fade q 0.001 0.05 0.04
delay "$(tmp a2)" "$(tmp a)" 0.15; delay "$(tmp n2)" "$(tmp n)" 0.15; delay "$(tmp n3)" "$(tmp n)" 0.27
mix "$OUT" "$(tmp a)" "$(tmp n)" "$(tmp a2)" "$(tmp n2)" "$(tmp n3)"
