# Tyres bounce away: "boing-boing".
syn "$(tmp a)" 0.25 sine 170-100 -- tremolo 14 50 fade q 0.005 0.25 0.1
delay "$(tmp b)" "$(tmp a)" 0.22
mix "$OUT" "$(tmp a)" "$(tmp b)"
