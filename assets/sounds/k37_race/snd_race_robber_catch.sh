# Caught! A cartoon pop and a happy chime.
syn "$(tmp p)" 0.12 sine 900-250 -- fade q 0.002 0.12 0.05
bell "$(tmp c)" 0.6 1568 2093 3136
delay "$(tmp c2)" "$(tmp c)" 0.08
mix "$OUT" "$(tmp p)" "$(tmp c2)"
