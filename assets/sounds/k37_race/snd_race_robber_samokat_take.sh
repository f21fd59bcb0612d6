# Picking up the scooter: click-clack and a cheeky rising "bloop".
syn "$(tmp c)" 0.03 square 900 -- fade q 0.001 0.03 0.02
silence "$(tmp g)" 0.05
syn "$(tmp u)" 0.25 sine 400-950 -- fade q 0.01 0.25 0.08
cat_ "$OUT" "$(tmp c)" "$(tmp g)" "$(tmp c)" "$(tmp g)" "$(tmp u)"
