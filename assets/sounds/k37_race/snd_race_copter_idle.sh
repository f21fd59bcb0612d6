# A hovering helicopter: chop-chop, twelve chops a second, looping every second.
LEVEL=-5
syn "$OUT" 1 brownnoise -- lowpass 520 tremolo 12 90
