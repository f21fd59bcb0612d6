# Tapped fire engine: its bell, four quick strokes.
bell "$(tmp b)" 0.4 1320 2640 3960
for i in 1 2 3; do delay "$(tmp d$i)" "$(tmp b)" "$(awk "BEGIN{print $i*0.18}")"; done
mix "$OUT" "$(tmp b)" "$(tmp d1)" "$(tmp d2)" "$(tmp d3)"
