# The little fence snaps: a woody crack.
syn "$(tmp k)" 0.07 whitenoise -- bandpass 1800 900 fade q 0.001 0.07 0.06
syn "$(tmp t)" 0.22 sine 210-100 -- fade q 0.002 0.22 0.18
bell "$(tmp w)" 0.2 330 470
mix "$OUT" "$(tmp k)" "$(tmp t)" "$(tmp w)"
