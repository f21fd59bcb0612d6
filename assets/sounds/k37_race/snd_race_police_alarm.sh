# The siren: "nee-naw", two tones of half a second, whole cycles so it loops cleanly.
LEVEL=-6
syn "$(tmp a)" 0.5 square 880 -- lowpass 2600 vol 0.5
syn "$(tmp b)" 0.5 square 660 -- lowpass 2600 vol 0.5
cat_ "$OUT" "$(tmp a)" "$(tmp b)"
