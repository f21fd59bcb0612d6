# Riding the scooter: a light whirr of little wheels, looping every second.
LEVEL=-8
syn "$(tmp a)" 1 sine 300 -- tremolo 8 40
syn "$(tmp b)" 1 pinknoise -- highpass 2500 tremolo 16 60 vol 0.2
mix "$OUT" "$(tmp a)" "$(tmp b)"
