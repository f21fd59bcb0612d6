# Tapped ambulance: a wailing rise and fall.
LEVEL=-3
syn "$(tmp up)" 0.55 sine 600-1200 -- vol 0.8
syn "$(tmp dn)" 0.55 sine 1200-600 -- vol 0.8
cat_ "$(tmp s)" "$(tmp up)" "$(tmp dn)"
sox -V1 "$(tmp s)" "$OUT" overdrive 6 lowpass 3000 fade q 0.02 1.1 0.12
