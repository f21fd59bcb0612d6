# A manhole cover lifted: a metal scrape and a clunk.
syn "$(tmp s)" 0.3 sawtooth 220-150 -- lowpass 1400 fade q 0.01 0.3 0.1 vol 0.6
bell "$(tmp k)" 0.3 180 410
delay "$(tmp k2)" "$(tmp k)" 0.25
mix "$OUT" "$(tmp s)" "$(tmp k2)"
