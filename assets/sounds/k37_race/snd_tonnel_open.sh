# A tunnel lid sliding open: whirring gears and a clunk at the end.
syn "$(tmp w)" 0.8 square 90 -- lowpass 700 tremolo 20 60 vol 0.5
bell "$(tmp k)" 0.3 200 460
delay "$(tmp k2)" "$(tmp k)" 0.75
mix "$OUT" "$(tmp w)" "$(tmp k2)"
