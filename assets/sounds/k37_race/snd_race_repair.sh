# Repairing: a busy spanner "zzt-zzt" ratchet and a rising hum.
syn "$(tmp c)" 0.02 square 1500 -- fade q 0.001 0.02 0.015
silence "$(tmp g)" 0.04
cat_ "$(tmp r)" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)"
syn "$(tmp u)" 0.36 sine 380-760 -- vol 0.4 fade q 0.02 0.36 0.08
mix "$OUT" "$(tmp r)" "$(tmp u)"
