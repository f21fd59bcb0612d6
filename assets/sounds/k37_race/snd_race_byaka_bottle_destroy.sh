# A bottle smashes: a bright glassy tinkle.
bell "$(tmp g)" 0.45 2600 3900 5300
syn "$(tmp n)" 0.12 whitenoise -- highpass 3000 fade q 0.001 0.12 0.1
bell "$(tmp g2)" 0.3 3300 4700
delay "$(tmp g3)" "$(tmp g2)" 0.1
mix "$OUT" "$(tmp g)" "$(tmp n)" "$(tmp g3)"
