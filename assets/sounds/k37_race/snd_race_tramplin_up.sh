# The ramp springs up: a springy "boing".
syn "$OUT" 0.5 sine 220-900 -- tremolo 26 60 fade q 0.005 0.5 0.3
