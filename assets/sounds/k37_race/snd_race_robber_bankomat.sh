# Robbing the cash machine: beep-beep-beep, then "ka-ching!"
syn "$(tmp b1)" 0.08 sine 1200 -- fade q 0.005 0.08 0.02
syn "$(tmp b2)" 0.08 sine 1500 -- fade q 0.005 0.08 0.02
syn "$(tmp b3)" 0.08 sine 1800 -- fade q 0.005 0.08 0.02
silence "$(tmp g)" 0.06
bell "$(tmp c)" 0.6 2093 2637 3136
syn "$(tmp k)" 0.04 whitenoise -- highpass 2000 fade q 0.001 0.04 0.03
mix "$(tmp kc)" "$(tmp k)" "$(tmp c)"
cat_ "$OUT" "$(tmp b1)" "$(tmp g)" "$(tmp b2)" "$(tmp g)" "$(tmp b3)" "$(tmp g)" "$(tmp kc)"
