# A plastic cone knocked flying: "thwock".
syn "$(tmp t)" 0.2 sine 340-170 -- fade q 0.002 0.2 0.15
syn "$(tmp n)" 0.06 pinknoise -- lowpass 1500 fade q 0.001 0.06 0.05
mix "$OUT" "$(tmp t)" "$(tmp n)"
