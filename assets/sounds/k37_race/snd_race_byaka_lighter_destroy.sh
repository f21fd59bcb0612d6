# The street lamp topples: a glass pop and a long metal clang.
syn "$(tmp p)" 0.08 whitenoise -- highpass 2500 fade q 0.001 0.08 0.06
bell "$(tmp c)" 0.7 440 1100 1750
delay "$(tmp c2)" "$(tmp c)" 0.05
mix "$OUT" "$(tmp p)" "$(tmp c2)"
