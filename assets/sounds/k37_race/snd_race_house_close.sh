# The station door shuts: a friendly thud.
syn "$(tmp t)" 0.3 sine 130-60 -- fade q 0.002 0.3 0.25
syn "$(tmp n)" 0.06 brownnoise -- lowpass 900 fade q 0.001 0.06 0.05
mix "$OUT" "$(tmp t)" "$(tmp n)"
