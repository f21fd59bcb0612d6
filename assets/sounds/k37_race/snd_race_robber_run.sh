# Running feet, pitter-patter; loops every half second.
LEVEL=-6
syn "$(tmp s1)" 0.05 pinknoise -- lowpass 900 fade q 0.002 0.05 0.045
syn "$(tmp s2)" 0.05 pinknoise -- lowpass 1300 fade q 0.002 0.05 0.045 vol 0.8
silence "$(tmp g)" 0.075
cat_ "$OUT" "$(tmp s1)" "$(tmp g)" "$(tmp s2)" "$(tmp g)" "$(tmp s1)" "$(tmp g)" "$(tmp s2)" "$(tmp g)"
