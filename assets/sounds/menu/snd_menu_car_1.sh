# Tapped police car: a short "nee-naw" siren.
LEVEL=-4
a=$(tmp a); b=$(tmp b)
syn "$a" 0.3 square 880 -- lowpass 2200 vol 0.6
syn "$b" 0.3 square 660 -- lowpass 2200 vol 0.6
cat_ "$(tmp s)" "$a" "$b" "$a" "$b"
sox -V1 "$(tmp s)" "$OUT" fade q 0.01 1.2 0.1
