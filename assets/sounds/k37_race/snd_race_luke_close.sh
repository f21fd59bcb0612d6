# A manhole cover dropped back: "clonk".
syn "$(tmp t)" 0.25 sine 120-60 -- fade q 0.002 0.25 0.2
bell "$(tmp k)" 0.35 240 550 900
mix "$OUT" "$(tmp t)" "$(tmp k)"
