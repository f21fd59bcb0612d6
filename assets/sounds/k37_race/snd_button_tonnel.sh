# The tunnel sign pressed: "boop-beep".
syn "$(tmp a)" 0.09 sine 600 -- fade q 0.005 0.09 0.03
syn "$(tmp b)" 0.12 sine 900 -- fade q 0.005 0.12 0.05
silence "$(tmp g)" 0.03
cat_ "$OUT" "$(tmp a)" "$(tmp g)" "$(tmp b)"
