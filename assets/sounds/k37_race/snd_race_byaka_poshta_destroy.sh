# The letter box breaks: a metal clang and a fluttering of letters.
bell "$(tmp c)" 0.5 660 990 1480
syn "$(tmp f)" 0.4 pinknoise -- bandpass 3000 1500 tremolo 22 80 vol 0.5
delay "$(tmp f2)" "$(tmp f)" 0.08
mix "$OUT" "$(tmp c)" "$(tmp f2)"
